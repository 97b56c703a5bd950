/*
 * Holds our triangle blitter to the exact output of SDL's software renderer. The first test draws
 * the same random triangles both ways, from the same texels into two surfaces that start out
 * equal, and compares them after each triangle. The second asks for draws and formats the blitter
 * has to turn down, so that the caller can leave them to SDL. The random numbers start from a
 * fixed seed, so a failing triangle comes back on the next run.
 */
#include "platform/render/texel_triangle.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tests/render/noise.h"

namespace bq::test {
namespace {

// Fills w x h pixels of four bytes, stepping by pitch from row to row. Every pixel takes one
// number from rng, so adding or reordering calls changes all pictures and triangles that follow.
void FillNoise(void* pixels, int pitch, int w, int h, Lcg& rng, bool alphaSpread) {
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) + static_cast<size_t>(y) * pitch);
    for (int x = 0; x < w; ++x) {
      uint32_t p = rng.Next();
      if (alphaSpread) {  // fully clear, fully opaque and between, in every byte that may be alpha
        // A plain random byte would be 0 or 255 only about once in 128 pixels; this way each of
        // the two ends gets about a third.
        const uint32_t pick = (p >> 3) % 3;
        const uint32_t a = pick == 0 ? 0u : pick == 1 ? 255u : (p >> 11) & 255u;
        // ARGB8888 and ABGR8888 both keep alpha in the top byte, so one mask serves both source
        // formats.
        p = (p & 0x00FFFFFFu) | a << 24;
      }
      row[x] = p;
    }
  }
}

// Many triangles, each drawn both by SDL's software renderer and by our
// blitter into two copies of one noisy picture, with every colour, blend
// mode and format the game draws with: the pictures stay byte for byte
// the same. Corners go beyond the picture and the clip on every side.
TEST(TexelTriangleTest, DrawsEveryPixelAsSdlsSoftwareRendererDoes) {
  constexpr int kW = 97, kH = 83, kTexW = 23, kTexH = 17;
  // Covers columns 5 to 84 and rows 4 to 73, which leaves a border on all four sides where a pixel
  // drawn outside the clip would show.
  const SDL_Rect clip{5, 4, 80, 70};
  const uint32_t targets[] = {SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ARGB8888};
  const uint32_t sources[] = {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_ABGR8888};
  const SDL_Color colours[] = {{255, 255, 255, 255}, {200, 120, 40, 255}, {255, 255, 255, 100}, {90, 200, 255, 170}};
  Lcg rng{12345};
  for (uint32_t target : targets)
    for (uint32_t source : sources)
      for (SDL_BlendMode blend : {SDL_BLENDMODE_BLEND, SDL_BLENDMODE_NONE})
        for (SDL_Color c : colours) {
          const std::string what = std::string(SDL_GetPixelFormatName(source)) + " into " +
                                   SDL_GetPixelFormatName(target) + (blend ? " blended" : " copied") + ", colour " +
                                   std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
                                   std::to_string(c.a);
          SCOPED_TRACE(what);
          SDL_Surface* bySdl = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, target);
          SDL_Surface* ours = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, target);
          ASSERT_TRUE(bySdl && ours);
          FillNoise(bySdl->pixels, bySdl->pitch, kW, kH, rng, false);
          // Both surfaces have the same size and format and so the same pitch, which this copy in
          // one piece and the memcmp below rely on.
          std::memcpy(ours->pixels, bySdl->pixels, static_cast<size_t>(bySdl->pitch) * kH);
          SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(bySdl);
          SDL_Texture* texture = SDL_CreateTexture(renderer, source, SDL_TEXTUREACCESS_STREAMING, kTexW, kTexH);
          ASSERT_TRUE(renderer && texture);
          SDL_SetTextureBlendMode(texture, blend);
          SDL_RenderSetClipRect(renderer, &clip);
          void* texels = nullptr;
          TexelSource src;
          src.width = kTexW, src.height = kTexH, src.format = source;
          ASSERT_EQ(SDL_LockTexture(texture, nullptr, &texels, &src.pitch), 0);
          FillNoise(texels, src.pitch, kTexW, kTexH, rng, true);
          // The pointer is used long after the unlock, as the software renderer keeps a streaming
          // texture in ordinary memory. The texture must therefore live until the last blit.
          src.pixels = static_cast<const uint8_t*>(texels);
          SDL_UnlockTexture(texture);
          // The surfaces are not reset between triangles, so later ones also blend over earlier
          // ones.
          for (int i = 0; i < 60; ++i) {
            float xy[6], uv[6];
            SDL_Point d[3], s[3];
            for (int k = 0; k < 3; ++k) {
              xy[k * 2] = static_cast<float>(rng.In(-20, kW + 20));
              xy[k * 2 + 1] = static_cast<float>(rng.In(-20, kH + 20));
              uv[k * 2] = rng.Unit(), uv[k * 2 + 1] = rng.Unit();
              // The corners are whole numbers already, so the cast loses nothing.
              d[k] = {static_cast<int>(xy[k * 2]), static_cast<int>(xy[k * 2 + 1])};
              // Truncates to a texel: 0.5 * 23 = 11.5 gives 11, and 1.0 gives 23, one past the
              // last column.
              s[k] = {static_cast<int>(uv[k * 2] * kTexW), static_cast<int>(uv[k * 2 + 1] * kTexH)};
            }
            // Texels all on the far edge are beyond the texture (SDL reads past it): none such here.
            if ((s[0].x == kTexW && s[1].x == kTexW && s[2].x == kTexW) ||
                (s[0].y == kTexH && s[1].y == kTexH && s[2].y == kTexH))
              continue;
            const SDL_Color three[3] = {c, c, c};
            ASSERT_EQ(SDL_RenderGeometryRaw(renderer, texture, xy, 2 * sizeof(float), three, sizeof(SDL_Color), uv,
                                            2 * sizeof(float), 3, nullptr, 0, 0),
                      0);
            // SDL queues its draws; without the flush the triangle might not be in bySdl yet when
            // the pictures are compared.
            SDL_RenderFlush(renderer);
            ASSERT_TRUE(BlitTexelTriangle(src, ours, clip, d, s, c, blend == SDL_BLENDMODE_BLEND));
            // The quick check for equal pictures; the walk over the pixels below runs only to name
            // the first one that differs.
            if (std::memcmp(ours->pixels, bySdl->pixels, static_cast<size_t>(ours->pitch) * kH) == 0) continue;
            for (int y = 0; y < kH; ++y)
              for (int x = 0; x < kW; ++x) {
                const auto at = [x, y](SDL_Surface* p) {
                  return *reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(p->pixels) + y * p->pitch + x * 4);
                };
                ASSERT_EQ(at(ours), at(bySdl)) << "triangle " << i << " (" << d[0].x << "," << d[0].y << ") ("
                                               << d[1].x << "," << d[1].y << ") (" << d[2].x << "," << d[2].y
                                               << "), pixel " << x << "," << y;
              }
          }
          // The renderer draws into bySdl but does not own it, so the surface is freed separately
          // and after the renderer.
          SDL_DestroyTexture(texture);
          SDL_DestroyRenderer(renderer);
          SDL_FreeSurface(ours);
          SDL_FreeSurface(bySdl);
        }
}

TEST(TexelTriangleTest, LeavesToSdlWhatItCannotDrawTheSame) {
  SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGB888);
  SDL_Surface* narrow = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 16, SDL_PIXELFORMAT_RGB565);
  ASSERT_TRUE(dst && narrow);
  EXPECT_TRUE(CanBlitTexels(SDL_PIXELFORMAT_ARGB8888, dst));
  EXPECT_FALSE(CanBlitTexels(SDL_PIXELFORMAT_RGB888, dst));  // the texels need alpha
  EXPECT_FALSE(CanBlitTexels(SDL_PIXELFORMAT_ARGB8888, narrow));
  // Has alpha and four bytes a pixel, but ten bits for each colour, so checking the pixel size
  // alone would let it through.
  EXPECT_FALSE(CanBlitTexels(SDL_PIXELFORMAT_ARGB2101010, dst));
  uint32_t texels[4] = {};
  const TexelSource src{reinterpret_cast<const uint8_t*>(texels), 8, 2, 2, SDL_PIXELFORMAT_ARGB8888};
  const SDL_Rect clip{0, 0, 8, 8};
  const SDL_Point d[3] = {{0, 0}, {8, 0}, {0, 8}};
  const SDL_Point beyond[3] = {{0, 0}, {3, 0}, {0, 2}};  // a texel column past the texture
  EXPECT_FALSE(BlitTexelTriangle(src, dst, clip, d, beyond, {255, 255, 255, 255}, true));
  // 60000 * 60000 is 3,600,000,000, above the 2,147,483,647 a signed 32-bit number holds.
  const SDL_Point huge[3] = {{0, 0}, {60000, 0}, {0, 60000}};  // SDL's 32-bit sums would overflow
  // These corners reach the far edge of the 2 x 2 texture but not past it, which leaves the size
  // of the triangle as the reason for the refusal.
  const SDL_Point corner[3] = {{0, 0}, {2, 0}, {2, 2}};
  EXPECT_FALSE(BlitTexelTriangle(src, dst, clip, huge, corner, {255, 255, 255, 255}, true));
  SDL_FreeSurface(narrow);
  SDL_FreeSurface(dst);
}

}  // namespace
}  // namespace bq::test
