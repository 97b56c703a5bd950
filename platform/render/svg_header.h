#pragma once
// The opening <svg ...> tag of an SVG text and the pixel size it declares,
// found by a plain scan: time linear in the input and constant stack,
// whatever the input holds (an unclosed tag of megabytes included).
#include <string>
#include <string_view>

namespace bq {

/// The tag from "<svg" to its first ">" (the name must end there: "<svgx" is
/// not it); empty when the text has none.
std::string_view FindSvgTag(std::string_view svg);
/// The width and height attributes of that tag in pixels ("64", "12.5px", in
/// either quotes). False when either is missing or is not a number.
bool ReadSvgSize(std::string_view svg, double& width, double& height);
/// The width and height of the tag's viewBox ("0 0 64 32"): the size of a
/// picture that declares no width and height. False when it has none.
bool ReadSvgViewBoxSize(std::string_view svg, double& width, double& height);
/// The same picture cut to a horizontal band: a copy of `svg` whose tag
/// declares a height of `height` and shows from `top` down (both in the units
/// of its declared size), so that rasterized at the whole picture's scale it
/// gives exactly those rows of the whole. Empty when the tag cannot be
/// rewritten so (no size, a preserveAspectRatio, a viewBox of another shape,
/// attributes that do not read).
std::string SvgBand(std::string_view svg, double top, double height);

}  // namespace bq
