// A software texture made while a block is armed keeps its pixels in that
// block (memory whose pages a worker already touched), and only a texture
// of the block's size takes it.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "platform/render/surface_memory.h"

namespace bq::test {
namespace {

TEST(SurfaceMemory, ASoftwareTextureOfTheBlocksSizeKeepsItsPixelsInTheBlock) {
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
  ASSERT_NE(renderer, nullptr);
  struct Case {
    int w, h;
    size_t blockFor;
    bool taken;
  };
  for (const Case& c : {Case{300, 200, 300 * 200 * 4, true}, Case{300, 200, 100 * 100 * 4, false},
                        Case{300, 201, 300 * 200 * 4, false}, Case{1, 1, 4, true}}) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " with a block for " << c.blockFor << " bytes");
    SurfaceBlock block = SurfaceBlock::ForPixels(c.blockFor);
    ASSERT_TRUE(block);
    const char* start = static_cast<const char*>(block.data());
    SDL_Texture* texture = nullptr;
    bool taken = false;
    {
      ArmedSurfaceBlock armed(std::move(block));
      texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, c.w, c.h);
      taken = armed.taken();
    }
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(taken, c.taken);
    void* pixels = nullptr;
    int pitch = 0;
    ASSERT_EQ(SDL_LockTexture(texture, nullptr, &pixels, &pitch), 0);
    const char* first = static_cast<const char*>(pixels);
    const size_t bytes = static_cast<size_t>(pitch) * c.h;
    if (c.taken) {
      EXPECT_GE(first, start);
      EXPECT_LE(first + bytes, start + c.blockFor + 256);
    }
    EXPECT_EQ(static_cast<size_t>(std::count(first, first + bytes, 0)), bytes);  // clear, as SDL makes its own
    std::memset(pixels, 0x7f, bytes);  // every byte SDL may write is the texture's
    SDL_UnlockTexture(texture);
    SDL_DestroyTexture(texture);  // the block goes back in the background
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(target);
}

}  // namespace
}  // namespace bq::test
