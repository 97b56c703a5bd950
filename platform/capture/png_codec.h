#pragma once
// PNG reading and writing on RGBA pixels, through the game's one PNG decoder
// and encoder (platform/render/png_io.h) and its size limit.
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
#include "platform/render/png_io.h"

namespace bq {

struct PngPixels {
  int width = 0, height = 0;
  std::vector<Rgba32> pixels;  ///< width * height, row 0 = the file's first row
};

/// Decodes PNG bytes of any colour type to 8-bit RGBA. On failure returns
/// nullopt and, when `error` is given, the reason. `limits` may only narrow
/// the game's limit (a caller that knows the size it wants).
std::optional<PngPixels> DecodePng(std::span<const uint8_t> bytes, std::string* error = nullptr,
                                   const PngLimits& limits = {});
/// Reads and decodes a PNG file. A file that cannot be opened sets `errnoOut`
/// (when given) to the errno of the failed open, else to 0. A folder or any
/// other file that is not a regular file is an error, never an exception.
std::optional<PngPixels> LoadPngFile(const std::filesystem::path& file, std::string* error = nullptr,
                                     int* errnoOut = nullptr, const PngLimits& limits = {});

/// Encodes width x height RGBA pixels as an 8-bit RGBA PNG. Returns an empty
/// vector (and the reason in `error`) when libpng fails.
std::vector<uint8_t> EncodePng(const Rgba32* pixels, int width, int height, PngRowOrder order,
                               PngOptions options = {}, std::string* error = nullptr);

}  // namespace bq
