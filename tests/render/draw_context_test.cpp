#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/draw_context.h"
#include "tests/render/render_fixture.h"

namespace bq::test {
namespace {

// A renderable of another module: draws its own triangles through the context.
struct TriangleFan : Renderable {
  std::shared_ptr<Texture> texture;
  std::vector<DrawVertex> vertices;
  std::vector<int> indices;
  int draws = 0;
  void Draw(DrawContext& ctx, const Camera&) override {
    ++draws;
    std::vector<DrawVertex> world = vertices;
    Mat4 m = DrawMatrix();
    for (auto& v : world) v.position = m.MultiplyPoint(v.position);
    ctx.DrawTriangles(texture.get(), world, indices);
  }
};

TEST_F(RenderTest, RenderablesOfOtherModulesDrawTrianglesWithVertexColours) {
  auto* fan = engine.CreateEntity("fan")->AddComponent<TriangleFan>();
  fan->vertices = {{{-0.5f, -0.5f, 0}, {}, Color(1, 0, 0)},
                   {{0.5f, -0.5f, 0}, {}, Color(1, 0, 0)},
                   {{0.5f, 0.5f, 0}, {}, Color(0, 0, 1)},
                   {{-0.5f, 0.5f, 0}, {}, Color(0, 0, 1)}};
  fan->indices = {0, 1, 2, 0, 2, 3};
  Draw();
  EXPECT_EQ(fan->draws, 1);
  Rgba low = At(100, 55), high = At(100, 145);
  EXPECT_GT(low[0], 200);
  EXPECT_LT(low[2], 60);
  EXPECT_GT(high[2], 200);
  EXPECT_LT(high[0], 60);
  EXPECT_EQ(At(100, 160), kWhite);
}

TEST_F(RenderTest, IndicesOutsideTheVerticesAreSkipped) {
  auto* fan = engine.CreateEntity("fan")->AddComponent<TriangleFan>();
  fan->texture = Solid(2, 2, Color(0, 1, 0));
  fan->vertices = {{{-0.5f, -0.5f, 0}, {0, 0}}, {{0.5f, -0.5f, 0}, {1, 0}}, {{0.5f, 0.5f, 0}, {1, 1}}};
  fan->indices = {0, 1, 7, -1, 0, 1, 0, 1, 2, 2};  // two bad triangles, one good, a stray index
  Draw();
  EXPECT_EQ(At(130, 70), kGreen);
  EXPECT_EQ(At(70, 130), kWhite);
}

TEST_F(RenderTest, ASpriteAtItsOwnSizeShowsEveryTexelInPlace) {
  // Opaque texels that differ from their neighbours: a shift, a seam or a
  // blend along a triangle's diagonal shows as a wrong pixel.
  auto noise = Paint(40, 36, [](int x, int y) {
    return Color(((x * 37 + y * 11) % 256) / 255.f, ((x * 5 + y * 71) % 256) / 255.f, ((x * y + 3) % 256) / 255.f);
  });
  AddSprite("s", noise);  // 0.4 x 0.36 units at 100 pixels a unit, centred
  Draw();
  int wrong = 0;
  for (int y = 0; y < 36; ++y)
    for (int x = 0; x < 40; ++x) {
      Color c = noise->GetPixel(x, y);
      Rgba want{static_cast<int>(std::lround(c.r * 255)), static_cast<int>(std::lround(c.g * 255)),
                static_cast<int>(std::lround(c.b * 255)), 255};
      wrong += At(80 + x, 82 + y) != want;
    }
  EXPECT_EQ(wrong, 0);
  EXPECT_EQ(At(79, 100), kWhite);
  EXPECT_EQ(At(120, 100), kWhite);
}

TEST_F(RenderTest, AlternatingTexturesKeepTheirOrder) {
  auto red = Solid(40, 40, Color(1, 0, 0)), blue = Solid(40, 40, Color(0, 0, 1));
  for (int i = 0; i < 6; ++i) AddSprite("s", i % 2 ? blue : red, {-0.5f + 0.1f * i, 0, 0})->sortingOrder = i;
  Draw();
  EXPECT_EQ(render->lastBatchCount(), 6);
  EXPECT_EQ(At(100 - 50 - 19, 100), kRed);  // left edge of the first
  EXPECT_EQ(At(100 + 19, 100), kBlue);      // the last one, on top
}

}  // namespace
}  // namespace bq::test
