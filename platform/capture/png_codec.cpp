/*
 * Bridges Rgba32 pixels and the byte-based PNG routines; loading a file reads it whole into memory
 * and then takes the same decoding path as bytes from elsewhere.
 */
#include "platform/capture/png_codec.h"

#include <algorithm>

#include "platform/engine/file_read.h"

namespace bq {

std::optional<PngPixels> DecodePng(std::span<const uint8_t> bytes, std::string* error, const PngLimits& limits) {
  PngPixels out;
  PngLimits narrowed = limits;
  PngLimits game;
  // The smaller value of each field wins, so a caller that passes a larger limit still gets the
  // default one.
  narrowed.maxSide = std::min(narrowed.maxSide, game.maxSide);
  narrowed.maxPixels = std::min(narrowed.maxPixels, game.maxPixels);
  std::string why = DecodePngInto(
      bytes.data(), bytes.size(),
      [&](int w, int h) {
        // The decoder writes its bytes straight into this vector, so it is sized before its
        // address is handed out.
        out.pixels.resize(size_t(w) * size_t(h));
        out.width = w;
        out.height = h;
        return reinterpret_cast<uint8_t*>(out.pixels.data());
      },
      narrowed);
  if (!why.empty()) {
    if (error) *error = why;
    return std::nullopt;
  }
  return out;
}

std::optional<PngPixels> LoadPngFile(const std::filesystem::path& file, std::string* error, int* errnoOut,
                                     const PngLimits& limits) {
  if (errnoOut) *errnoOut = 0;
  std::string bytes;
  FileReadResult read = ReadWholeFile(file, bytes);
  if (!read.ok()) {
    if (errnoOut) *errnoOut = read.errnoValue;
    if (error) *error = read.error;
    return std::nullopt;
  }
  // From here on a failure is a decoding one: errnoOut stays 0 and the reason gets the file name
  // in front.
  std::string why;
  auto decoded = DecodePng(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), &why, limits);
  if (!decoded && error) *error = file.string() + ": " + why;
  return decoded;
}

std::vector<uint8_t> EncodePng(const Rgba32* pixels, int width, int height, PngRowOrder order, PngOptions options,
                               std::string* error) {
  return EncodePngRgba(reinterpret_cast<const uint8_t*>(pixels), width, height, order, options, error);
}

}  // namespace bq
