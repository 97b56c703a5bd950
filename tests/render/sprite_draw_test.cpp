/*
 * Draws one or two coloured sprites at most and reads single pixels back to check where position,
 * rotation, scale, flips and the camera put them. Each test sets up its sprite, calls Draw() and
 * then looks with At(), which reads the copy Draw() made, so a change to the scene shows only
 * after another Draw(). Coordinates count from the bottom left of the 200 x 200 surface, and the
 * world origin falls on (100, 100) at 100 pixels per unit. Sample points stay a few pixels off the
 * edges so that rounding there does not matter.
 */
#include <gtest/gtest.h>

#include "tests/render/render_fixture.h"

namespace bq::test {
namespace {

// 40 x 20 pixels: left half red, right half blue; 0.4 x 0.2 world units.
std::shared_ptr<Texture> Halves() {
  return RenderTest::Paint(40, 20, [](int x, int) { return x < 20 ? Color(1, 0, 0) : Color(0, 0, 1); });
}

TEST_F(RenderTest, SpriteLandsAtItsWorldPositionAndSize) {
  AddSprite("s", Solid(40, 20, Color(1, 0, 0)), {0.5f, 0.25f, 0});
  Draw();
  // Centre (0.5, 0.25) is screen (150, 125); it spans 40 x 20 pixels.
  EXPECT_EQ(At(150, 125), kRed);
  // The sprite covers x 130 to 170 and y 115 to 135. This point and the next lie just inside
  // opposite corners, and the white ones lie three pixels outside each side.
  EXPECT_EQ(At(131, 116), kRed);
  EXPECT_EQ(At(168, 133), kRed);
  EXPECT_EQ(At(127, 125), kWhite);
  EXPECT_EQ(At(173, 125), kWhite);
  EXPECT_EQ(At(150, 138), kWhite);
  EXPECT_EQ(At(150, 112), kWhite);
}

TEST_F(RenderTest, SpriteTurnedNinetyDegreesStandsUpright) {
  SpriteRenderer* s = AddSprite("s", Halves());
  s->entity().SetLocalEulerAngles({0, 0, 90});
  Draw();
  // A quarter turn anticlockwise: the red left half goes below the centre,
  // and the sprite is 20 wide and 40 tall.
  EXPECT_EQ(At(100, 85), kRed);
  EXPECT_EQ(At(100, 115), kBlue);
  // x = 115 would be inside the unturned sprite (80 to 120) but is outside the turned one (90 to
  // 110).
  EXPECT_EQ(At(115, 100), kWhite);
  EXPECT_EQ(At(85, 100), kWhite);
  EXPECT_EQ(At(100, 123), kWhite);
}

// Each sample lies 10 pixels from the centre, in the middle of its half. -90 must look like 270
// and 450 like 90, so angles outside one turn are covered too.
TEST_F(RenderTest, QuarterTurnsPutTheRedHalfWhereTheTurnTakesIt) {
  struct Case {
    float degrees;
    int redX, redY, blueX, blueY;
  };
  const Case cases[] = {{0, 90, 100, 110, 100},    {90, 100, 90, 100, 110}, {180, 110, 100, 90, 100},
                        {270, 100, 110, 100, 90}, {-90, 100, 110, 100, 90}, {450, 100, 90, 100, 110}};
  SpriteRenderer* s = AddSprite("s", Halves());
  for (const Case& c : cases) {
    // Sets the angle outright, so reusing the sprite does not add one case's turn to the next.
    s->entity().SetLocalEulerAngles({0, 0, c.degrees});
    Draw();
    EXPECT_EQ(At(c.redX, c.redY), kRed) << c.degrees;
    EXPECT_EQ(At(c.blueX, c.blueY), kBlue) << c.degrees;
  }
}

TEST_F(RenderTest, ChildSpriteFollowsParentRotationAndScale) {
  Entity* parent = engine.CreateEntity("parent");
  parent->SetLocalEulerAngles({0, 0, 90});
  parent->SetLocalScale({2, 2, 1});
  SpriteRenderer* s = AddSprite("child", Solid(10, 10, Color(0, 1, 0)));
  s->entity().SetParent(parent, false);
  // The scale makes 0.25 into 0.5 and the turn moves it from the x axis to the y axis, which is
  // screen (100, 150).
  s->entity().SetLocalPosition({0.25f, 0, 0});  // world (0, 0.5) after the turn and scale
  Draw();
  EXPECT_EQ(At(100, 150), kGreen);
  EXPECT_EQ(At(100, 141), kGreen);  // 20 px tall from the scale of 2
  EXPECT_EQ(At(100, 137), kWhite);
  // The child would be here if the parent's scale reached it but its rotation did not.
  EXPECT_EQ(At(150, 100), kWhite);
}

// One way of mirroring a sprite, by scale, rotation or flip flags, with the outcome expected from
// it.
struct MirrorCase {
  const char* name;
  Vec3 scale;
  Vec3 euler;
  bool flipX, flipY;
  bool mirroredX;  // red shows on the right
};

// Joins the drawing fixture with gtest's parameters, so each case gets its own engine and window.
class MirrorTest : public RenderTest, public ::testing::WithParamInterface<MirrorCase> {};

TEST_P(MirrorTest, MirroredSpriteSwapsItsHalves) {
  const MirrorCase& c = GetParam();
  SpriteRenderer* s = AddSprite("s", Halves());
  s->entity().SetLocalScale(c.scale);
  s->entity().SetLocalEulerAngles(c.euler);
  s->flipX = c.flipX;
  s->flipY = c.flipY;
  Draw();
  // The two points lie on either side of the centre, so a mirrored sprite swaps their colours.
  EXPECT_EQ(At(90, 100), c.mirroredX ? kBlue : kRed) << c.name;
  EXPECT_EQ(At(110, 100), c.mirroredX ? kRed : kBlue) << c.name;
}

// Two mirrorings in x cancel out, as in flipXAndNegativeScale, and one in y leaves left and right
// alone. The half turn about y shows the sprite from behind, and it must still be drawn. The names
// become part of the test names, where gtest accepts letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, MirrorTest,
                         ::testing::Values(MirrorCase{"plain", {1, 1, 1}, {}, false, false, false},
                                           MirrorCase{"negativeScaleX", {-1, 1, 1}, {}, false, false, true},
                                           MirrorCase{"halfTurnAboutY", {1, 1, 1}, {0, 180, 0}, false, false, true},
                                           MirrorCase{"flipX", {1, 1, 1}, {}, true, false, true},
                                           MirrorCase{"flipXAndNegativeScale", {-1, 1, 1}, {}, true, false, false},
                                           MirrorCase{"flipYOnly", {1, 1, 1}, {}, false, true, false},
                                           MirrorCase{"negativeBoth", {-1, -1, 1}, {}, false, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RenderTest, FlipYMirrorsTopAndBottom) {
  auto tex = Paint(20, 40, [](int, int y) { return y < 20 ? Color(1, 0, 0) : Color(0, 0, 1); });
  SpriteRenderer* s = AddSprite("s", tex);
  Draw();
  EXPECT_EQ(At(100, 90), kRed);
  EXPECT_EQ(At(100, 110), kBlue);
  // Changed after a first frame, so the flip must also reach a sprite that has already been drawn.
  s->flipY = true;
  Draw();
  EXPECT_EQ(At(100, 90), kBlue);
  EXPECT_EQ(At(100, 110), kRed);
}

TEST_F(RenderTest, DisabledOrInactiveSpritesAreNotDrawn) {
  SpriteRenderer* s = AddSprite("s", Solid(40, 40, Color(1, 0, 0)));
  s->SetEnabled(false);
  Draw();
  EXPECT_EQ(At(100, 100), kWhite);
  s->SetEnabled(true);
  // The renderer is enabled again by now, so it is the inactive entity alone that hides the
  // sprite.
  s->entity().SetActive(false);
  Draw();
  EXPECT_EQ(At(100, 100), kWhite);
  s->entity().SetActive(true);
  Draw();
  // Shows that the sprite does draw once both switches are on; otherwise the white results would
  // prove little.
  EXPECT_EQ(At(100, 100), kRed);
}

TEST_F(RenderTest, CameraPositionAndSizeMoveThePicture) {
  AddSprite("s", Solid(20, 20, Color(1, 0, 0)), {0.5f, 0, 0});
  camera->entity().SetLocalPosition({0.5f, 0, -10});  // a shake moves the local position
  // The size is half the visible height: 200 / (2 * 0.5) = 200 pixels per unit. The sprite is 0.2
  // units wide, so it covers x 80 to 120, with 118 inside and 122 outside.
  camera->orthographicSize = 0.5f;                    // 200 px per unit
  Draw();
  EXPECT_EQ(At(100, 100), kRed);
  EXPECT_EQ(At(118, 100), kRed);
  EXPECT_EQ(At(122, 100), kWhite);
}

}  // namespace
}  // namespace bq::test
