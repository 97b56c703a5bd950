#pragma once
// PNG files and bytes for 8-bit RGBA images, rows stored top row first (the
// order of the file). Encoding favours speed (compression level 1, the "sub"
// filter): screenshots and the face picture are written while the game runs.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace bq {

struct DecodedImage {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;  ///< width * height * 4 bytes, top row first
  std::string error;          ///< empty on success
  bool ok() const { return error.empty(); }
};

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
/// Decodes PNG bytes of any colour type into 8-bit RGBA.
DecodedImage DecodePng(const uint8_t* bytes, size_t size);
inline DecodedImage DecodePng(std::string_view bytes) {
  return DecodePng(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}
DecodedImage ReadPngFile(const std::filesystem::path& file);

}  // namespace bq
