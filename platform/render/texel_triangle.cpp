#include "platform/render/texel_triangle.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace bq {
namespace {

// Positions in half pixels, as SDL's triangle code keeps them.
constexpr int kFixed = 2;

// AB x AC.
int64_t Cross(const SDL_Point& a, const SDL_Point& b, int64_t cx, int64_t cy) {
  return static_cast<int64_t>(b.x - a.x) * (cy - a.y) - static_cast<int64_t>(b.y - a.y) * (cx - a.x);
}

// Whether the edge a-b is a top or a left edge: pixel centres on it belong to this triangle.
bool TopLeft(const SDL_Point& a, const SDL_Point& b, bool clockwise) {
  if (clockwise) return (a.y == b.y && a.x < b.x) || b.y < a.y;
  return (a.y == b.y && b.x < a.x) || a.y < b.y;
}

// floor(n / d) for d > 0 and |n| below 2^52 (every sum here): a quotient
// of doubles is off by one at most, and the remainder says which way; a
// 64-bit integer division, made several times a row, costs far more.
int64_t FloorDiv(int64_t n, int64_t d) {
  int64_t q = static_cast<int64_t>(std::floor(static_cast<double>(n) / static_cast<double>(d)));
  const int64_t r = n - q * d;
  if (r < 0) --q;
  if (r >= d) ++q;
  return q;
}

bool EightBitChannels(uint32_t format, bool needAlpha) {
  int bpp = 0;
  Uint32 r = 0, g = 0, b = 0, a = 0;
  if (!SDL_PixelFormatEnumToMasks(format, &bpp, &r, &g, &b, &a) || bpp != 32) return false;
  for (Uint32 m : {r, g, b, a}) {
    if (m == 0) continue;
    int shift = 0;
    while (!((m >> shift) & 1)) ++shift;
    if (m != 0xFFu << shift || shift % 8) return false;
  }
  return r && g && b && (a || !needAlpha);
}

// A texel position along a row: floor((n0 + k * step) / area), kept as a
// quotient and a remainder in [0, area).
struct RunningQuotient {
  int64_t q, r, dq, dr, area;
  RunningQuotient(int64_t n0, int64_t step, int64_t area_) : area(area_) {
    q = FloorDiv(n0, area);
    r = n0 - q * area;
    dq = FloorDiv(step, area);
    dr = step - dq * area;
  }
  void Next() {  // without a branch: the carry comes at no steady beat
    q += dq;
    r += dr;
    const int64_t carry = r >= area;
    q += carry;
    r -= area & -carry;
  }
};

struct Channels {
  int rs, gs, bs, as;  // shifts
  bool alpha;
};

Channels ChannelsOf(uint32_t format) {
  int bpp = 0;
  Uint32 m[4] = {};
  SDL_PixelFormatEnumToMasks(format, &bpp, &m[0], &m[1], &m[2], &m[3]);
  int shift[4] = {};
  for (int i = 0; i < 4; ++i)
    while (m[i] && !((m[i] >> shift[i]) & 1)) ++shift[i];
  return {shift[0], shift[1], shift[2], shift[3], m[3] != 0};
}

// How a texel lands on a pixel in one draw.
struct PixelRule {
  Channels sc, dc;
  uint32_t dstRgbMask;
  uint32_t cr, cg, cb, ca;  // the tint
};

// One row's run of `n` pixels. With a tint every channel is scaled (by 255
// for an untinted one, which keeps it), as SDL's sums give for either.
// kArgb: texels ARGB8888 and pixels xRGB8888 or ARGB8888 (the usual case),
// whose shifts are then known here.
template <bool kBlend, bool kTint, bool kDstAlpha, bool kArgb>
void DrawRun(uint32_t* out, int64_t n, RunningQuotient u, RunningQuotient v, const uint8_t* texels, int pitch,
             const PixelRule& k) {
  const Channels sc = kArgb ? Channels{16, 8, 0, 24, true} : k.sc;
  const Channels dc = kArgb ? Channels{16, 8, 0, 24, kDstAlpha} : k.dc;
  for (; n > 0; --n, ++out, u.Next(), v.Next()) {
    const uint32_t texel = *reinterpret_cast<const uint32_t*>(texels + static_cast<size_t>(v.q) * pitch + u.q * 4);
    uint32_t sr = (texel >> sc.rs) & 255, sg = (texel >> sc.gs) & 255, sb = (texel >> sc.bs) & 255;
    uint32_t sa = (texel >> sc.as) & 255;
    if (kTint) sr = sr * k.cr / 255, sg = sg * k.cg / 255, sb = sb * k.cb / 255, sa = sa * k.ca / 255;
    uint32_t dr = sr, dg = sg, db = sb, da = sa;
    if (kBlend && sa < 255) {  // (an opaque texel's sums give the texel)
      const uint32_t old = *out;
      if (sa == 0) {  // the sums below leave every channel as it was
        *out = kDstAlpha ? old : old & k.dstRgbMask;
        continue;
      }
      sr = sr * sa / 255, sg = sg * sa / 255, sb = sb * sa / 255;
      const uint32_t keep = 255 - sa;
      dr = sr + keep * ((old >> dc.rs) & 255) / 255;
      dg = sg + keep * ((old >> dc.gs) & 255) / 255;
      db = sb + keep * ((old >> dc.bs) & 255) / 255;
      if (kDstAlpha) da = sa + keep * ((old >> dc.as) & 255) / 255;
    }
    uint32_t pixel = dr << dc.rs | dg << dc.gs | db << dc.bs;
    if (kDstAlpha) pixel |= da << dc.as;
    *out = pixel;
  }
}

// An untinted copy between two pixels of one format moves the whole pixel.
void CopyRun(uint32_t* out, int64_t n, RunningQuotient u, RunningQuotient v, const uint8_t* texels, int pitch,
             const PixelRule&) {
  for (; n > 0; --n, ++out, u.Next(), v.Next())
    *out = *reinterpret_cast<const uint32_t*>(texels + static_cast<size_t>(v.q) * pitch + u.q * 4);
}

using Run = void (*)(uint32_t*, int64_t, RunningQuotient, RunningQuotient, const uint8_t*, int, const PixelRule&);

template <bool kBlend, bool kTint>
Run RunFor(bool dstAlpha, bool argb) {
  if (argb) return dstAlpha ? DrawRun<kBlend, kTint, true, true> : DrawRun<kBlend, kTint, false, true>;
  return dstAlpha ? DrawRun<kBlend, kTint, true, false> : DrawRun<kBlend, kTint, false, false>;
}

bool IsArgb(const Channels& sc, const Channels& dc) {
  return sc.rs == 16 && sc.gs == 8 && sc.bs == 0 && sc.as == 24 && dc.rs == 16 && dc.gs == 8 && dc.bs == 0 &&
         (!dc.alpha || dc.as == 24);
}

}  // namespace

bool CanBlitTexels(uint32_t srcFormat, const SDL_Surface* dst) {
  return dst && dst->format && dst->format->BytesPerPixel == 4 && EightBitChannels(srcFormat, true) &&
         EightBitChannels(dst->format->format, false) && SDL_BYTEORDER == SDL_LIL_ENDIAN;
}

bool BlitTexelTriangle(const TexelSource& src, SDL_Surface* dst, const SDL_Rect& clip, const SDL_Point (&dIn)[3],
                       const SDL_Point (&sIn)[3], SDL_Color c, bool blend) {
  if (!src.pixels || !CanBlitTexels(src.format, dst)) return false;
  SDL_Point d[3], s[3];
  for (int i = 0; i < 3; ++i) {
    d[i] = {dIn[i].x * kFixed, dIn[i].y * kFixed};
    s[i] = sIn[i];
  }
  const int64_t signedArea = Cross(d[0], d[1], d[2].x, d[2].y);
  if (signedArea == 0) return true;  // a flat triangle covers nothing

  // The texels reach the last column and row included: a corner on the far
  // edge of the texels the triangle spans reads the texel before it.
  const int maxU = std::max({s[0].x, s[1].x, s[2].x}), minU = std::min({s[0].x, s[1].x, s[2].x});
  const int maxV = std::max({s[0].y, s[1].y, s[2].y}), minV = std::min({s[0].y, s[1].y, s[2].y});
  for (SDL_Point& p : s) {
    if (maxU > minU && p.x == maxU) --p.x;
    if (maxV > minV && p.y == maxV) --p.y;
  }
  for (const SDL_Point& p : s)
    if (p.x < 0 || p.y < 0 || p.x >= src.width || p.y >= src.height) return false;

  const bool clockwise = signedArea > 0;
  const int64_t area = std::llabs(signedArea);
  // SDL keeps the third corner's texel times the area in 32 bits.
  constexpr int64_t kIntMax = std::numeric_limits<int32_t>::max();
  if (area > kIntMax || s[2].x * area > kIntMax || s[2].y * area > kIntMax) return false;

  // The bounding box in whole pixels, cut to the picture and the clip.
  const int minX = std::min({d[0].x, d[1].x, d[2].x}), maxX = std::max({d[0].x, d[1].x, d[2].x});
  const int minY = std::min({d[0].y, d[1].y, d[2].y}), maxY = std::max({d[0].y, d[1].y, d[2].y});
  int x0 = minX / kFixed, y0 = minY / kFixed;  // the corners are on whole pixels
  int x1 = x0 + (maxX - minX) / kFixed, y1 = y0 + (maxY - minY) / kFixed;
  x0 = std::max({x0, 0, clip.x});
  y0 = std::max({y0, 0, clip.y});
  x1 = std::min({x1, dst->w, clip.x + clip.w});
  y1 = std::min({y1, dst->h, clip.y + clip.h});
  if (x1 <= x0 || y1 <= y0) return true;

  // Edge functions at the first pixel centre and their steps along x and y.
  const int sign = clockwise ? 1 : -1;
  const int64_t cx = int64_t{x0} * kFixed + kFixed / 2, cy = int64_t{y0} * kFixed + kFixed / 2;
  int64_t row[3] = {sign * Cross(d[1], d[2], cx, cy), sign * Cross(d[2], d[0], cx, cy), sign * Cross(d[0], d[1], cx, cy)};
  const int64_t k = sign * kFixed;
  const int64_t stepX[3] = {k * (d[1].y - d[2].y), k * (d[2].y - d[0].y), k * (d[0].y - d[1].y)};
  const int64_t stepY[3] = {k * (d[2].x - d[1].x), k * (d[0].x - d[2].x), k * (d[1].x - d[0].x)};
  const int64_t bias[3] = {TopLeft(d[1], d[2], clockwise) ? 0 : -1, TopLeft(d[2], d[0], clockwise) ? 0 : -1,
                           TopLeft(d[0], d[1], clockwise) ? 0 : -1};
  // The texel at a pixel with weights w0, w1: (w0 (s0 - s2) + w1 (s1 - s2) + s2 area) / area.
  const int64_t u0 = s[0].x - s[2].x, u1 = s[1].x - s[2].x, v0 = s[0].y - s[2].y, v1 = s[1].y - s[2].y;
  const int64_t uBase = s[2].x * area, vBase = s[2].y * area;
  const int64_t uStep = stepX[0] * u0 + stepX[1] * u1, vStep = stepX[0] * v0 + stepX[1] * v1;

  PixelRule rule{ChannelsOf(src.format), ChannelsOf(dst->format->format),
                 dst->format->Rmask | dst->format->Gmask | dst->format->Bmask, c.r, c.g, c.b, c.a};
  const bool tint = c.r != 255 || c.g != 255 || c.b != 255 || c.a != 255;
  const bool dstAlpha = rule.dc.alpha, argb = IsArgb(rule.sc, rule.dc);
  Run run = !blend && !tint && src.format == dst->format->format ? CopyRun
            : blend ? (tint ? RunFor<true, true>(dstAlpha, argb) : RunFor<true, false>(dstAlpha, argb))
                    : (tint ? RunFor<false, true>(dstAlpha, argb) : RunFor<false, false>(dstAlpha, argb));

  for (int y = y0; y < y1; ++y) {
    // The run of this row's pixels inside all three edges.
    int64_t lo = 0, hi = x1 - x0 - 1;
    for (int e = 0; e < 3 && lo <= hi; ++e) {
      const int64_t w = row[e] + bias[e];
      if (stepX[e] > 0)
        lo = std::max(lo, -FloorDiv(w, stepX[e]));
      else if (stepX[e] < 0)
        hi = std::min(hi, FloorDiv(w, -stepX[e]));
      else if (w < 0)
        hi = -1;
    }
    if (lo <= hi) {
      const int64_t w0 = row[0] + stepX[0] * lo, w1 = row[1] + stepX[1] * lo;
      auto* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(dst->pixels) + static_cast<size_t>(y) * dst->pitch);
      // The next row's pixels are about the same run: asked of memory now, they are there when it is drawn.
      if (y + 1 < y1)
        for (int64_t x = lo; x <= hi + 15; x += 16)
          __builtin_prefetch(reinterpret_cast<const uint8_t*>(out + x0 + std::min(x, hi)) + dst->pitch, 1);
      run(out + x0 + lo, hi - lo + 1, RunningQuotient(w0 * u0 + w1 * u1 + uBase, uStep, area),
          RunningQuotient(w0 * v0 + w1 * v1 + vBase, vStep, area), src.pixels, src.pitch, rule);
    }
    for (int e = 0; e < 3; ++e) row[e] += stepY[e];
  }
  return true;
}

}  // namespace bq
