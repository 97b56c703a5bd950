#include "faceroom/face_image/scale_texture.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "platform/engine/log.h"
#include "platform/engine/vector_clones.h"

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

namespace {

static_assert(std::endian::native == std::endian::little, "the pixel arithmetic assumes little-endian lanes");

// Per-column weights of a horizontal pass, repeated for the four channels.
struct ColumnWeights {
  std::vector<uint16_t> w0, w1;
  explicit ColumnWeights(const std::vector<Tap>& cols) : w0(cols.size() * 4), w1(cols.size() * 4) {
    for (size_t x = 0; x < cols.size(); ++x)
      for (size_t ch = 0; ch < 4; ++ch) {
        w0[x * 4 + ch] = static_cast<uint16_t>(256 - cols[x].w1);
        w1[x * 4 + ch] = static_cast<uint16_t>(cols[x].w1);
      }
  }
};

// a * wa + b * wb per channel, in 1/256 (255 * 256 fits in 16 bits).
BQ_AVX2_CLONES
void WeighBytes(const uint8_t* a, const uint8_t* b, const uint16_t* wa, const uint16_t* wb, uint16_t* out, size_t n) {
  for (size_t k = 0; k < n; ++k) out[k] = static_cast<uint16_t>(a[k] * wa[k] + b[k] * wb[k]);
}

// One source row resampled horizontally into 16-bit lanes, in 1/256: the two
// neighbours of every result column are gathered into contiguous rows first,
// so that the weighing runs as one straight vector loop.
void HorizontalRow(const uint8_t* row, const std::vector<Tap>& cols, const ColumnWeights& weights,
                   std::vector<uint8_t>& left, std::vector<uint8_t>& right, uint16_t* out) {
  const size_t n = cols.size();
  left.resize(n * 4);
  right.resize(n * 4);
  for (size_t x = 0; x < n; ++x) {
    std::memcpy(left.data() + x * 4, row + static_cast<size_t>(cols[x].i0) * 4, 4);
    std::memcpy(right.data() + x * 4, row + static_cast<size_t>(cols[x].i1) * 4, 4);
  }
  WeighBytes(left.data(), right.data(), weights.w0.data(), weights.w1.data(), out, n * 4);
}

// Byte rows blended vertically straight into the result (same width).
BQ_AVX2_CLONES
void BlendBytes(const uint8_t* r0, const uint8_t* r1, uint32_t w1, uint8_t* out, size_t n) {
  const uint16_t a = static_cast<uint16_t>(256 - w1), b = static_cast<uint16_t>(w1);
  for (size_t k = 0; k < n; ++k) out[k] = static_cast<uint8_t>(static_cast<uint16_t>(r0[k] * a + r1[k] * b + 128) >> 8);
}

// Two horizontally resampled rows blended vertically into the result. The
// weights are applied as 16-bit high multiplies (h * (w << 8) >> 16 = h * w /
// 256), which vectorize well; the two floors lose under 1/128 of a level.
BQ_AVX2_CLONES
void BlendLanes(const uint16_t* h0, const uint16_t* h1, uint32_t w1, uint8_t* out, size_t n) {
  if (w1 == 0) {
    for (size_t k = 0; k < n; ++k) out[k] = static_cast<uint8_t>((h0[k] + 128u) >> 8);
    return;
  }
  const auto a = static_cast<uint16_t>((256 - w1) << 8), b = static_cast<uint16_t>(w1 << 8);  // below 65536 here
  for (size_t k = 0; k < n; ++k) {
    const auto t = static_cast<uint16_t>(static_cast<uint16_t>((uint32_t{h0[k]} * a) >> 16) + static_cast<uint16_t>((uint32_t{h1[k]} * b) >> 16));
    out[k] = static_cast<uint8_t>((t + 128u) >> 8);
  }
}

// Copies pixels taking the alpha of each from the mask: one pass over the
// frame, eight pixels at a time (written as vectors: the compiler leaves the
// plain loop scalar at -O2).
BQ_AVX2_CLONES
void CopyTakingAlpha(const uint8_t* from, const uint8_t* mask, uint8_t* out, size_t pixels) {
  using Lanes = uint32_t __attribute__((vector_size(32)));
  constexpr size_t kLanes = sizeof(Lanes) / 4;
  size_t x = 0;
  for (; x + kLanes <= pixels; x += kLanes) {
    Lanes p, m;
    std::memcpy(&p, from + x * 4, sizeof p);
    std::memcpy(&m, mask + x * 4, sizeof m);
    p = (p & 0x00FFFFFFu) | (m & 0xFF000000u);
    std::memcpy(out + x * 4, &p, sizeof p);
  }
  for (; x < pixels; ++x) {
    uint32_t p, m;
    std::memcpy(&p, from + x * 4, 4);
    std::memcpy(&m, mask + x * 4, 4);
    p = (p & 0x00FFFFFFu) | (m & 0xFF000000u);
    std::memcpy(out + x * 4, &p, 4);
  }
}

// Replaces the alpha of each result pixel by the mask's.
BQ_AVX2_CLONES
void TakeAlpha(uint8_t* out, const uint8_t* mask, size_t pixels) {
  for (size_t x = 0; x < pixels; ++x) {
    uint32_t p, m;
    std::memcpy(&p, out + x * 4, 4);
    std::memcpy(&m, mask + x * 4, 4);
    p = (p & 0x00FFFFFFu) | (m & 0xFF000000u);
    std::memcpy(out + x * 4, &p, 4);
  }
}

}  // namespace

void ResampleInto(const bq::Rgba32* source, int sourceWidth, int sourceHeight, int targetWidth, int targetHeight,
                  const FaceImage* alphaMask, FaceImage& out, int sourceStride) {
  out.width = targetWidth;
  out.height = targetHeight;
  out.pixels.resize(static_cast<size_t>(std::max(0, targetWidth)) * static_cast<size_t>(std::max(0, targetHeight)));
  if (!source || sourceWidth < 1 || sourceHeight < 1 || targetWidth < 1 || targetHeight < 1) return;
  if (alphaMask && (alphaMask->width != targetWidth || alphaMask->height != targetHeight)) alphaMask = nullptr;

  if (sourceWidth == targetWidth && sourceHeight == targetHeight && sourceStride <= sourceWidth) {
    // A frame already at the size, its rows packed: one straight copy of the whole of it.
    const size_t pixels = static_cast<size_t>(targetWidth) * static_cast<size_t>(targetHeight);
    const auto* from = reinterpret_cast<const uint8_t*>(source);
    auto* to = reinterpret_cast<uint8_t*>(out.pixels.data());
    if (alphaMask)
      CopyTakingAlpha(from, reinterpret_cast<const uint8_t*>(alphaMask->pixels.data()), to, pixels);
    else
      std::memcpy(to, from, pixels * 4);
    return;
  }

  const std::vector<Tap> rows = Taps(sourceHeight, targetHeight);
  const std::vector<Tap> cols = Taps(sourceWidth, targetWidth);
  const bool sameWidth = sourceWidth == targetWidth;
  const size_t srcRow = static_cast<size_t>(std::max(sourceWidth, sourceStride)) * 4;
  const size_t dstRow = static_cast<size_t>(targetWidth) * 4;
  const auto* src = reinterpret_cast<const uint8_t*>(source);
  auto* dst = reinterpret_cast<uint8_t*>(out.pixels.data());
  const auto* mask = alphaMask ? reinterpret_cast<const uint8_t*>(alphaMask->pixels.data()) : nullptr;

  // The two source rows of the current result row, resampled horizontally
  // once each: consecutive result rows mostly share them.
  std::vector<uint16_t> lanes[2];
  int held[2] = {-1, -1};
  std::vector<uint8_t> left, right;
  const ColumnWeights weights(sameWidth ? std::vector<Tap>() : cols);
  auto lanesOf = [&](int slot, int sourceRowIndex) -> const uint16_t* {
    if (held[slot] != sourceRowIndex) {
      if (held[1 - slot] == sourceRowIndex) {
        std::swap(lanes[0], lanes[1]);
        std::swap(held[0], held[1]);
      }
      if (held[slot] != sourceRowIndex) {
        lanes[slot].resize(dstRow);
        HorizontalRow(src + static_cast<size_t>(sourceRowIndex) * srcRow, cols, weights, left, right, lanes[slot].data());
        held[slot] = sourceRowIndex;
      }
    }
    return lanes[slot].data();
  };

  for (int y = 0; y < targetHeight; ++y) {
    const Tap& r = rows[static_cast<size_t>(y)];
    const uint8_t* r0 = src + static_cast<size_t>(r.i0) * srcRow;
    uint8_t* o = dst + static_cast<size_t>(y) * dstRow;
    if (sameWidth) {
      if (r.w1 == 0)
        std::memcpy(o, r0, dstRow);  // the row lands on a source row: a straight copy
      else
        BlendBytes(r0, src + static_cast<size_t>(r.i1) * srcRow, r.w1, o, dstRow);
    } else {
      const uint16_t* h0 = lanesOf(0, r.i0);
      const uint16_t* h1 = r.w1 ? lanesOf(1, r.i1) : h0;
      BlendLanes(h0, h1, r.w1, o, dstRow);
    }
    if (mask) TakeAlpha(o, mask + static_cast<size_t>(y) * dstRow, static_cast<size_t>(targetWidth));
  }
}
