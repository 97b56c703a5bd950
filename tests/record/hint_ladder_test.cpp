#include <cmath>

#include "frontend/hint_ladder.h"
#include "play/solution_demo.h"
#include "play/tap_rings.h"
#include "platform/ui/ui_label.h"
#include "tests/record/record_fixture.h"

namespace bq::test {
namespace {

class HintLadderTest : public RecordTest {
 protected:
  HintLadder& Ladder() { return *engine.FindObjectOfType<HintLadder>(); }
  bool HintShown() { return Tappable(FindButton("Header/Hint Button")); }
  /// Waits for the level to take taps, then says whether the hint button shows.
  bool HintOffered() {
    EXPECT_TRUE(WaitForTaps());
    Frame(kFrame);
    return HintShown();
  }
  Entity* FirstBox(const Solution& s) { return GameMaster::Gameplay->levelPanel->Find(s.taps.at(0).box); }
  /// The widget's rectangle in the level's units (through the screen and the main camera).
  Rect InLevelUnits(Entity& e) {
    Camera* ui = nullptr;
    for (Camera* c : Camera::allCameras())
      if (c->cullingMask & layers::Mask(e.layer)) ui = c;
    Rect r = e.GetComponent<Widget>()->localRect();
    Vec3 lo = Camera::main()->ScreenToWorldPoint(ui->WorldToScreenPoint(e.TransformPoint({r.x, r.y, 0})));
    Vec3 hi = Camera::main()->ScreenToWorldPoint(ui->WorldToScreenPoint(e.TransformPoint({r.x + r.width, r.y + r.height, 0})));
    return {std::min(lo.x, hi.x), std::min(lo.y, hi.y), std::fabs(hi.x - lo.x), std::fabs(hi.y - lo.y)};
  }
};

// The button sits in the header, above the playfield (x -1.4 to 1.4, y -0.8
// to 0.7 in level units), whatever the window's shape.
TEST_F(HintLadderTest, TheHintButtonNeverCoversThePlayfield) {
  Preferences::SetInt(std::string(RecordOfPlay::string_failsSinceWin) + "8", 2);
  EnterLevel(8);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(HintOffered());
  struct Shape {
    int w, h;
  };
  for (Shape s : {Shape{1280, 720}, Shape{1024, 768}, Shape{2560, 1080}, Shape{1000, 1000}, Shape{720, 1280}}) {
    Screen::SetSize(s.w, s.h);
    for (int i = 0; i < 30; ++i) Frame(kFrame);  // the camera refits, the interface lays out again
    Rect button = InLevelUnits(*FindButton("Header/Hint Button"));
    const bool apart = button.x >= 1.4f || button.x + button.width <= -1.4f || button.y >= 0.7f ||
                       button.y + button.height <= -0.8f;
    EXPECT_TRUE(apart) << s.w << "x" << s.h << ": the button spans x " << button.x << " to " << button.x + button.width
                       << ", y " << button.y << " to " << button.y + button.height;
    EXPECT_TRUE(Tappable(FindButton("Header/Hint Button"))) << s.w << "x" << s.h;
  }
}

TEST_F(HintLadderTest, TheHintButtonShowsAfterTheSecondFailedAttemptAndNotBefore) {
  EnterLevel(8);
  if (HasFatalFailure()) return;
  EXPECT_FALSE(HintOffered()) << "the first attempt";
  Retry();  // a retried attempt fails
  if (HasFatalFailure()) return;
  EXPECT_FALSE(HintOffered()) << "after one failed attempt";
  // The second one ends at the menu.
  ASSERT_TRUE(Tap("Header/Exit Button"));
  EnterLevelFromMenu(8);
  if (HasFatalFailure()) return;
  EXPECT_TRUE(HintOffered()) << "after two failed attempts";
  LevelRecord r = LevelRecord::Load(8);
  EXPECT_EQ(r.attempts, 3);
  EXPECT_EQ(r.failsSinceWin, 2);
  EXPECT_EQ(r.hintsUsed, 0);
  // Nothing is shown until the player asks.
  EXPECT_TRUE(TapRings::com->marked().empty());
}

// The three rungs: the first box, then when, then the whole solution shown
// and won, after which the level is the player's again.
TEST_F(HintLadderTest, EachRungShowsMoreAndTheDemonstrationWinsTheLevel) {
  Preferences::SetInt(std::string(RecordOfPlay::string_failsSinceWin) + "8", 2);
  EnterLevel(8);
  if (HasFatalFailure()) return;
  auto shipped = Solution::Load(Solution::FileFor(8));
  ASSERT_TRUE(shipped && !shipped->taps.empty());
  ASSERT_TRUE(HintOffered());

  ASSERT_TRUE(Tap("Header/Hint Button"));
  EXPECT_EQ(Ladder().rungShown(), 1);
  EXPECT_EQ(TapRings::com->marked(), std::vector<Entity*>{FirstBox(*shipped)});
  EXPECT_FALSE(TapRings::com->timingShown());
  EXPECT_EQ(LevelRecord::Load(8).hintsUsed, 1);

  ASSERT_TRUE(Tap("Header/Hint Button"));
  EXPECT_EQ(Ladder().rungShown(), 2);
  EXPECT_EQ(TapRings::com->marked(), std::vector<Entity*>{FirstBox(*shipped)});
  ASSERT_TRUE(TapRings::com->timingShown());
  // The hand reaches twelve at the tap's moment on the level's clock.
  const float before = TapRings::com->timingTurn();
  EXPECT_LT(before, 1.f);
  ASSERT_TRUE(WaitFor([&] { return TapRings::com->timingTurn() >= 1.f; }, shipped->taps[0].time + 1));
  EXPECT_EQ(LevelRecord::Load(8).hintsUsed, 2);

  const int attempts = LevelRecord::Load(8).attempts;
  ASSERT_TRUE(Tap("Header/Hint Button"));
  ASSERT_TRUE(SolutionDemo::com->playing());
  EXPECT_TRUE(GameMaster::Gameplay->demonstration);
  EXPECT_FALSE(HintShown());  // the player watches
  EXPECT_EQ(SolutionDemo::com->caption->text, SolutionDemo::string_shippedCaption);
  EXPECT_TRUE(SolutionDemo::com->caption->entity().activeInHierarchy());
  // The demonstration's taps are shown as rings as they land.
  bool ringed = false;
  ASSERT_TRUE(WaitFor([&] {
    ringed = ringed || !TapRings::com->marked().empty();
    return SolutionDemo::com->wonLast();
  }, shipped->timeLimit)) << "the demonstration did not win";
  EXPECT_TRUE(ringed);
  EXPECT_EQ(SolutionDemo::com->starsLast(), shipped->stars);
  // Shown, not played: no progress, no dialog, no attempt of the player's.
  EXPECT_FALSE(Preferences::HasKey("starAtLevel_8"));
  EXPECT_EQ(Preferences::GetInt("unclockedLevel"), 8);
  EXPECT_FALSE(GameMaster::UI->levelCompleteDialog->entity().activeSelf());
  EXPECT_EQ(LevelRecord::Load(8).wins, 0);
  EXPECT_EQ(LevelRecord::Load(8).hintsUsed, 3);

  // Then the level starts again for the player, the hint's ring on it.
  ASSERT_TRUE(WaitForLevel(8, GameMaster::Gameplay->levelPanel.get()));
  EXPECT_FALSE(GameMaster::Gameplay->demonstration);
  EXPECT_FALSE(SolutionDemo::com->caption->entity().activeSelf());
  ASSERT_TRUE(WaitForTaps());
  Frame(kFrame);
  EXPECT_EQ(LevelRecord::Load(8).attempts, attempts + 1);  // the player's new attempt, not the demonstration...
  EXPECT_TRUE(HintShown());
  EXPECT_EQ(Ladder().rungShown(), 2);
  EXPECT_EQ(TapRings::com->marked(), std::vector<Entity*>{FirstBox(*shipped)});

  // ...and the player's win after it counts its stars, with the mark on the level page.
  PlaySolution(8);
  WaitForDialog();
  EXPECT_EQ(Preferences::GetInt("starAtLevel_8"), shipped->stars);
  EXPECT_TRUE(LevelRecord::Load(8).wonAfterDemo);
  ASSERT_TRUE(Tap("Level Complete Dialog/Menu Button"));
  ASSERT_TRUE(WaitFor([&] { return InScene("Menu"); }));
  ASSERT_TRUE(Tap("Main Buttons/Button Play"));
  ASSERT_TRUE(WaitFor([&] { return Item(8) != nullptr; }, 3));
  EXPECT_TRUE(Item(8)->hintMark && Item(8)->hintMark->activeSelf());
  EXPECT_FALSE(Item(7)->hintMark->activeSelf());
  EXPECT_EQ(StarsShown(*Item(8)), shipped->stars);
}

}  // namespace
}  // namespace bq::test
