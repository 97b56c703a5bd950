// The real "Level" scene: a level that can no longer be won says so and
// offers retry and the menu; the header stays while the level is undecided;
// no level is won with the hero in his cage.
#include <array>
#include <filesystem>
#include <functional>

#include "frontend/back_key.h"
#include "pieces/box_controller.h"
#include "play/player_and_cage_controller.h"
#include "play/stuck_level_watch.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/input.h"
#include "platform/ui/ui_button.h"
#include "tests/play/play_fixture.h"

namespace {

using Verdict = StuckLevelWatch::Verdict;

class StuckLevelTest : public bq::test::PlayTest {
 protected:
  StuckLevelTest() : PlayTest(BRISQUEL_SOURCE_ASSETS) { maxLevel = 72; }

  StuckLevelWatch& watch() { return *engine.FindObjectOfType<StuckLevelWatch>(); }
  double Now() const { return static_cast<double>(engine.timeMicros()) / 1e6; }
  /// Runs 1/60 s frames until `done` holds or `seconds` have passed; whether it held.
  template <class F>
  bool RunUntil(F done, double seconds) {
    const double end = Now() + seconds;
    while (Now() < end) {
      if (done()) return true;
      Frame();
    }
    return done();
  }
  void Tap(const char* path) {
    bq::Entity* box = InLevel(path);
    ASSERT_NE(box, nullptr) << path;
    TapAt({box->position().x, box->position().y});
  }
  /// Runs until the try-again panel shows (or `seconds` pass); the time it took, or -1.
  double UntilTryAgain(double seconds) {
    double start = Now();
    return RunUntil([&] { return watch().tryAgainShown(); }, seconds) ? Now() - start : -1;
  }
};

TEST_F(StuckLevelTest, LevelSevenTappedWrongOffersRetryWithTheHeaderInView) {
  StartLevel(7);
  Run(1.1);
  Tap("Blocks/Right Wood");  // the blade bot frees the hero; the zombie on the left lives on
  PlayerAndCageController* hero = level()->GetComponentInChildren<PlayerAndCageController>();
  ASSERT_TRUE(RunUntil([&] { return hero->freed; }, 5)) << "the blade bot never reached the cage";
  double freedAt = Now();
  ASSERT_TRUE(RunUntil(
      [&] {
        EXPECT_TRUE(gameplay().headerUI->activeSelf()) << "the header vanished at " << Now() - freedAt << " s";
        return watch().tryAgainShown();
      },
      2.0))
      << "no try-again panel within 2 s of the hero's release";
  EXPECT_EQ(watch().shownFor(), Verdict::HeroFreedWithZombie);
  EXPECT_TRUE(GameMaster::isGameStart) << "the level is not won";
  EXPECT_NEAR(bq::Camera::main()->orthographicSize, 1.0f, 0.4f) << "the camera kept the level in view";
  Run(0.6);  // the panel has popped up
  EXPECT_NEAR(watch().tryAgainUI->localScale().x, 1.f, 1e-3);
  Run(10);
  EXPECT_TRUE(GameMaster::isGameStart);
  EXPECT_TRUE(gameplay().headerUI->activeSelf());
  // The zombie falling now comes too late: the level stays lost.
  for (bq::Entity* z : InLevel("Zombies")->children()) engine.Destroy(z);
  Run(1.5);
  gameplay().CheckLevelComplete();
  EXPECT_TRUE(GameMaster::isGameStart) << "won after the zombie had the hero";
  EXPECT_TRUE(watch().tryAgainShown());

  // Its retry button starts the level afresh, without the panel.
  bq::Ref<bq::Entity> before = level();
  engine.Find("Try Again Retry Button")->GetComponent<bq::UIButton>()->Click();
  Frame();
  EXPECT_FALSE(before);
  EXPECT_NE(level(), nullptr);
  EXPECT_FALSE(watch().tryAgainShown());
  EXPECT_FALSE(watch().tryAgainUI->activeSelf());
}

TEST_F(StuckLevelTest, EscapeOnTheTryAgainPanelGoesToTheMenu) {
  BackKeySystem::Install(engine);
  StartLevel(7);
  Run(1.1);
  Tap("Blocks/Right Wood");
  ASSERT_GE(UntilTryAgain(8), 0);
  Run(0.6);
  bq::Input::InjectKeyDown(bq::Key::Escape);
  Frame();
  bq::Input::InjectKeyUp(bq::Key::Escape);
  Run(1.0);
  EXPECT_EQ(engine.activeScene().name, "Menu");
}

TEST_F(StuckLevelTest, EachWayOfLosingIsToldWithinTwoSeconds) {
  struct Case {
    const char* name;
    std::function<void()> lose;
    Verdict verdict;
  } cases[] = {
      {"the saw is gone", [this] { engine.Destroy(InLevel("Saws")->GetChild(0)); }, Verdict::NoSawLeft},
      {"nothing to tap, the saw held fast",
       [this] {
         InLevel("Saws")->GetChild(0)->GetComponent<bq::Rigidbody2D>()->SetBodyType(bq::RigidbodyType2D::Static);
         engine.Destroy(InLevel("Blocks/Wood"));
       },
       Verdict::AtRest},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartLevel(1);
    Run(1.1);
    c.lose();
    double took = UntilTryAgain(4);
    EXPECT_GE(took, 0) << "no panel";
    EXPECT_LE(took, 2.05);
    EXPECT_EQ(watch().shownFor(), c.verdict);
    EXPECT_TRUE(gameplay().headerUI->activeSelf());
    EXPECT_FALSE(gameplay().isEnableTouchGamePlay) << "the level under the panel takes no taps";
  }
}

TEST_F(StuckLevelTest, ALevelStillInPlayIsLeftAlone) {
  // The first level untouched for half a minute: its box still waits for a tap.
  StartLevel(1);
  Run(30);
  EXPECT_FALSE(watch().tryAgainShown());
  EXPECT_EQ(watch().verdict(), Verdict::Playing);
  // Tapped: the rescue and the win, with no panel on the way.
  BoxController* box = level()->GetComponentInChildren<BoxController>();
  ASSERT_NE(box, nullptr);
  TapAt({box->entity().position().x, box->entity().position().y});
  ASSERT_TRUE(RunUntil([&] { return !GameMaster::isGameStart || watch().tryAgainShown(); }, 10));
  EXPECT_FALSE(watch().tryAgainShown());
  EXPECT_TRUE(ui().levelCompleteDialog->entity().activeSelf());
}

// Every shipped level with its zombies gone is still not won while the hero
// is caged: the rescue belongs to the hero's cage, so no level can lack it.
TEST_F(StuckLevelTest, NoShippedLevelIsWonWithTheHeroCaged) {
  namespace fs = std::filesystem;
  for (int n = 1; n <= 72; ++n) {
    if (!fs::exists(fs::path(BRISQUEL_SOURCE_ASSETS) / "Resources/Prefabs/Levels" / ("Level_" + std::to_string(n) + ".json")))
      continue;
    SCOPED_TRACE("level " + std::to_string(n));
    StartLevel(n);
    ASSERT_NE(level(), nullptr);
    if (bq::Entity* zombies = level()->Find("Zombies"))
      for (bq::Entity* z : zombies->children()) engine.Destroy(z);
    Frame();
    gameplay().CheckLevelComplete();
    EXPECT_TRUE(GameMaster::isGameStart) << "won with the hero caged";
  }
}

TEST_F(StuckLevelTest, TheFirstLevelsArrowPointsAtItsBox) {
  StartLevel(1);
  Run(1.5);  // the arrow has popped up
  bq::Entity* arrow = InLevel("Tutorial")->GetChild(0);
  bq::Entity* box = InLevel("Blocks/Wood");
  ASSERT_TRUE(arrow && box);
  // The arrow's tip is at the bottom middle of its 0.15 u sprite.
  bq::Vec3 tip = arrow->position() + arrow->rotation().Rotate({0, -0.075f, 0});
  EXPECT_NEAR(tip.x, box->position().x, 0.05f) << "the arrow points beside the box";
  // Straight below the tip, within a short gap, is the box.
  bool found = false;
  std::array<bq::RaycastHit2D, 5> hits{};
  for (float d = 0; d <= 0.2f && !found; d += 0.01f) {
    int n = bq::Physics2D::RaycastNonAlloc({tip.x, tip.y - d}, {0, 0}, hits);
    for (int i = 0; i < n; ++i)
      if (hits[static_cast<size_t>(i)].collider && &hits[static_cast<size_t>(i)].collider->entity() == box) found = true;
  }
  EXPECT_TRUE(found) << "no box within 0.2 u below the arrow's tip";
}

}  // namespace
