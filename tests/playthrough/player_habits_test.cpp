// What a curious player tries beyond the straight path: tapping twice,
// Esc at every step, replaying, a whole world in a row, other screen shapes.
#include "tests/playthrough/playthrough_fixture.h"

namespace bq::test {
namespace {

// Plays the real menu and levels through buttons found by path, and checks that an unusual order
// of taps and Esc still ends in the expected scene or level. WinLevelOne brings a test to the
// level complete dialog, where five of them start; the others launch the menu themselves. To wait
// for a replaced level, a test takes the old level's pointer before the tap and hands it to
// WaitForLevel, which looks for a different one. Tests that launch more than once clear the scene
// and the static controllers between rounds.
class PlayerHabitsTest : public PlaythroughTest {
 protected:
  void WinLevelOne() {
    ASSERT_TRUE(LaunchAtMenu());
    EnterLevelFromMenu(1);
    // A failed ASSERT inside EnterLevelFromMenu returns from that helper only, so it is checked
    // here before playing a level that may not have started.
    if (HasFatalFailure()) return;
    PlaySolution(1);
    WaitForDialog();
  }
};

TEST_F(PlayerHabitsTest, TheHeaderCannotBeTappedThroughTheLevelCompleteDialog) {
  WinLevelOne();
  EXPECT_FALSE(Tappable(FindButton("Header/Retry Button")));
  EXPECT_FALSE(Tappable(FindButton("Header/Exit Button")));
  EXPECT_FALSE(Tappable(FindButton("Header/Sound Button")));
}

TEST_F(PlayerHabitsTest, EscapeAtTheLevelCompleteDialogGoesToTheMenu) {
  WinLevelOne();
  PressEscape();
  EXPECT_TRUE(WaitFor([&] { return InScene("Menu"); })) << Scene();
}

TEST_F(PlayerHabitsTest, TheDialogsReplayButtonPlaysTheLevelAgain) {
  WinLevelOne();
  // The replayed level bears the same name, so only its pointer tells it from the old one. It is
  // taken before the tap, because the new level may be built within the tap's own frame.
  Entity* before = GameMaster::Gameplay->levelPanel.get();
  ASSERT_TRUE(Tap("Level Complete Dialog/Replay Button"));
  ASSERT_TRUE(WaitForLevel(1, before));
  PlaySolution(1);
  WaitForDialog();
}

TEST_F(PlayerHabitsTest, ADoubleTapOnNextAdvancesOneLevel) {
  WinLevelOne();
  Entity* e = FindButton("Level Complete Dialog/Next Button");
  ASSERT_TRUE(TapEntity(*e));
  // TapEntity, unlike Tap, does not wait for the button to rest, so the second tap follows at
  // once. It is sent only if the button still takes one; counted twice, it would lead to level 3.
  if (Tappable(e)) TapEntity(*e);
  Seconds(3);
  EXPECT_EQ(GameMaster::Profile->currentLevel, 2);
  EXPECT_EQ(GameMaster::Gameplay->levelPanel->name, "Level_2");
}

TEST_F(PlayerHabitsTest, MenuThenEscapeAtTheDialogComeBackToAWorkingMenu) {
  WinLevelOne();
  Entity* e = FindButton("Level Complete Dialog/Menu Button");
  ASSERT_TRUE(TapEntity(*e));
  PressEscape();
  Seconds(3);
  EXPECT_TRUE(InScene("Menu"));
  EXPECT_TRUE(WaitFor([&] { return Tappable(FindButton("Main Buttons/Button Play")); }, 5));
}

// Esc pauses and resumes by turns, however fast; the level stays.
TEST_F(PlayerHabitsTest, RepeatedEscapeInALevelPausesAndResumesByTurns) {
  ASSERT_TRUE(LaunchAtMenu());
  EnterLevelFromMenu(1);
  Seconds(1.2);
  PressEscape();
  PressEscape();
  Frame(kFrame);
  // By turns the three presses pause, resume and pause, so the level is paused here; the fourth
  // below resumes it and brings timeScale back to 1.
  PressEscape();
  Seconds(1);
  ASSERT_TRUE(PauseController::com);
  EXPECT_TRUE(PauseController::com->isPaused());
  EXPECT_TRUE(InScene("Level"));
  PressEscape();
  Seconds(0.5);
  EXPECT_FALSE(PauseController::com->isPaused());
  EXPECT_EQ(engine.timeScale, 1.f);
  ASSERT_TRUE(Tap("Header/Exit Button"));
  ASSERT_TRUE(WaitFor([&] { return InScene("Menu"); }));
  EnterLevelFromMenu(1);
}

TEST_F(PlayerHabitsTest, EscapeLeavesALevelPageAndTheFaceRoomWhichOpensFromItsButton) {
  ASSERT_TRUE(LaunchAtMenu());
  ASSERT_TRUE(Tap("Main Buttons/Button Play"));
  Seconds(1);
  PressEscape();
  EXPECT_TRUE(WaitFor([&] { return MenuController::com->UICamera->entity().position().x == 0.f; }, 3));
  ASSERT_TRUE(Tap("Main Buttons/Button Face Room"));
  ASSERT_TRUE(WaitFor([&] { return Tappable(FindButton("No Cameras Found/OK")) && FaceRoom2D::com && !FaceRoom2D::com->isTransitioningScreens; }, 5));
  PressEscape();  // Esc leaves the face room, as its close button does
  ASSERT_TRUE(WaitFor([&] { return engine.Find("FaceRoom UI") == nullptr; }, 5));
  EnterLevelFromMenu(1);
}

TEST_F(PlayerHabitsTest, RetryThreeTimesInARowThenWin) {
  ASSERT_TRUE(LaunchAtMenu());
  EnterLevelFromMenu(1);
  for (int i = 0; i < 3; ++i) {
    // Read anew in each round, as each retry replaces the level. WaitForLevel also resets
    // levelStart, from which the solution's tap times are counted after the last retry.
    Entity* before = GameMaster::Gameplay->levelPanel.get();
    ASSERT_TRUE(Tap("Header/Retry Button"));
    ASSERT_TRUE(WaitForLevel(1, before));
  }
  PlaySolution(1);
  WaitForDialog();
}

TEST_F(PlayerHabitsTest, TheWholeFirstWorldInARowIntoTheSecond) {
  ASSERT_TRUE(LaunchAtMenu());
  EnterLevelFromMenu(1);
  for (int n = 1; n <= 25; ++n) {
    if (n > 1) {
      Entity* before = GameMaster::Gameplay->levelPanel.get();
      ASSERT_TRUE(Tap("Level Complete Dialog/Next Button"));
      ASSERT_TRUE(WaitForLevel(n, before));
    }
    // Level 25 is only entered, not solved. The 24 wins before it at three stars give 72, past the
    // 70 that its gate asks for.
    if (n == 25) break;
    PlaySolution(n);
    WaitForDialog();
    if (HasFatalFailure()) return;
  }
  // The portal world: its background and music.
  EXPECT_EQ(GameMaster::Gameplay->updateCurrentBackgroundPath, std::string("VoidBackground"));
  EXPECT_EQ(GameMaster::Gameplay->updateCurrentMusicPath, std::string("Tutorial Music MSTR Full Track"));
  ASSERT_TRUE(Tap("Header/Exit Button", 3));
  ASSERT_TRUE(WaitFor([&] { return InScene("Menu"); }, 5));
  ASSERT_TRUE(Tap("Main Buttons/Button Play"));
  ASSERT_TRUE(WaitFor([&] { return Item(24) && Tappable(&Item(24)->entity()); }, 3));
  for (int n = 1; n <= 24; ++n) EXPECT_EQ(StarsShown(*Item(n)), 3) << n;
  // The second world is open: its first level waits on the next page.
  ASSERT_TRUE(Tap("Level Navigation/Button Next"));
  EXPECT_TRUE(WaitFor([&] { return Item(25) && Tappable(&Item(25)->entity()); }, 3));
  EXPECT_FALSE(MenuController::com->notEnoughStarsUI->activeSelf());
}

TEST_F(PlayerHabitsTest, ADesktopPlayerWithAMouseGoesTheSameWay) {
  // With this set, Press moves the mouse a frame before clicking, and PlayTaps starts each tap a
  // frame earlier to make up for it.
  useMouse = true;
  ASSERT_TRUE(LaunchAtMenu());
  EnterLevelFromMenu(1);
  if (HasFatalFailure()) return;
  PlaySolution(1);
  WaitForDialog();
  Entity* before = GameMaster::Gameplay->levelPanel.get();
  ASSERT_TRUE(Tap("Level Complete Dialog/Next Button"));
  ASSERT_TRUE(WaitForLevel(2, before));
  PlaySolution(2);
  WaitForDialog();
  ASSERT_TRUE(Tap("Level Complete Dialog/Menu Button"));
  ASSERT_TRUE(WaitFor([&] { return InScene("Menu"); }));
  ASSERT_TRUE(Tap("Main Buttons/Button Play"));
  ASSERT_TRUE(Tap("Level Navigation/Button Back"));
}

TEST_F(PlayerHabitsTest, TheStarGateOpensAtSeventyAndEscapeLeavesItsPanel) {
  struct Case {
    int storedStars;  // over levels 1-23; level 24 adds three
    bool held;
  } cases[] = {{66, true}, {67, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.storedStars);
    std::vector<int> stars(23, 3);
    // Takes one star from each of the first 69 - storedStars levels. For 66, three levels drop to
    // 2, giving 20 * 3 + 3 * 2 = 66, and level 24 makes it 69, one short. For 67, two levels drop
    // and the total is 70, which opens the gate.
    for (int i = 0; i < 69 - c.storedStars; ++i) stars[i] = 2;
    StoreProgress(stars);
    ASSERT_TRUE(LaunchAtMenu());
    EnterLevelFromMenu(24);
    if (HasFatalFailure()) return;
    PlaySolution(24);
    WaitForDialog();
    Entity* before = GameMaster::Gameplay->levelPanel.get();
    ASSERT_TRUE(Tap("Level Complete Dialog/Next Button"));
    if (c.held) {
      Entity* panel = GameMaster::Gameplay->notEnoughStarsUI.get();
      ASSERT_TRUE(WaitFor([&] { return Tappable(FindButton("Not Enough Stars/Not Enough Stars Menu Button")); }, 3));
      EXPECT_EQ(GameMaster::Gameplay->notEnoughStarsText->text, "69 / 70");
      EXPECT_TRUE(panel->activeSelf());
      PressEscape();
    }
    if (c.held) {
      ASSERT_TRUE(WaitFor([&] { return InScene("Menu"); }, 3)) << "in " << Scene();
    } else {
      ASSERT_TRUE(WaitForLevel(25, before));
    }
    // The controllers are static and would carry over, so the scene is emptied and both are reset
    // before the next case launches the menu.
    engine.NewScene("Empty");
    GameMaster::ResetRun();
    MenuController::com.reset();
  }
}

TEST_F(PlayerHabitsTest, LandscapeScreensOfOtherShapesPlayTheSameWay) {
  for (Vec2 size : {Vec2{1024, 768}, Vec2{2340, 1080}, Vec2{1280, 720}}) {
    SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
    // The shapes are 4:3, 19.5:9 and 16:9; each is set before the launch, so the scenes load at
    // that size.
    Screen::SetSize(static_cast<int>(size.x), static_cast<int>(size.y));
    ASSERT_TRUE(LaunchAtMenu());
    EnterLevelFromMenu(1);
    if (HasFatalFailure()) return;
    PlaySolution(1);
    WaitForDialog();
    // The share button may be absent; where it can be tapped, the dialog must still take the Menu
    // tap a second later.
    if (Tappable(FindButton("Level Complete Dialog/Share Button"))) {
      ASSERT_TRUE(Tap("Level Complete Dialog/Share Button"));
      Seconds(1);
    }
    ASSERT_TRUE(Tap("Level Complete Dialog/Menu Button"));
    ASSERT_TRUE(WaitFor([&] { return InScene("Menu"); }));
    ASSERT_TRUE(Tap("Main Buttons/Button Face Room"));
    ASSERT_TRUE(WaitFor([&] { return Tappable(FindButton("No Cameras Found/OK")) && FaceRoom2D::com && !FaceRoom2D::com->isTransitioningScreens; }, 5));
    ASSERT_TRUE(Tap("No Cameras Found/OK"));
    ASSERT_TRUE(WaitFor([&] { return engine.Find("FaceRoom UI") == nullptr; }, 5));
    engine.NewScene("Empty");
    GameMaster::ResetRun();
    MenuController::com.reset();
  }
}

}  // namespace
}  // namespace bq::test
