#include "platform/render/svg_header.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <vector>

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
  size_t digits = at;
  while (at < tag.size() && ((tag[at] >= '0' && tag[at] <= '9') || tag[at] == '.')) ++at;
  if (at == digits) return NAN;
  double value = NAN;
  auto [end, ec] = std::from_chars(tag.data() + digits, tag.data() + at, value);
  if (ec != std::errc() || end == tag.data() + digits) return NAN;
  at = SkipSpace(tag, at);
  if (tag.substr(at, 2) == "px") at = SkipSpace(tag, at + 2);
  if (at >= tag.size() || (tag[at] != '"' && tag[at] != '\'')) return NAN;
  return value;
}

// The first attribute `name` preceded by white space whose value reads.
double Attribute(std::string_view tag, std::string_view name) {
  for (size_t at = 0; at + 1 + name.size() <= tag.size(); ++at) {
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
    size_t close = tag.find(tag[p], p + 1);
    if (close == std::string_view::npos) return {};
    return tag.substr(p + 1, close - p - 1);
  }
  return {};
}

// The four numbers of the tag's viewBox.
bool ReadViewBox(std::string_view tag, double (&v)[4]) {
  std::string_view box = RawAttribute(tag, "viewBox");
  const char* p = box.data();
  const char* end = box.data() + box.size();
  for (double& x : v) {
    while (p < end && (IsSpace(*p) || *p == ',')) ++p;
    auto [next, ec] = std::from_chars(p, end, x);
    if (ec != std::errc() || !std::isfinite(x)) return false;
    p = next;
  }
  return true;
}

}  // namespace

bool ReadSvgViewBoxSize(std::string_view svg, double& width, double& height) {
  double v[4];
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
    if (close == std::string_view::npos) return {};  // no later "<svg" can close either
    return svg.substr(at, close - at + 1);
  }
  return {};
}

bool ReadSvgSize(std::string_view svg, double& width, double& height) {
  std::string_view tag = FindSvgTag(svg);
  if (tag.empty()) return false;
  width = Attribute(tag, "width");
  height = Attribute(tag, "height");
  return !std::isnan(width) && !std::isnan(height);
}

std::string SvgBand(std::string_view svg, double top, double height) {
  std::string_view tag = FindSvgTag(svg);
  if (tag.empty() || !(height > 0)) return {};
  double w = 0, h = 0, box[4];
  const bool hasBox = ReadViewBox(tag, box);
  if (!ReadSvgSize(svg, w, h)) {
    if (!hasBox) return {};
    w = box[2], h = box[3];
  }
  if (!hasBox) box[0] = 0, box[1] = 0, box[2] = w, box[3] = h;
  if (!(w > 0 && h > 0 && box[2] > 0 && box[3] > 0)) return {};
  // A viewBox of another shape than the size is fitted by alignment rules a
  // band would change: such pictures are not cut.
  if (std::fabs(w * box[3] - h * box[2]) > 1e-9 * w * box[3]) return {};
  // The tag's other attributes, copied as written.
  std::string kept = "<svg";
  size_t at = 4;
  for (;;) {
    at = SkipSpace(tag, at);
    if (at >= tag.size() || tag[at] == '>' || tag[at] == '/') break;
    size_t nameEnd = at;
    while (nameEnd < tag.size() && !IsSpace(tag[nameEnd]) && tag[nameEnd] != '=' && tag[nameEnd] != '>') ++nameEnd;
    std::string_view name = tag.substr(at, nameEnd - at);
    size_t p = SkipSpace(tag, nameEnd);
    if (name.empty() || p >= tag.size() || tag[p] != '=') return {};
    p = SkipSpace(tag, p + 1);
    if (p >= tag.size() || (tag[p] != '"' && tag[p] != '\'')) return {};
    size_t close = tag.find(tag[p], p + 1);
    if (close == std::string_view::npos) return {};
    if (name == "preserveAspectRatio") return {};
    if (name != "width" && name != "height" && name != "viewBox") {
      kept += ' ';
      kept += tag.substr(at, close + 1 - at);
    }
    at = close + 1;
  }
  const double unit = box[3] / h;  // viewBox units per unit of the declared size
  char sized[200];
  std::snprintf(sized, sizeof sized, " width=\"%.17g\" height=\"%.17g\" viewBox=\"%.17g %.17g %.17g %.17g\">", w,
                height, box[0], box[1] + top * unit, box[2], height * unit);
  kept += sized;
  const size_t start = static_cast<size_t>(tag.data() - svg.data());
  std::string out(svg.substr(0, start));
  out += kept;
  out += svg.substr(start + tag.size());
  return out;
}

}  // namespace bq
