// The piece templates under Prefabs/Pieces load cleanly from the real assets
// and behave as their README says.
#include "pieces/platform_mover.h"
#include "pieces/portal.h"
#include "pieces/wind_bot.h"
#include "platform/engine/log.h"
#include "platform/physics/area_effector2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/anim/skeleton_animation.h"
#include "platform/render/sprite_renderer.h"
#include "tests/pieces2/pieces2_fixture.h"

namespace {

class TemplatesTest : public bq::test::PiecesTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(TemplatesTest, LoadsAndRunsWithoutAWord) {
  // The capture starts before the spawn, so messages logged while the template loads count as well
  // as those from the half second of running.
  bq::LogCapture log;
  std::string json = std::string(R"({"name":"Level","children":[{"template":"Prefabs/Pieces/)") + GetParam() + R"("}]})";
  bq::Entity* level = Spawn(json.c_str());
  ASSERT_NE(level, nullptr);
  // A template that failed to load could leave an empty level that runs quietly, so the child
  // count proves that something was created.
  ASSERT_GE(level->childCount(), 1);
  Run(0.5);
  // Anything logged at a level other than Info fails the test, warnings included.
  for (auto& line : log.Lines())
    EXPECT_EQ(line.level, bq::LogLevel::Info) << line.text;
}

INSTANTIATE_TEST_SUITE_P(Pieces, TemplatesTest,
                         ::testing::Values("Portal", "PortalEntry", "PortalExit", "Platform", "WindBot", "LaserEnd"));

class PieceTemplateTest : public bq::test::PiecesTest {};

TEST_F(PieceTemplateTest, ThePortalPairKeepsItsExitBesideItInTheLevelGroup) {
  bq::Entity* level = Spawn(R"({"name":"Level","children":[{"template":"Prefabs/Pieces/Portal","position":[1,0]}]})");
  Frame();
  bq::Entity* exit = level->Find("PortalExit");
  // The template holds both ends of the portal. The exit is looked up from the level, so it is
  // found only once it has become the portal's sibling.
  ASSERT_NE(exit, nullptr) << "the exit joins the portal's group";
  EXPECT_EQ(level->Find("Portal")->GetComponent<Portal>()->portalLink.get(), exit);
  // The portal stands at x = 1 and its exit 0.6 to the right. Changing parents must keep the world
  // position, which gives 1.6.
  EXPECT_NEAR(exit->position().x, 1.6f, 1e-5);
}

TEST_F(PieceTemplateTest, ThePortalHidesItsAuthoringSpritesButShowsItsSwirls) {
  bq::Entity* level = Spawn(R"({"name":"Level","children":[
    {"template":"Prefabs/Pieces/PortalEntry","position":[1,0],"components":[{"type":"Portal","portalLink":"#out"}]},
    {"template":"Prefabs/Pieces/PortalExit","id":"out","position":[1.6,0]}]})");
  Frame();
  bq::Entity* portal = level->Find("PortalEntry");
  bq::Entity* exit = level->Find("PortalExit");
  ASSERT_NE(exit, nullptr);
  EXPECT_EQ(portal->GetComponent<Portal>()->portalLink.get(), exit);
  EXPECT_FALSE(portal->GetComponent<bq::SpriteRenderer>()->enabled());
  EXPECT_FALSE(exit->GetComponent<bq::SpriteRenderer>()->enabled());
  // Only the renderers on the two roots are switched off. The swirls have renderers of their own
  // further down, which must stay on.
  EXPECT_TRUE(portal->Find("Swirl/Visual")->GetComponent<bq::SpriteRenderer>()->enabled());
  EXPECT_TRUE(exit->Find("Swirl/Visual")->GetComponent<bq::SpriteRenderer>()->enabled());
  EXPECT_NEAR(exit->position().x, 1.6f, 1e-5);
}

TEST_F(PieceTemplateTest, APortalFromTheTemplateTakesASawToTheLevelsExit) {
  Spawn(R"({"name":"Level","children":[
    {"template":"Prefabs/Pieces/PortalEntry","position":[0,0],"components":[{"type":"Portal","portalLink":"#out"}]},
    {"template":"Prefabs/Pieces/PortalExit","id":"out","position":[1.5,0.5]},
    {"template":"Prefabs/Pieces/Saw","position":[0,0.4]}]})");
  bq::Entity* saw = engine.Find("Saw");
  // The trip has two phases: the portal deactivates the saw, then the saw becomes active again at
  // the exit. Waiting for both in turn keeps a saw that never entered from passing.
  ASSERT_TRUE(RunUntil([&] { return !saw->activeSelf(); }, 1));
  ASSERT_TRUE(RunUntil([&] { return saw->activeSelf(); }, 1.5));
  // The position is read as soon as the saw is back, before falling can carry it away from the
  // exit at (1.5, 0.5).
  EXPECT_NEAR(saw->position().x, 1.5f, 1e-4);
  EXPECT_NEAR(saw->position().y, 0.5f, 1e-4);
}

TEST_F(PieceTemplateTest, APortalLeftWithoutAnExitIsInert) {
  Spawn(R"({"name":"Level","children":[{"template":"Prefabs/Pieces/PortalEntry"},
    {"template":"Prefabs/Pieces/Saw","position":[0,0.4]}]})");
  bq::Entity* saw = engine.Find("Saw");
  Run(1.0);
  EXPECT_TRUE(saw->activeSelf());
  // The saw starts at y = 0.4, above the portal, and must fall straight through it. Ending below
  // -1 shows that it was neither caught nor held up.
  EXPECT_LT(saw->position().y, -1);
}

TEST_F(PieceTemplateTest, APlatformRisesToItsMarkerWhenSwitched) {
  bq::Entity* level = Spawn(R"({"name":"Level","children":[{"template":"Prefabs/Pieces/Platform","id":"p","position":[0,-0.5]}]})");
  Frame();
  level->Find("Platform")->SendMessage("RunSwitch");
  Run(1.2);
  // The marker lies 0.4 above the platform's start, so -0.5 becomes -0.1.
  EXPECT_NEAR(level->Find("Platform")->position().y, -0.1f, 1e-4);
  EXPECT_EQ(Plays("snd_movingPlatform"), 1);
}

TEST_F(PieceTemplateTest, TheWindBotBlowsABodyAlongPlusX) {
  Spawn(R"({"name":"Level","children":[{"template":"Prefabs/Pieces/WindBot"},
    {"name":"Leaf","layer":9,"position":[0.4,0],"components":[{"type":"Rigidbody2D","gravityScale":0},
      {"type":"CircleCollider2D","radius":0.03}]}]})");
  Run(0.5);
  auto* wind = engine.Find("Wind")->GetComponent<bq::Rigidbody2D>();
  // The wind's own body is kinematic, so forces do not push it about while it blows the leaf.
  EXPECT_TRUE(wind->isKinematic());
  EXPECT_GT(engine.Find("Leaf")->GetComponent<bq::Rigidbody2D>()->velocity().x, 0.1f);
  EXPECT_EQ(engine.Find("Air")->GetComponent<bq::SkeletonAnimation>()->currentAnimationName(), "Blow");
}

}  // namespace

namespace {

// Runs the same silent-load check over further templates, but without the child count.
class MoreTemplatesTest : public bq::test::PiecesTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(MoreTemplatesTest, LoadsAndRunsWithoutAWord) {
  bq::LogCapture log;
  std::string json = std::string(R"({"name":"Level","children":[{"template":"Prefabs/Pieces/)") + GetParam() + R"("}]})";
  ASSERT_NE(Spawn(json.c_str()), nullptr);
  Run(0.5);
  for (auto& line : log.Lines())
    EXPECT_EQ(line.level, bq::LogLevel::Info) << line.text;
}

INSTANTIATE_TEST_SUITE_P(Pieces, MoreTemplatesTest,
                         ::testing::Values("LaserBox", "SunBot", "SwitchBox_SwitchBot", "BombBot"));

}  // namespace
