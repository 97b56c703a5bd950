#pragma once
// Tag and name markers are matched as substrings of the lower-cased text;
// every other tag and name comparison is exact.
#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

inline std::string ToLower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

/// Whether `text`, lower-cased, contains the lower-case `marker`
/// ("killzombie", "blockzombiemove", "box").
inline bool TagHas(std::string_view text, std::string_view marker) {
  // Compared in place: the level watch asks this of every entity every frame.
  if (marker.empty()) return true;
  if (text.size() < marker.size()) return false;  // most tags are "Untagged"
  auto lower = [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); };
  return std::search(text.begin(), text.end(), marker.begin(), marker.end(),
                     [&](char t, char m) { return lower(t) == m; }) != text.end();
}
