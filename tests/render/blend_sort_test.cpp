/*
 * Draws small scenes and reads pixels back to check blending, sorting, camera layering, batching
 * and lines. The window is 200 by 200 pixels and the camera shows 2 units of height, so a unit is
 * 100 pixels and the world origin lies at pixel (100, 100). Most tests stack sprites at the origin
 * and look at that one pixel. The draw and batch counts of the last frame show what the picture
 * alone cannot.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/render/line_renderer.h"
#include "platform/render/sorting_layers.h"
#include "tests/render/render_fixture.h"

namespace bq::test {
namespace {

// Compares all four channels, each with its own tolerance. Half blends land on 127.5, which may
// round to 127 or 128, so an exact comparison would depend on the rounding.
bool Near(Rgba a, Rgba b, int tolerance = 2) {
  for (int i = 0; i < 4; ++i)
    if (std::abs(a[i] - b[i]) > tolerance) return false;
  return true;
}

TEST_F(RenderTest, ColourAlphaBlendsOverTheBackground) {
  SpriteRenderer* s = AddSprite("s", Solid(40, 40, Color(0, 0, 0)));
  // Black at half alpha over the white background: 0 * 0.5 + 255 * 0.5 = 127.5 in each colour
  // channel.
  s->color = {1, 1, 1, 0.5f};
  Draw();
  EXPECT_TRUE(Near(At(100, 100), {128, 128, 128, 255})) << At(100, 100)[0];
}

TEST_F(RenderTest, TextureAlphaAndTintCombine) {
  AddSprite("under", Solid(40, 40, Color(0, 0, 1)));
  SpriteRenderer* s = AddSprite("over", Solid(40, 40, Color(1, 1, 1, 0.5f)));
  // White times red gives red at alpha 0.5; over blue this leaves half of each, about (128, 0,
  // 127).
  s->color = {1, 0, 0, 1};  // tint to red, keep the texture's half alpha
  Draw();
  EXPECT_TRUE(Near(At(100, 100), {128, 0, 127, 255})) << At(100, 100)[0] << "," << At(100, 100)[2];
}

TEST_F(RenderTest, FullyTransparentSpriteLeavesThePictureAlone) {
  SpriteRenderer* s = AddSprite("s", Solid(40, 40, Color(1, 0, 0)));
  s->color.a = 0;
  Draw();
  // An alpha of 0 involves no rounding, so the white must be exact.
  EXPECT_EQ(At(100, 100), kWhite);
}

// The sort keys of one sprite, with a colour that tells it apart in the picture.
struct Layered {
  const char* layer;
  int order;
  float z;
  Color color;
};

// One sorting rule: sprites that overlap at the origin and the colour expected on top. The name
// becomes part of the test's name, so it may hold only letters, digits and underscores.
struct SortCase {
  const char* name;
  std::vector<Layered> sprites;  // created in this order
  Rgba top;
};

class SortTest : public RenderTest, public ::testing::WithParamInterface<SortCase> {};

TEST_P(SortTest, TopmostSpriteWins) {
  for (const Layered& l : GetParam().sprites) {
    SpriteRenderer* s = AddSprite(l.layer, Solid(40, 40, l.color), {0, 0, l.z});
    s->sortingLayerName = l.layer;
    s->sortingOrder = l.order;
  }
  Draw();
  EXPECT_EQ(At(100, 100), GetParam().top);
}

const Color R(1, 0, 0), G(0, 1, 0), B(0, 0, 1);

// The cases fix the order of the keys: sorting layer first, then order, then z, then creation. In
// cageLayerOverDefault, order 0 in "Player Cage" beats order 100 in "Default", although the green
// sprite was created later. The camera looks along +z, so the smaller z is the nearer: -1 covers
// 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, SortTest,
    ::testing::Values(
        SortCase{"laterCreatedOnTop", {{"Default", 0, 0, R}, {"Default", 0, 0, G}}, kGreen},
        SortCase{"higherOrderOnTop", {{"Default", 5, 0, R}, {"Default", 2, 0, G}}, kRed},
        SortCase{"negativeOrderBelow", {{"Default", -1, 0, R}, {"Default", 0, 0, B}}, kBlue},
        SortCase{"cageLayerOverDefault", {{"Player Cage", 0, 0, R}, {"Default", 100, 0, G}}, kRed},
        SortCase{"behindLayerUnderDefault", {{"Default", -100, 0, B}, {"Platforms & Blocks Behind", 100, 0, G}}, kBlue},
        SortCase{"nearerZOnTopWhenTied", {{"Default", 0, -1, R}, {"Default", 0, 1, G}}, kRed},
        SortCase{"orderBeatsZ", {{"Default", 1, 5, R}, {"Default", 0, -5, G}}, kRed}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RenderTest, UnknownSortingLayerWarnsOnceAndDrawsAsDefault) {
  LogCapture log;
  EXPECT_EQ(sorting_layers::Rank("No Such Layer"), sorting_layers::Rank("Default"));
  EXPECT_EQ(sorting_layers::Rank("No Such Layer"), sorting_layers::Rank("Default"));
  // Two lookups, one message: sprites are sorted again and again, and a warning each time would
  // flood the log.
  EXPECT_EQ(log.Count("No Such Layer"), 1);
  EXPECT_LT(sorting_layers::Rank("Platforms & Blocks Behind"), sorting_layers::Rank("Default"));
  EXPECT_LT(sorting_layers::Rank("Default"), sorting_layers::Rank("Player Cage"));
}

TEST_F(RenderTest, InterfaceCameraDrawsOnlyItsLayerOverTheGameplayCamera) {
  // The interface layer is left out, or this camera could draw the button too and the draw count
  // would no longer be 2.
  camera->cullingMask = static_cast<int>(layers::Mask(layers::Gameplay) | layers::Mask(layers::Default));
  Entity* uiCam = engine.CreateEntity("UI Camera");
  uiCam->layer = layers::UI;
  auto* ui = uiCam->AddComponent<Camera>();
  // The higher depth makes this camera draw after the gameplay camera.
  ui->depth = 1;
  ui->orthographicSize = 1;
  ui->cullingMask = static_cast<int>(layers::Mask(layers::UI));
  // Clearing only depth keeps the colours the gameplay camera has already drawn.
  ui->clearFlags = CameraClearFlags::Depth;
  uiCam->SetPosition({10, 0, -10});  // the interface lives away from the level

  SpriteRenderer* game = AddSprite("game", Solid(100, 100, Color(1, 0, 0)));
  game->entity().layer = layers::Gameplay;
  game->sortingOrder = 1000;  // order does not lift it above a later camera
  SpriteRenderer* button = AddSprite("button", Solid(20, 20, Color(0, 0, 1)), {10, 0, 0});
  button->entity().layer = layers::UI;
  Draw();
  EXPECT_EQ(At(100, 100), kBlue);
  // The button covers pixels 90 to 110 and the game sprite 50 to 150, so 130 shows the game and
  // 170 neither.
  EXPECT_EQ(At(130, 100), kRed);
  EXPECT_EQ(At(170, 100), kWhite);
  EXPECT_EQ(render->lastDrawCount(), 2);
}

TEST_F(RenderTest, SameTextureSpritesShareOneBatch) {
  // Created once and shared: a batch can only take in sprites that use the same texture.
  auto tex = Solid(4, 4, Color(0, 1, 0));
  for (int i = 0; i < 10; ++i) AddSprite("s", tex, {-0.9f + 0.2f * i, 0, 0});
  Draw();
  EXPECT_EQ(render->lastDrawCount(), 10);
  EXPECT_EQ(render->lastBatchCount(), 1);
}

TEST_F(RenderTest, LineRendererDrawsABandBetweenItsPoints) {
  Entity* e = engine.CreateEntity("laser");
  auto* line = e->AddComponent<LineRenderer>();
  line->SetPosition(0, {-0.5f, 0.5f, 0});
  line->SetPosition(1, {0.5f, 0.5f, 0});
  // The band runs from x = 50 to 150 in pixels and, being 0.1 units or 10 pixels wide, from y =
  // 145 to 155. The points checked below lie just inside and just outside these edges.
  line->startWidth = line->endWidth = 0.1f;
  line->startColor = line->endColor = Color(1, 0, 0);
  Draw();
  EXPECT_EQ(At(100, 150), kRed);
  EXPECT_EQ(At(55, 147), kRed);
  EXPECT_EQ(At(100, 157), kWhite);
  EXPECT_EQ(At(45, 150), kWhite);
  EXPECT_EQ(At(100, 100), kWhite);
}

TEST_F(RenderTest, LineInLocalSpaceFollowsItsEntity) {
  Entity* e = engine.CreateEntity("guide");
  e->SetPosition({0, -0.5f, 0});
  auto* line = e->AddComponent<LineRenderer>();
  // The points are now relative to the entity, so the line lies at y = -0.5, which is pixel row
  // 50.
  line->useWorldSpace = false;
  line->SetPosition(0, {-0.2f, 0, 0});
  line->SetPosition(1, {0.2f, 0, 0});
  line->startColor = line->endColor = Color(0, 0, 1);
  Draw();
  EXPECT_EQ(At(100, 50), kBlue);
  EXPECT_EQ(At(100, 150), kWhite);
}

}  // namespace
}  // namespace bq::test
