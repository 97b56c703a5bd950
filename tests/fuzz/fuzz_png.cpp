// The PNG decoder on any bytes: decodes or refuses, never allocates past its
// limit, and what it decodes encodes and decodes back to the same pixels.
#include <cstdlib>

#include "platform/capture/png_codec.h"
#include "platform/render/png_io.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  bq::DecodedImage img = bq::DecodePng(data, size);
  if (!img.ok()) {
    if (!img.rgba.empty()) std::abort();
    return 0;
  }
  if (img.width <= 0 || img.height <= 0 || img.rgba.size() != size_t(img.width) * size_t(img.height) * 4) std::abort();
  std::vector<uint8_t> encoded = bq::EncodePng(img.rgba, img.width, img.height);
  bq::DecodedImage again = bq::DecodePng(encoded.data(), encoded.size());
  if (!again.ok() || again.rgba != img.rgba) std::abort();
  // The camera's view of the same bytes agrees.
  auto pixels = bq::DecodePng(std::span(data, size));
  if (!pixels || pixels->width != img.width || pixels->height != img.height) std::abort();
  return 0;
}
