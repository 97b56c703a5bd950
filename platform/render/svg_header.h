#pragma once
// The opening <svg ...> tag of an SVG text and the pixel size it declares,
// found by a plain scan: time linear in the input and constant stack,
// whatever the input holds (an unclosed tag of megabytes included).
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

}  // namespace bq
