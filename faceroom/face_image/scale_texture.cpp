#include "faceroom/face_image/scale_texture.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/engine/log.h"

namespace {

// Where one result column (or row) reads the source: two neighbours and the
// weight of the second, in 1/256.
struct Tap {
  int i0, i1;
  uint32_t w1;
};

// Result index d samples source position d * src / dst, computed exactly in
// integers so that equal sizes map 1:1 with no rounding drift.
std::vector<Tap> Taps(int src, int dst) {
  std::vector<Tap> taps(static_cast<size_t>(dst));
  for (int d = 0; d < dst; ++d) {
    const uint64_t num = static_cast<uint64_t>(d) * static_cast<uint64_t>(src);
    int i0 = static_cast<int>(num / static_cast<uint64_t>(dst));
    const uint64_t rem = num % static_cast<uint64_t>(dst);
    uint32_t w1 = static_cast<uint32_t>((rem * 256 + static_cast<uint64_t>(dst) / 2) / static_cast<uint64_t>(dst));
    if (w1 >= 256) {  // rounds up onto the next texel
      i0 = std::min(i0 + 1, src - 1);
      w1 = 0;
    }
    const int i1 = std::min(i0 + 1, src - 1);
    taps[static_cast<size_t>(d)] = {i0, i1, i1 == i0 ? 0u : w1};
  }
  return taps;
}

}  // namespace

bq::Rgba32 SampleBilinear(const FaceImage& source, double u, double v) {
  if (source.empty()) return {};
  const double fx = std::clamp(u * source.width, 0.0, static_cast<double>(source.width - 1));
  const double fy = std::clamp(v * source.height, 0.0, static_cast<double>(source.height - 1));
  const int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
  const double tx = fx - x0, ty = fy - y0;
  const bq::Rgba32 p00 = source.GetPixel(x0, y0), p10 = source.GetPixel(x0 + 1, y0);
  const bq::Rgba32 p01 = source.GetPixel(x0, y0 + 1), p11 = source.GetPixel(x0 + 1, y0 + 1);
  auto mix = [&](uint8_t a, uint8_t b, uint8_t c, uint8_t d) {
    const double bottom = a + (b - a) * tx, top = c + (d - c) * tx;
    return static_cast<uint8_t>(std::lround(bottom + (top - bottom) * ty));
  };
  return {mix(p00.r, p10.r, p01.r, p11.r), mix(p00.g, p10.g, p01.g, p11.g), mix(p00.b, p10.b, p01.b, p11.b),
          mix(p00.a, p10.a, p01.a, p11.a)};
}

FaceImage ScaleTexture(const FaceImage& source, int targetWidth, int targetHeight) {
  bq::Log::Info("Resizing Texture to: " + std::to_string(targetWidth) + " x " + std::to_string(targetHeight));
  FaceImage result;
  if (source.empty() || targetWidth < 1 || targetHeight < 1) return result;
  ResampleInto(source.pixels.data(), source.width, source.height, targetWidth, targetHeight, nullptr, result);
  return result;
}

void ResampleInto(const bq::Rgba32* source, int sourceWidth, int sourceHeight, int targetWidth, int targetHeight,
                  const FaceImage* alphaMask, FaceImage& out) {
  out.width = targetWidth;
  out.height = targetHeight;
  out.pixels.resize(static_cast<size_t>(targetWidth) * static_cast<size_t>(targetHeight));
  if (!source || sourceWidth < 1 || sourceHeight < 1 || targetWidth < 1 || targetHeight < 1) return;
  if (alphaMask && (alphaMask->width != targetWidth || alphaMask->height != targetHeight)) alphaMask = nullptr;

  const std::vector<Tap> rows = Taps(sourceHeight, targetHeight);
  const std::vector<Tap> cols = Taps(sourceWidth, targetWidth);
  const bool sameWidth = sourceWidth == targetWidth;
  const size_t srcRow = static_cast<size_t>(sourceWidth) * 4;
  const size_t dstRow = static_cast<size_t>(targetWidth) * 4;
  std::vector<uint16_t> blend(srcRow);  // one source row blended vertically, in 1/256
  const auto* src = reinterpret_cast<const uint8_t*>(source);
  auto* dst = reinterpret_cast<uint8_t*>(out.pixels.data());

  for (int y = 0; y < targetHeight; ++y) {
    const Tap& r = rows[static_cast<size_t>(y)];
    const uint8_t* r0 = src + static_cast<size_t>(r.i0) * srcRow;
    const uint8_t* r1 = src + static_cast<size_t>(r.i1) * srcRow;
    uint8_t* o = dst + static_cast<size_t>(y) * dstRow;
    if (sameWidth && r.w1 == 0) {
      std::memcpy(o, r0, dstRow);  // the row lands on a source row: a straight copy
    } else {
      const uint32_t w1 = r.w1, w0 = 256 - r.w1;
      uint16_t* b = blend.data();
      for (size_t k = 0; k < srcRow; ++k) b[k] = static_cast<uint16_t>(r0[k] * w0 + r1[k] * w1);
      if (sameWidth) {
        for (size_t k = 0; k < dstRow; ++k) o[k] = static_cast<uint8_t>((b[k] + 128u) >> 8);
      } else {
        for (int x = 0; x < targetWidth; ++x) {
          const Tap& c = cols[static_cast<size_t>(x)];
          const uint16_t* a0 = b + static_cast<size_t>(c.i0) * 4;
          const uint16_t* a1 = b + static_cast<size_t>(c.i1) * 4;
          const uint32_t cw1 = c.w1, cw0 = 256 - c.w1;
          uint8_t* p = o + static_cast<size_t>(x) * 4;
          for (int ch = 0; ch < 4; ++ch) p[ch] = static_cast<uint8_t>((a0[ch] * cw0 + a1[ch] * cw1 + 32768u) >> 16);
        }
      }
    }
    if (alphaMask) {
      const bq::Rgba32* m = alphaMask->pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(targetWidth);
      for (int x = 0; x < targetWidth; ++x) o[static_cast<size_t>(x) * 4 + 3] = m[x].a;
    }
  }
}
