#pragma once
// PNG files and bytes for 8-bit RGBA images, rows stored top row first (the
// order of the file). The one encoder and the one decoder of the game: the
// camera and the face picture use them too (platform/capture/png_codec.h).
// Encoding favours speed (compression level 1): screenshots and the face
// picture are written while the game runs.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace bq {

/// The largest image the game decodes: 16384 pixels on a side and 8192 x 8192
/// pixels in all (256 MiB of RGBA). A header that declares more is refused
/// before anything is allocated, as is one that declares more pixels than its
/// file could hold (deflate packs at most 1032 bytes into one).
struct PngLimits {
  int maxSide = 16384;
  int64_t maxPixels = int64_t(8192) * 8192;
};

struct DecodedImage {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;  ///< width * height * 4 bytes, top row first
  std::string error;          ///< empty on success
  bool ok() const { return error.empty(); }
};

enum class PngRowOrder { FirstRowFirst, LastRowFirst };

/// zlib level (0-9) and the row filter. Level 1 with the "up" filter is over
/// ten times faster than libpng's defaults (level 6, adaptive filters) on
/// camera pictures, for about a fifth more bytes.
struct PngOptions {
  enum class Filter { None, Sub, Up, Paeth, Adaptive };
  int level = 1;
  Filter filter = Filter::Up;
  /// libpng's own defaults, for comparison.
  static PngOptions LibpngDefault() { return {6, Filter::Adaptive}; }
};

/// The one PNG encoder: `rgba` holds w * h * 4 bytes, written to the file in
/// the order given or last row first (for an image stored bottom row first).
/// Empty on failure, with the reason in `error` when given.
std::vector<uint8_t> EncodePngRgba(const uint8_t* rgba, int width, int height, PngRowOrder order,
                                   PngOptions options = {}, std::string* error = nullptr);
/// Encodes `rgba` (w * h * 4 bytes, top row first). Empty on failure.
std::vector<uint8_t> EncodePng(const uint8_t* rgba, int width, int height);
inline std::vector<uint8_t> EncodePng(const std::vector<uint8_t>& rgba, int width, int height) {
  return EncodePng(rgba.data(), width, height);
}
/// Writes a PNG file whole and safely (temporary file, then rename).
/// Returns an empty string on success, else the reason.
std::string WritePng(const std::filesystem::path& file, const uint8_t* rgba, int width, int height);
inline std::string WritePng(const std::filesystem::path& file, const std::vector<uint8_t>& rgba, int width, int height) {
  return WritePng(file, rgba.data(), width, height);
}
/// The one PNG decoder: any colour type and depth becomes 8-bit RGBA, written
/// top row first into the width * height * 4 bytes that `allocate(w, h)`
/// returns (once the header passed the limits; nullptr refuses the image).
/// Returns an empty string on success, else the reason.
std::string DecodePngInto(const uint8_t* bytes, size_t size, const std::function<uint8_t*(int, int)>& allocate,
                          const PngLimits& limits = {});
/// Decodes PNG bytes of any colour type into 8-bit RGBA.
DecodedImage DecodePng(const uint8_t* bytes, size_t size, const PngLimits& limits = {});
inline DecodedImage DecodePng(std::string_view bytes) {
  return DecodePng(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}
DecodedImage ReadPngFile(const std::filesystem::path& file);

}  // namespace bq
