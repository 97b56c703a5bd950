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
/// The text with its tag declaring `width` x `height` pixels and its viewBox
/// stretched over all of them (preserveAspectRatio "none"). A rasterizer
/// that keeps the picture's proportions then fills every row and column of a
/// raster whose rounded size is a little off them: tiles laid edge to edge
/// meet without a transparent column between them. A tag without a viewBox
/// gets one from its declared size; text with neither comes back unchanged.
std::string SvgSizedTo(std::string_view svg, int width, int height);
/// Rows [top, top + rows) of the text sized to width x height (SvgSizedTo):
/// its tag declares width x rows pixels and its viewBox just that part of the
/// picture, so that bands rasterized apart (on several threads) meet as the
/// whole raster. Empty when the text declares neither a viewBox nor a size.
std::string SvgBandSizedTo(std::string_view svg, int width, int height, int top, int rows);
/// Columns [left, left + cols) of rows [top, top + rows) of the text sized to
/// width x height, likewise: the part of a large picture that is on screen.
std::string SvgPartSizedTo(std::string_view svg, int width, int height, int left, int top, int cols, int rows);

}  // namespace bq
