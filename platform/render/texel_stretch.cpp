#include "platform/render/texel_stretch.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <thread>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/engine/background_task.h"

namespace bq {
namespace {

// Positions in 16.16 fixed point; weights of 7 bits (128 is one).
constexpr int kWeightBits = 7, kOne = 1 << kWeightBits;

// Where the stretch of n source texels over m pixels starts and steps, and
// how many pixels at either end clamp to the first or the last texel pair.
struct Axis {
  int start = 0, step = 0, lowPad = 0, highPad = 0;
  Axis(int n, int m) {
    step = static_cast<int>((static_cast<uint32_t>(n) << 16) / static_cast<uint32_t>(m));
    // Half a step, rounded, less half a texel: the first pixel's centre.
    start = static_cast<int>((static_cast<int64_t>(step) * 0x8000 + 0x8000) >> 16) - 0x8000;
    int at = start;
    for (int i = 0; i < m; ++i, at += step) {
      if (at < 0)
        ++lowPad;
      else if (static_cast<int>(static_cast<uint32_t>(at) >> 16) > n - 2)
        ++highPad;
    }
  }
  // The first texel of the pair pixel i mixes, and the second one's weight.
  void At(int i, int n, int m, int& index, int& weight) const {
    if (i < lowPad) {
      index = 0, weight = 0;
    } else if (i >= m - highPad) {
      index = n - 2, weight = kOne;
    } else {
      const int at = start + i * step;
      index = static_cast<int>(static_cast<uint32_t>(at) >> 16);
      weight = static_cast<int>(static_cast<uint32_t>(at >> (16 - kWeightBits)) & (kOne - 1));
    }
  }
};

// One pixel from the texel pairs at row0 and row1 (each two texels wide):
// down first, 16 bits a byte, then across, all in one sum shifted once.
inline uint32_t Mix(const uint8_t* row0, const uint8_t* row1, int down, int across) {
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i top = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(row0)), zero);
  const __m128i bottom = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(row1)), zero);
  const __m128i v = _mm_add_epi16(_mm_mullo_epi16(top, _mm_set1_epi16(static_cast<short>(kOne - down))),
                                  _mm_mullo_epi16(bottom, _mm_set1_epi16(static_cast<short>(down))));
  // Each byte of the left texel beside the same byte of the right one.
  const __m128i pairs = _mm_unpacklo_epi16(v, _mm_srli_si128(v, 8));
  const __m128i w = _mm_set1_epi32(static_cast<int>((static_cast<uint32_t>(across) << 16) | (kOne - across)));
  const __m128i sum = _mm_srli_epi32(_mm_madd_epi16(pairs, w), 2 * kWeightBits);
  const __m128i packed = _mm_packs_epi32(sum, sum);
  return static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(packed, packed)));
#else
  uint32_t out = 0;
  for (int b = 0; b < 4; ++b) {
    const uint32_t left = row0[b] * (kOne - down) + row1[b] * down;
    const uint32_t right = row0[4 + b] * (kOne - down) + row1[4 + b] * down;
    out |= std::min<uint32_t>((left * (kOne - across) + right * across) >> (2 * kWeightBits), 255) << (8 * b);
  }
  return out;
#endif
}

struct Job {
  const uint8_t* src;
  int srcPitch, srcW, srcH, dstW, dstH, left, top, cols;
  uint8_t* out;
  int outPitch;
};

void StretchRows(const Job& w, const Axis& down, const std::vector<int>& index,
                 const std::vector<int>& weight, int firstRow, int endRow) {
  for (int r = firstRow; r < endRow; ++r) {
    const int i = w.top + r;
    int row = 0, frac = 0;
    down.At(i, w.srcH, w.dstH, row, frac);
    // A clamped row mixes the first or the last row with itself.
    const bool clamped = i < down.lowPad || i >= w.dstH - down.highPad;
    if (clamped) row = i < down.lowPad ? 0 : w.srcH - 1, frac = 0;
    const uint8_t* row0 = w.src + static_cast<size_t>(row) * w.srcPitch;
    const uint8_t* row1 = clamped ? row0 : row0 + w.srcPitch;
    auto* out = reinterpret_cast<uint32_t*>(w.out + static_cast<size_t>(r) * w.outPitch);
    for (int c = 0; c < w.cols; ++c) out[c] = Mix(row0 + index[c] * 4, row1 + index[c] * 4, frac, weight[c]);
  }
}

}  // namespace

void StretchWindow(const uint8_t* src, int srcPitch, int srcW, int srcH, int dstW, int dstH, int left, int top,
                   int cols, int rows, uint8_t* out, int outPitch) {
  if (cols <= 0 || rows <= 0) return;
  const Axis across(srcW, dstW), down(srcH, dstH);
  std::vector<int> index(cols), weight(cols);
  for (int c = 0; c < cols; ++c) across.At(left + c, srcW, dstW, index[c], weight[c]);
  const Job w{src, srcPitch, srcW, srcH, dstW, dstH, left, top, cols, out, outPitch};
  // Up to four bands, no more than there are cores: more threads than cores only take turns.
  constexpr int64_t kPixelsPerBand = 1 << 18;
  const int bands = CanStartThreads() ? static_cast<int>(std::clamp<int64_t>(
                                            static_cast<int64_t>(cols) * rows / kPixelsPerBand, 1, std::min(4, UsableCores())))
                                      : 1;
  std::vector<std::thread> helpers;
  for (int b = 1; b < bands; ++b)
    helpers.emplace_back(StretchRows, std::cref(w), std::cref(down), std::cref(index),
                         std::cref(weight), rows * b / bands, rows * (b + 1) / bands);
  StretchRows(w, down, index, weight, 0, rows / bands);
  for (std::thread& t : helpers) t.join();
}

namespace {

enum class Way { kNothing, kSdl, kStretch };

// The texel rectangle and the screen rectangle, as SDL makes them of the quad,
// and whether it then stretches one into the other.
Way QuadRects(int tw, int th, int pictureW, int pictureH, const float (&xyA)[2], const float (&xyB)[2],
              const float (&uvA)[2], const float (&uvB)[2], SDL_Rect& s, SDL_Rect& d) {
  s = {static_cast<int>(uvA[0] * tw), static_cast<int>(uvA[1] * th), 0, 0};
  s.w = static_cast<int>(uvB[0] * tw - s.x);
  s.h = static_cast<int>(uvB[1] * th - s.y);
  if (s.w <= 0 || s.h <= 0) return Way::kSdl;  // mirrored
  const SDL_Rect texture{0, 0, tw, th};
  if (!SDL_IntersectRect(&s, &texture, &s)) return Way::kNothing;
  const float dw = xyB[0] - xyA[0], dh = xyB[1] - xyA[1];
  const SDL_FRect shown{xyA[0], xyA[1], dw, dh}, picture{0, 0, static_cast<float>(pictureW), static_cast<float>(pictureH)};
  if (!SDL_HasIntersectionF(&shown, &picture)) return Way::kNothing;
  d = {static_cast<int>(xyA[0]), static_cast<int>(xyA[1]), static_cast<int>(dw), static_cast<int>(dh)};
  if (s.w == d.w && s.h == d.h) return Way::kSdl;  // a plain copy
  if (s.w < 2 || s.h < 2 || d.w <= 0 || d.h <= 0 || d.w > 0xFFFF || d.h > 0xFFFF) return Way::kSdl;
  return Way::kStretch;
}

}  // namespace

bool StretchesQuad(int texelW, int texelH, int pictureW, int pictureH, const float (&xyA)[2], const float (&xyB)[2],
                   const float (&uvA)[2], const float (&uvB)[2]) {
  SDL_Rect s, d;
  return texelW >= 2 && texelH >= 2 && QuadRects(texelW, texelH, pictureW, pictureH, xyA, xyB, uvA, uvB, s, d) == Way::kStretch;
}

bool StretchOpaqueQuad(const TexelSource& src, SDL_Surface* dst, const SDL_Rect& clip, const float (&xyA)[2],
                       const float (&xyB)[2], const float (&uvA)[2], const float (&uvB)[2]) {
  if (!src.pixels || !dst || !CanBlitTexels(src.format, dst) || src.width < 2 || src.height < 2) return false;
  const int tw = src.width, th = src.height;
  const SDL_Rect texture{0, 0, tw, th};
  SDL_Rect s, d;
  const Way way = QuadRects(tw, th, dst->w, dst->h, xyA, xyB, uvA, uvB, s, d);
  if (way != Way::kStretch) return way == Way::kNothing;
  SDL_Rect area;
  const SDL_Rect whole{0, 0, dst->w, dst->h};
  if (!SDL_IntersectRect(&clip, &whole, &area)) return true;
  const uint8_t* texels = src.pixels + static_cast<size_t>(s.y) * src.pitch + static_cast<size_t>(s.x) * 4;
  auto* pixels = static_cast<uint8_t*>(dst->pixels);

  if (d.x < 0 || d.y < 0 || d.x + d.w > dst->w || d.y + d.h > dst->h) {
    // Past the picture SDL stretches the whole quad aside, then copies its part in the clip.
    SDL_Rect shownPart;
    if (!SDL_IntersectRect(&d, &area, &shownPart)) return true;
    StretchWindow(texels, src.pitch, s.w, s.h, d.w, d.h, shownPart.x - d.x, shownPart.y - d.y, shownPart.w,
                  shownPart.h, pixels + static_cast<size_t>(shownPart.y) * dst->pitch + shownPart.x * 4, dst->pitch);
    return true;
  }
  // Within it, SDL clips both rectangles in doubles, rounds them and stretches one into the other.
  const double scaleW = static_cast<double>(d.w) / s.w, scaleH = static_cast<double>(d.h) / s.h;
  double sx0 = s.x, sy0 = s.y, sx1 = sx0 + s.w, sy1 = sy0 + s.h;
  double dx0 = d.x - area.x, dy0 = d.y - area.y, dx1 = dx0 + d.w, dy1 = dy0 + d.h;
  if (dx0 < 0) sx0 -= dx0 / scaleW, dx0 = 0;
  if (dx1 > area.w) sx1 -= (dx1 - area.w) / scaleW, dx1 = area.w;
  if (dy0 < 0) sy0 -= dy0 / scaleH, dy0 = 0;
  if (dy1 > area.h) sy1 -= (dy1 - area.h) / scaleH, dy1 = area.h;
  dx0 += area.x, dx1 += area.x, dy0 += area.y, dy1 += area.y;
  SDL_Rect fs{static_cast<int>(std::round(sx0)), static_cast<int>(std::round(sy0)),
              static_cast<int>(std::round(sx1 - sx0)), static_cast<int>(std::round(sy1 - sy0))};
  SDL_Rect fd{static_cast<int>(std::round(dx0)), static_cast<int>(std::round(dy0)),
              static_cast<int>(std::round(dx1 - dx0)), static_cast<int>(std::round(dy1 - dy0))};
  SDL_IntersectRect(&texture, &fs, &fs);
  SDL_IntersectRect(&area, &fd, &fd);
  if (fd.w <= 0 || fd.h <= 0 || fs.w <= 0 || fs.h <= 0) return true;
  if (fs.w < 2 || fs.h < 2) return false;
  StretchWindow(src.pixels + static_cast<size_t>(fs.y) * src.pitch + static_cast<size_t>(fs.x) * 4, src.pitch, fs.w,
                fs.h, fd.w, fd.h, 0, 0, fd.w, fd.h, pixels + static_cast<size_t>(fd.y) * dst->pitch + fd.x * 4,
                dst->pitch);
  return true;
}

}  // namespace bq
