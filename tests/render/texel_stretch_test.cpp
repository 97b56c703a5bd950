#include "platform/render/texel_stretch.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "tests/render/noise.h"

namespace bq::test {
namespace {

SDL_Surface* Noise(int w, int h, uint32_t format, Lcg& rng) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch)[x] = rng.Next() | 0xFF000000u;
  return s;
}

// Any window of a stretch, on any number of threads, is that part of SDL's own stretch, byte for byte.
TEST(TexelStretchTest, AWindowOfTheStretchIsThatPartOfSdlsStretch) {
  Lcg rng{99};
  for (int i = 0; i < 200; ++i) {
    const int sw = rng.In(2, 70), sh = rng.In(2, 70), dw = rng.In(1, 700), dh = rng.In(1, 500);
    SDL_Surface* src = Noise(sw, sh, SDL_PIXELFORMAT_ARGB8888, rng);
    SDL_Surface* bySdl = SDL_CreateRGBSurfaceWithFormat(0, dw, dh, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_EQ(SDL_SoftStretchLinear(src, nullptr, bySdl, nullptr), 0);
    const int left = rng.In(0, dw - 1), top = rng.In(0, dh - 1), cols = rng.In(1, dw - left), rows = rng.In(1, dh - top);
    std::vector<uint32_t> ours(static_cast<size_t>(cols) * rows);
    StretchWindow(static_cast<uint8_t*>(src->pixels), src->pitch, sw, sh, dw, dh, left, top, cols, rows,
                  reinterpret_cast<uint8_t*>(ours.data()), cols * 4);
    for (int y = 0; y < rows; ++y)
      ASSERT_EQ(std::memcmp(static_cast<uint8_t*>(bySdl->pixels) + (top + y) * bySdl->pitch + left * 4,
                            ours.data() + static_cast<size_t>(y) * cols, cols * 4),
                0)
          << sw << "x" << sh << " to " << dw << "x" << dh << ", window row " << y;
    SDL_FreeSurface(bySdl);
    SDL_FreeSurface(src);
  }
}

// Opaque upright quads, scaled, within the picture, past its edges and
// larger than it, drawn by SDL's software renderer and by our stretch: the
// same colours (the fourth byte of a picture without alpha is not shown).
TEST(TexelStretchTest, AnOpaqueQuadGetsTheColoursSdlsRendererGivesIt) {
  constexpr int kW = 160, kH = 120, kTexW = 37, kTexH = 29;
  struct Quad {
    float x0, y0, x1, y1, u0, v0, u1, v1;
  };
  const Quad quads[] = {
      {10, 12, 90, 70, 0, 0, 1, 1},         // within the picture
      {20, 30, 40, 45, 0, 0, 1, 1},         // smaller than its texels
      {-25, 8, 70, 100, 0, 0, 1, 1},        // past the left edge
      {100, -13, 190, 60, 0.2f, 0, 1, 0.7f},  // past the top and the right, part of the texels
      {-300, -260, 480, 390, 0.1f, 0.15f, 0.9f, 0.8f},  // a zoom: far larger than the picture
      {0, 0, 160, 120, 0, 0, 1, 1},         // the whole picture
      {30, 20, 31, 90, 0, 0, 1, 1},         // one pixel wide
      // Within the picture across the clip's edges, at uneven scales.
      {3, 2, 150, 117, 0.05f, 0.1f, 0.95f, 0.9f},
      {1, 1, 159, 119, 0, 0, 1, 1},
      {5, 90, 120, 119, 0.3f, 0.2f, 0.8f, 1},
      {2, 3, 158, 31, 0, 0.5f, 1, 0.6f},
  };
  const SDL_Rect clips[] = {{0, 0, kW, kH}, {7, 5, 130, 100}, {11, 9, 97, 83}, {13, 17, 131, 89}};
  Lcg rng{5};
  for (const SDL_Rect& clip : clips)
    for (const Quad& q : quads) {
      SCOPED_TRACE(testing::Message() << "quad " << q.x0 << "," << q.y0 << " " << q.x1 << "," << q.y1 << " clip "
                                      << clip.x << "," << clip.y);
      SDL_Surface* bySdl = Noise(kW, kH, SDL_PIXELFORMAT_RGB888, rng);
      SDL_Surface* ours = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGB888);
      std::memcpy(ours->pixels, bySdl->pixels, static_cast<size_t>(bySdl->pitch) * kH);
      SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(bySdl);
      SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, kTexW, kTexH);
      ASSERT_TRUE(renderer && texture);
      SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
      SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
      SDL_RenderSetClipRect(renderer, &clip);
      void* texels = nullptr;
      TexelSource src;
      src.width = kTexW, src.height = kTexH, src.format = SDL_PIXELFORMAT_ARGB8888;
      ASSERT_EQ(SDL_LockTexture(texture, nullptr, &texels, &src.pitch), 0);
      SDL_Surface* noise = Noise(kTexW, kTexH, SDL_PIXELFORMAT_ARGB8888, rng);
      for (int y = 0; y < kTexH; ++y)
        std::memcpy(static_cast<uint8_t*>(texels) + y * src.pitch, static_cast<uint8_t*>(noise->pixels) + y * noise->pitch,
                    kTexW * 4);
      SDL_FreeSurface(noise);
      src.pixels = static_cast<const uint8_t*>(texels);
      SDL_UnlockTexture(texture);
      // Corners bottom-left, bottom-right, top-right, top-left in the game's order, y down.
      const float xy[8] = {q.x0, q.y1, q.x1, q.y1, q.x1, q.y0, q.x0, q.y0};
      const float uv[8] = {q.u0, q.v1, q.u1, q.v1, q.u1, q.v0, q.u0, q.v0};
      const SDL_Color white[4] = {{255, 255, 255, 255}, {255, 255, 255, 255}, {255, 255, 255, 255}, {255, 255, 255, 255}};
      const int order[6] = {3, 0, 1, 3, 1, 2};
      ASSERT_EQ(SDL_RenderGeometryRaw(renderer, texture, xy, 8, white, 4, uv, 8, 4, order, 6, 4), 0);
      SDL_RenderFlush(renderer);
      const float a[2] = {q.x0, q.y0}, b[2] = {q.x1, q.y1}, uvA[2] = {q.u0, q.v0}, uvB[2] = {q.u1, q.v1};
      ASSERT_TRUE(StretchOpaqueQuad(src, ours, clip, a, b, uvA, uvB));
      for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
          auto at = [x, y](SDL_Surface* p) {
            return *reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(p->pixels) + y * p->pitch + x * 4) & 0xFFFFFFu;
          };
          ASSERT_EQ(at(ours), at(bySdl)) << "pixel " << x << "," << y;
        }
      SDL_DestroyTexture(texture);
      SDL_DestroyRenderer(renderer);
      SDL_FreeSurface(ours);
      SDL_FreeSurface(bySdl);
    }
}

}  // namespace
}  // namespace bq::test
