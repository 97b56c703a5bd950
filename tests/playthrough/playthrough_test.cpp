#include "tests/playthrough/playthrough_fixture.h"

namespace bq::test {
namespace {


TEST_F(PlaythroughTest, FirstLaunchThroughTheFaceRoomAndTwoLevelsBackToTheMenu) {
  ASSERT_TRUE(engine.LoadSceneNow("Menu"));
  // The face room opens by itself once the logo is up; the player closes it.
  ASSERT_TRUE(WaitFor([&] { return engine.Find("FaceRoom UI") != nullptr; }, 5)) << "no face room";
  // Opening the room has set this preference, which is why it does not open again when the menu is
  // reloaded at the end of the test.
  EXPECT_EQ(Preferences::GetInt("ShowFaceRoomAtLaunch"), 1);
  // Without a camera it says so; the player leaves by the close button.
  // (Presses while its screens slide are ignored, so the player waits for them to settle.)
  ASSERT_TRUE(WaitFor([&] {
    // Both conditions are needed: the button can be tappable while the screens still slide, and a
    // press made then would be lost.
    return Tappable(FindButton("No Cameras Found/OK")) && !FaceRoom2D::com->isTransitioningScreens;
  }, 5));
  ASSERT_TRUE(Tap("Foreground/Close"));
  ASSERT_TRUE(WaitFor([&] { return engine.Find("FaceRoom UI") == nullptr; }, 5)) << "the face room stayed";
  // The main page of the menu has its camera at x = 0, so this waits until the slide back has
  // fully ended.
  ASSERT_TRUE(WaitFor([&] { return MenuController::com->UICamera->entity().position().x == 0.f; }, 3));

  EnterLevelFromMenu(1);
  // A fatal assertion inside a helper returns only from the helper, so the test has to stop itself
  // here.
  if (HasFatalFailure()) return;
  // The level fades in from black.
  UIPanel* overlay = GameMaster::UI->blackPanelOverlay.get();
  EXPECT_GT(overlay->alpha(), 0.5f);
  EXPECT_EQ(GameMaster::UI->lblLevel->text.find('1') != std::string::npos, true) << GameMaster::UI->lblLevel->text;
  PlaySolution(1);
  EXPECT_FLOAT_EQ(overlay->alpha(), 0.f);
  WaitForDialog();
  EXPECT_EQ(Preferences::GetInt("starAtLevel_1"), 3);
  // Winning level 1 opens level 2.
  EXPECT_EQ(Preferences::GetInt("unclockedLevel"), 2);

  ASSERT_TRUE(Tap("Level Complete Dialog/Next Button"));
  ASSERT_TRUE(WaitForLevel(2));
  PlaySolution(2);
  WaitForDialog();
  ASSERT_TRUE(Tap("Level Complete Dialog/Menu Button"));
  ASSERT_TRUE(WaitFor([&] { return InScene("Menu"); })) << "still in " << Scene();

  // The first page now shows both levels won with their stars and the third open.
  ASSERT_TRUE(Tap("Main Buttons/Button Play"));
  // The item is tested for null first because it may not exist yet while the page is opening.
  ASSERT_TRUE(WaitFor([&] { return Item(3) && Tappable(&Item(3)->entity()); }, 3));
  EXPECT_EQ(StarsShown(*Item(1)), 3);
  EXPECT_EQ(StarsShown(*Item(2)), 3);
  EXPECT_EQ(StarsShown(*Item(3)), 0);
  // Level 3 is open but not won, so level 4 stays locked.
  EXPECT_FALSE(Tappable(&Item(4)->entity()));
  // Two levels won with three stars each: 3 + 3 = 6.
  EXPECT_EQ(MenuController::com->starCount->text.find('6') != std::string::npos, true)
      << MenuController::com->starCount->text;
  ASSERT_TRUE(Tap("Level Navigation/Button Back"));
  EXPECT_TRUE(WaitFor([&] { return MenuController::com->UICamera->entity().position().x == 0.f; }, 3));
  EXPECT_TRUE(WaitFor([&] { return Tappable(FindButton("Main Buttons/Button Play")); }, 3));
  EXPECT_EQ(engine.Find("FaceRoom UI"), nullptr);
}

TEST_F(PlaythroughTest, RetryFromTheHeaderRestartsTheLevelMidPlay) {
  ASSERT_TRUE(LaunchAtMenu());
  EnterLevelFromMenu(1);
  if (HasFatalFailure()) return;
  Ref<Entity> first = GameMaster::Gameplay->levelPanel;
  Seconds(0.5);  // mid-level: the box is still there
  ASSERT_TRUE(Tap("Header/Retry Button"));
  ASSERT_TRUE(WaitForLevel(1, first.get()));
  EXPECT_FALSE(first);
  EXPECT_EQ(engine.FindObjectsOfType<GameplayController>().size(), 1u);
  PlaySolution(1);
  WaitForDialog();
}

// The live game on fast displays: level 59 chosen on the level pages, a
// first attempt spoiled (its box tapped late) and restarted from the header,
// then its solution tapped through input wins with all its stars, at 100 and
// at 144 frames a second.
TEST_F(PlaythroughTest, FastDisplaysWinLevel59WithItsSolutionAfterARetry) {
  for (int fps : {100, 144}) {
    SCOPED_TRACE(std::to_string(fps) + " fps");
    frameMicros = (1000000 + fps / 2) / fps;
    StoreProgress(std::vector<int>(58, 3));
    ASSERT_TRUE(LaunchAtMenu());
    EnterLevelFromMenu(59);
    if (HasFatalFailure()) return;
    while (SinceLevelStart() < 2.1f) Frame(frameMicros);
    Ref<Entity> box = GameMaster::Gameplay->levelPanel->Find("Blocks/Ice");
    ASSERT_TRUE(box);
    Vec3 at = Camera::main()->WorldToScreenPoint(box->position());
    Press({at.x, at.y});
    Seconds(0.6);
    Entity* spoiled = GameMaster::Gameplay->levelPanel.get();
    ASSERT_TRUE(Tap("Header/Retry Button"));
    ASSERT_TRUE(WaitForLevel(59, spoiled));
    PlaySolution(59);
    WaitForDialog();
    EXPECT_EQ(Preferences::GetInt("starAtLevel_59"), 3);
    engine.NewScene("Empty");
    GameMaster::ResetRun();
    MenuController::com.reset();
  }
}

TEST_F(PlaythroughTest, TheSoundSwitchOfTheHeaderAndOfTheMenuAgree) {
  ASSERT_TRUE(LaunchAtMenu());
  EnterLevelFromMenu(1);
  if (HasFatalFailure()) return;
  EXPECT_TRUE(ShowsSoundOn(HeaderSound()));
  ASSERT_TRUE(Tap("Header/Sound Button"));
  EXPECT_FALSE(GameMaster::Sound->isSoundOn);
  EXPECT_TRUE(ShowsMuted(HeaderSound()));
  ASSERT_TRUE(Tap("Header/Exit Button"));
  ASSERT_TRUE(WaitFor([&] { return InScene("Menu"); }));
  Frame(kFrame);
  EXPECT_FALSE(GameMaster::Sound->isSoundOn);
  EXPECT_TRUE(ShowsMuted(MenuController::com->soundToggleButton.get()));
  ASSERT_TRUE(Tap("Main Buttons/Button Sound"));
  EXPECT_TRUE(GameMaster::Sound->isSoundOn);
  EXPECT_TRUE(ShowsSoundOn(MenuController::com->soundToggleButton.get()));
  ASSERT_TRUE(Tap("Main Buttons/Button Sound"));
  EnterLevelFromMenu(1);
  if (HasFatalFailure()) return;
  EXPECT_FALSE(GameMaster::Sound->isSoundOn);
  EXPECT_TRUE(ShowsMuted(HeaderSound()));
}

// Esc in play pauses; the pause panel's menu button leaves.
TEST_F(PlaythroughTest, EscapePausesALevelAndThePausePanelLeavesForTheMenu) {
  ASSERT_TRUE(LaunchAtMenu());
  EnterLevelFromMenu(1);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(WaitFor([&] { return Tappable(FindButton("Header/Exit Button")); }, 3));
  PressEscape();
  ASSERT_TRUE(Tap("Pause/Pause Menu Button", 3));
  ASSERT_TRUE(WaitFor([&] { return InScene("Menu"); })) << "still in " << Scene();
  // And the menu works as before: the level can be entered again.
  EnterLevelFromMenu(1);
}

TEST_F(PlaythroughTest, TooFewStarsAtTheEndOfTheFirstWorldHoldsThePlayer) {
  StoreProgress(std::vector<int>(23, 1));  // 23 stars, then level 24's three: 26
  ASSERT_TRUE(LaunchAtMenu());
  EnterLevelFromMenu(24);
  if (HasFatalFailure()) return;
  PlaySolution(24);
  WaitForDialog();
  ASSERT_TRUE(Tap("Level Complete Dialog/Next Button"));
  Entity* panel = GameMaster::Gameplay->notEnoughStarsUI.get();
  ASSERT_TRUE(WaitFor([&] { return panel->activeSelf() && panel->localScale().x > 0.99f; }, 3));
  EXPECT_EQ(GameMaster::Gameplay->notEnoughStarsText->text, "26 / 70");
  EXPECT_FALSE(GameMaster::UI->levelCompleteDialog->entity().activeInHierarchy());
  ASSERT_TRUE(Tap("Not Enough Stars/Not Enough Stars Menu Button"));
  ASSERT_TRUE(WaitFor([&] { return InScene("Menu"); })) << "still in " << Scene();
}

TEST_F(PlaythroughTest, TheLastLevelLeadsToTheEndingAndBackToTheMenu) {
  StoreProgress(std::vector<int>(71, 3));  // every level but the last won with three stars
  ASSERT_TRUE(LaunchAtMenu());
  EnterLevelFromMenu(72);
  if (HasFatalFailure()) return;
  PlaySolution(72);
  WaitForDialog();
  ASSERT_TRUE(Tap("Level Complete Dialog/Next Button"));
  ASSERT_TRUE(WaitFor([&] { return Scene() == "Ending"; }, 3)) << "in " << Scene();
  ASSERT_TRUE(WaitFor([&] { return InScene("Menu"); }, 60)) << "the ending never ended";
  EXPECT_TRUE(WaitFor([&] { return Tappable(FindButton("Main Buttons/Button Play")); }, 5));
}

}  // namespace
}  // namespace bq::test
