#pragma once
// PNG reading and writing through libpng, on RGBA pixels.
//
// Row order: a PNG file stores its top row first. DecodePng returns the rows
// in file order (row 0 = the file's first row). EncodePng writes `pixels`
// either in the order given or last row first (`PngRowOrder::LastRowFirst`),
// which is what an image stored bottom row first needs.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/capture/rgba32.h"

namespace bq {

struct PngPixels {
  int width = 0, height = 0;
  std::vector<Rgba32> pixels;  ///< width * height, row 0 = the file's first row
};

/// Decodes PNG bytes of any colour type to 8-bit RGBA. On failure returns
/// nullopt and, when `error` is given, the reason.
std::optional<PngPixels> DecodePng(std::span<const uint8_t> bytes, std::string* error = nullptr);
/// Reads and decodes a PNG file. A file that cannot be opened sets `errnoOut`
/// (when given) to the errno of the failed open, else to 0.
std::optional<PngPixels> LoadPngFile(const std::filesystem::path& file, std::string* error = nullptr,
                                     int* errnoOut = nullptr);

enum class PngRowOrder { FirstRowFirst, LastRowFirst };

/// zlib level (0-9) and the row filter. The defaults are tuned for camera
/// pictures: level 1 with the "up" filter is over ten times faster than
/// libpng's defaults (level 6, adaptive filters) for about a fifth more bytes.
struct PngOptions {
  enum class Filter { None, Sub, Up, Paeth, Adaptive };
  int level = 1;
  Filter filter = Filter::Up;
  /// libpng's own defaults, for comparison.
  static PngOptions LibpngDefault() { return {6, Filter::Adaptive}; }
};

/// Encodes width x height RGBA pixels as an 8-bit RGBA PNG. Returns an empty
/// vector (and the reason in `error`) when libpng fails.
std::vector<uint8_t> EncodePng(const Rgba32* pixels, int width, int height, PngRowOrder order,
                               PngOptions options = {}, std::string* error = nullptr);

}  // namespace bq
