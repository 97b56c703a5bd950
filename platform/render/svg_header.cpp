/*
 * Finds the opening svg tag by scanning characters, reads the size and viewBox it declares, and
 * builds copies of the text whose tag declares another size or only part of the picture. The
 * readers return views into the caller's text, so that text must outlive them. The sizing
 * functions locate the tag, settle which viewBox it should carry and finish in Retagged, which
 * copies everything outside the tag unchanged. NaN, false or an empty view means a value is absent
 * or unreadable.
 */
#include "platform/render/svg_header.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <utility>
#include <vector>

#include "platform/engine/number_text.h"

namespace bq {
namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
bool IsWordChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

size_t SkipSpace(std::string_view s, size_t at) {
  while (at < s.size() && IsSpace(s[at])) ++at;
  return at;
}

// The value of `name="12.5px"` starting right after the name, or NaN.
double ValueAfterName(std::string_view tag, size_t at) {
  at = SkipSpace(tag, at);
  if (at >= tag.size() || tag[at] != '=') return NAN;
  at = SkipSpace(tag, at + 1);
  if (at >= tag.size() || (tag[at] != '"' && tag[at] != '\'')) return NAN;
  at = SkipSpace(tag, at + 1);
  // Only digits and dots are gathered, so a sign, an exponent or a unit other than px ends in NaN:
  // "12.5px" gives 12.5, while "50%" stops at the percent sign and fails the closing quote test.
  size_t digits = at;
  while (at < tag.size() && ((tag[at] >= '0' && tag[at] <= '9') || tag[at] == '.')) ++at;
  if (at == digits) return NAN;
  double value = NAN;
  if (ReadDouble(tag.substr(digits, at - digits), value) == 0) return NAN;
  at = SkipSpace(tag, at);
  // SkipSpace stops at the tag's end at the latest, so substr yields an empty view there instead
  // of throwing.
  if (tag.substr(at, 2) == "px") at = SkipSpace(tag, at + 2);
  if (at >= tag.size() || (tag[at] != '"' && tag[at] != '\'')) return NAN;
  return value;
}

// The first attribute `name` preceded by white space whose value reads.
double Attribute(std::string_view tag, std::string_view name) {
  for (size_t at = 0; at + 1 + name.size() <= tag.size(); ++at) {
    // Requiring white space in front keeps the tail of a longer name, such as stroke-width, from
    // passing for width.
    if (!IsSpace(tag[at]) || tag.substr(at + 1, name.size()) != name) continue;
    double v = ValueAfterName(tag, at + 1 + name.size());
    if (!std::isnan(v)) return v;
  }
  return NAN;
}

// The raw text of `name="..."` (preceded by white space), or empty.
std::string_view RawAttribute(std::string_view tag, std::string_view name) {
  for (size_t at = 0; at + 1 + name.size() <= tag.size(); ++at) {
    if (!IsSpace(tag[at]) || tag.substr(at + 1, name.size()) != name) continue;
    size_t p = SkipSpace(tag, at + 1 + name.size());
    if (p >= tag.size() || tag[p] != '=') continue;
    p = SkipSpace(tag, p + 1);
    if (p >= tag.size() || (tag[p] != '"' && tag[p] != '\'')) continue;
    // The value ends at the same kind of quote that opened it, so the other kind may appear
    // inside.
    size_t close = tag.find(tag[p], p + 1);
    if (close == std::string_view::npos) return {};
    return tag.substr(p + 1, close - p - 1);
  }
  return {};
}

// The tag's attributes as [start, end) spans of `name="value"`, in order.
std::vector<std::pair<size_t, size_t>> AttributeSpans(std::string_view tag, std::vector<std::string_view>& names) {
  std::vector<std::pair<size_t, size_t>> spans;
  size_t at = 4;  // after "<svg"
  for (;;) {
    at = SkipSpace(tag, at);
    if (at >= tag.size() || tag[at] == '>' || tag[at] == '/') break;
    size_t start = at;
    while (at < tag.size() && !IsSpace(tag[at]) && tag[at] != '=' && tag[at] != '>' && tag[at] != '/') ++at;
    std::string_view name = tag.substr(start, at - start);
    size_t p = SkipSpace(tag, at);
    if (p < tag.size() && tag[p] == '=') {
      p = SkipSpace(tag, p + 1);
      if (p < tag.size() && (tag[p] == '"' || tag[p] == '\'')) {
        size_t close = tag.find(tag[p], p + 1);
        if (close == std::string_view::npos) break;
        at = close + 1;
      } else {
        at = p;
      }
    }
    if (at == start) break;  // nothing read: a stray character
    spans.emplace_back(start, at);
    names.push_back(name);
  }
  return spans;
}

// The four numbers of the tag's viewBox.
bool ReadViewBox(std::string_view tag, double (&v)[4]) {
  std::string_view box = RawAttribute(tag, "viewBox");
  const char* p = box.data();
  const char* end = box.data() + box.size();
  // Commas and white space both separate the numbers, so "0,0 64 32" reads like "0 0 64 32".
  for (double& x : v) {
    while (p < end && (IsSpace(*p) || *p == ',')) ++p;
    size_t taken = ReadDouble(std::string_view(p, static_cast<size_t>(end - p)), x);
    if (taken == 0 || !std::isfinite(x)) return false;
    p += taken;
  }
  return true;
}

// The text with its tag declaring width x height and the given viewBox
// attribute (an empty one keeps the tag's own), stretched over the size.
std::string Retagged(std::string_view svg, std::string_view tag, int width, int height, const std::string& viewBox) {
  const bool replaceBox = !viewBox.empty() && !RawAttribute(tag, "viewBox").empty();
  std::vector<std::string_view> names;
  auto spans = AttributeSpans(tag, names);
  // The subtraction is valid only because tag is a view into svg itself, not into a copy.
  std::string out(svg.substr(0, static_cast<size_t>(tag.data() - svg.data())));
  out += "<svg";
  // Index of the first tag character not yet copied or dropped; "<svg" is already written.
  size_t kept = 4;
  for (size_t i = 0; i < spans.size(); ++i) {
    // These are written anew below, and XML forbids the same attribute twice in a tag.
    if (names[i] == "width" || names[i] == "height" || names[i] == "preserveAspectRatio" ||
        (replaceBox && names[i] == "viewBox")) {
      size_t from = spans[i].first;  // the space before it goes too
      while (from > kept && IsSpace(tag[from - 1])) --from;
      out.append(tag.substr(kept, from - kept));
      kept = spans[i].second;
    }
  }
  size_t closeAt = tag.size() - 1;
  // The new attributes must go before the slash of a self-closing tag. With 16 x 16 and no
  // viewBox, width="8" fill="red" becomes fill="red" width="16" height="16"
  // preserveAspectRatio="none", and the slash follows.
  if (closeAt > kept && tag[closeAt - 1] == '/') --closeAt;
  out.append(tag.substr(kept, closeAt - kept));
  out += " width=\"" + std::to_string(width) + "\" height=\"" + std::to_string(height) +
         "\" preserveAspectRatio=\"none\"" + viewBox;
  out.append(tag.substr(closeAt));
  out.append(svg.substr(static_cast<size_t>(tag.data() - svg.data()) + tag.size()));
  return out;
}

}  // namespace

std::string SvgSizedTo(std::string_view svg, int width, int height) {
  std::string_view tag = FindSvgTag(svg);
  if (tag.empty()) return std::string(svg);
  double vw = 0, vh = 0;
  std::string viewBox;
  if (!ReadSvgViewBoxSize(svg, vw, vh)) {
    if (!ReadSvgSize(svg, vw, vh)) return std::string(svg);
    // A declared 64 by 32 becomes "0 0 64.000000 32.000000", so the drawing keeps its old
    // coordinates while the tag declares the new size.
    viewBox = " viewBox=\"0 0 " + std::to_string(vw) + " " + std::to_string(vh) + "\"";
  }
  return Retagged(svg, tag, width, height, viewBox);
}

std::string SvgBandSizedTo(std::string_view svg, int width, int height, int top, int rows) {
  return SvgPartSizedTo(svg, width, height, 0, top, width, rows);
}

std::string SvgPartSizedTo(std::string_view svg, int width, int height, int left, int top, int cols, int rows) {
  std::string_view tag = FindSvgTag(svg);
  double box[4] = {0, 0, 0, 0};
  // Rejecting sizes of zero or less also keeps the divisions below from dividing by zero.
  if (tag.empty() || width <= 0 || height <= 0 || cols <= 0 || rows <= 0) return {};
  if (!ReadViewBox(tag, box) && !ReadSvgSize(svg, box[2], box[3])) return {};
  // With viewBox "0 0 64 32" at 128 x 64 both are 0.5, so 64 columns from 32 and 16 rows from 16
  // get the viewBox "16 8 32 8".
  const double across = box[2] / width, down = box[3] / height;  // viewBox units per column and per row
  char viewBox[160];
  // Seventeen significant digits carry a double through text unchanged, so neighbouring parts
  // don't drift apart by rounding.
  std::snprintf(viewBox, sizeof viewBox, " viewBox=\"%.17g %.17g %.17g %.17g\"", box[0] + left * across,
                box[1] + top * down, cols * across, rows * down);
  return Retagged(svg, tag, cols, rows, viewBox);
}

bool ReadSvgViewBoxSize(std::string_view svg, double& width, double& height) {
  double v[4];
  // Without a tag the view is empty and this fails too; width and height are written only on
  // success.
  if (!ReadViewBox(FindSvgTag(svg), v)) return false;
  width = v[2];
  height = v[3];
  return true;
}

std::string_view FindSvgTag(std::string_view svg) {
  for (size_t at = svg.find("<svg"); at != std::string_view::npos; at = svg.find("<svg", at + 1)) {
    size_t after = at + 4;
    if (after < svg.size() && IsWordChar(svg[after])) continue;
    size_t close = svg.find('>', after);
    // Giving up here also keeps the scan linear: otherwise each further "<svg" would search to the
    // end of the text again.
    if (close == std::string_view::npos) return {};  // no later "<svg" can close either
    return svg.substr(at, close - at + 1);
  }
  return {};
}

bool ReadSvgSize(std::string_view svg, double& width, double& height) {
  std::string_view tag = FindSvgTag(svg);
  if (tag.empty()) return false;
  // Both outputs are written even if one is missing, which then holds NaN, so check the result
  // before using them.
  width = Attribute(tag, "width");
  height = Attribute(tag, "height");
  return !std::isnan(width) && !std::isnan(height);
}

}  // namespace bq
