// The in-game interface: dialogs, fades, touch switches, header and attempts.
#include "frontend/level_complete_dialog.h"
#include "platform/render/texture.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_panel.h"
#include "platform/ui/ui_texture.h"
#include "tests/play/play_fixture.h"

namespace {

using bq::test::PlayTest;

// Calls the interface controller directly and checks dialogs, fades and buttons as game time
// passes. The retry button shows whether interface input is on, and isEnableTouchGamePlay whether
// level taps are. The two are switched apart: once a dialog has slid in, its buttons work again
// while level taps wait until it closes. AttemptsTest doesn't use this fixture, because its stored
// values must be in place before the level starts.
class UIControllerTest : public PlayTest {
 protected:
  UIControllerTest() {
    StartLevel(1);
    Run(1.1);
    dialog = &ui().levelCompleteDialog->entity();
    retry = engine.Find("Retry Button")->GetComponent<bq::UIButton>();
  }
  bq::Entity* dialog = nullptr;
  bq::UIButton* retry = nullptr;
};

TEST_F(UIControllerTest, ShowDialogWithDefaultsSlidesInOverThreeTenths) {
  bool done = false;
  ui().ShowDialog(dialog, [&] { done = true; });
  EXPECT_TRUE(dialog->activeSelf());
  EXPECT_TRUE(ui().blackPanel->entity().activeSelf());
  EXPECT_FALSE(retry->isEnabled);
  EXPECT_FALSE(gameplay().isEnableTouchGamePlay);
  Frame();
  EXPECT_EQ(Plays("snd_showHideDialog"), 1);
  // Still short of the 0.3 s slide, so the callback must not have come; the next 0.1 s carries
  // time past the end.
  Run(0.25);
  EXPECT_FALSE(done);
  Run(0.1);
  EXPECT_TRUE(done);
  EXPECT_NEAR(dialog->position().y, ui().positions[0]->position().y, 1e-3f);
  EXPECT_TRUE(retry->isEnabled) << "touch UI comes back after the slide-in";
  EXPECT_FALSE(gameplay().isEnableTouchGamePlay) << "level taps stay off while the dialog is up";
}

TEST_F(UIControllerTest, CloseDialogWithDefaultsSlidesOutOverTwoTenthsAndHidesTheBackdrop) {
  ui().ShowDialog(dialog, nullptr);
  // Lets the 0.3 s slide-in finish, so that the close starts from a dialog at rest.
  Run(0.4);
  bool done = false;
  // The third argument asks for a fade to black and the fourth for hiding the backdrop; the next
  // test passes them the other way round.
  ui().CloseDialog(dialog, [&] { done = true; }, false, true);
  Run(0.15);
  EXPECT_FALSE(done);
  Run(0.1);
  EXPECT_TRUE(done);
  EXPECT_FALSE(dialog->activeSelf());
  EXPECT_FALSE(ui().blackPanel->entity().activeSelf());
  EXPECT_TRUE(retry->isEnabled);
  EXPECT_TRUE(gameplay().isEnableTouchGamePlay);
  EXPECT_FLOAT_EQ(ui().blackPanelOverlay->alpha(), 0.f);
}

TEST_F(UIControllerTest, CloseDialogWithFadeDarkensOverTheSlide) {
  ui().ShowDialog(dialog, nullptr);
  Run(0.4);
  ui().CloseDialog(dialog, nullptr, true, false);
  Run(0.1);
  // 0.1 s into a 0.2 s slide is half the fade, hence 0.5. The tolerance of 0.1 equals 0.02 s, a
  // little more than one frame at 60 per second.
  EXPECT_NEAR(ui().blackPanelOverlay->alpha(), 0.5f, 0.1f);
  EXPECT_FALSE(retry->isEnabled);
  Run(0.15);
  EXPECT_FLOAT_EQ(ui().blackPanelOverlay->alpha(), 1.f);
  EXPECT_TRUE(ui().blackPanel->entity().activeSelf()) << "the backdrop stays when not asked to hide";
  EXPECT_TRUE(retry->isEnabled);
  EXPECT_TRUE(gameplay().isEnableTouchGamePlay);
}

TEST_F(UIControllerTest, FadesUseTheDefaultSpeedAndCallBack) {
  int calls = 0;
  // A negative duration selects the default of 0.3 s.
  ui().FadeIn(-1, [&] { ++calls; });
  EXPECT_FALSE(retry->isEnabled);
  Run(0.2);
  // 0.2 s of the 0.3 s fade gives about 0.66, and the margin of 0.07 is worth roughly 0.02 s.
  EXPECT_NEAR(ui().blackPanelOverlay->alpha(), 0.66f, 0.07f);
  Run(0.15);
  EXPECT_EQ(calls, 1);
  EXPECT_FLOAT_EQ(ui().blackPanelOverlay->alpha(), 1.f);
  // An explicit duration replaces the default, and a null action must be accepted when the fade
  // ends.
  ui().FadeOut(0.5f, nullptr);  // no completion action
  Run(0.6);
  EXPECT_FLOAT_EQ(ui().blackPanelOverlay->alpha(), 0.f);
  EXPECT_TRUE(retry->isEnabled);
}

TEST_F(UIControllerTest, TheHeaderShowsTheLevelNumber) {
  // The number is changed directly on the profile and nothing tells the interface, so the label
  // has to pick it up within the next frame.
  profile().currentLevel = 12;
  Frame();
  EXPECT_EQ(ui().lblLevel->text, "12");
}

TEST_F(UIControllerTest, TheSoundButtonSwapsItsTextureEachPress) {
  auto on = bq::Resources::Load<bq::Texture>("Textures/UI/btn_sound");
  auto mute = bq::Resources::Load<bq::Texture>("Textures/UI/btn_sound_mute");
  ASSERT_TRUE(on && mute);
  EXPECT_EQ(ui().soundToggleButton->mainTexture, on);
  ui().SoundToggleButton_OnClick();
  EXPECT_FALSE(GameMaster::Sound->isSoundOn);
  EXPECT_EQ(ui().soundToggleButton->mainTexture, mute);
  ui().SoundToggleButton_OnClick();
  EXPECT_EQ(ui().soundToggleButton->mainTexture, on);
}

struct AttemptCase {
  bool won;
  int storedAttempts;  // -1: no counter yet
  bool retry;          // else exit to the menu
  int expected;        // -1: no counter afterwards
};

class AttemptsTest : public PlayTest, public ::testing::WithParamInterface<AttemptCase> {};

TEST_P(AttemptsTest, RetryAndExitCountAttemptsOnUnwonLevels) {
  const AttemptCase& c = GetParam();
  // Stored stars are what mark the level as won. Both values are written before StartLevel so that
  // the level begins with them.
  if (c.won) bq::Preferences::SetInt("starAtLevel_1", 2);
  if (c.storedAttempts >= 0) bq::Preferences::SetInt("attemptsAtLevel_1", c.storedAttempts);
  StartLevel(1);
  Run(1.1);
  if (c.retry) {
    ui().RetryButton_OnClick();
  } else {
    ui().ExitToMenuButton_OnClick();
  }
  // Read before any more time runs, so the counter has to be stored by the button call itself; the
  // scene change gets the half second below.
  if (c.expected < 0) {
    EXPECT_FALSE(bq::Preferences::HasKey("attemptsAtLevel_1"));
  } else {
    EXPECT_EQ(bq::Preferences::GetInt("attemptsAtLevel_1"), c.expected);
  }
  Run(0.5);
  EXPECT_EQ(engine.activeScene().name, c.retry ? "Level" : "Menu");
}

// With no counter stored, a retry leaves 2 and an exit leaves 1. With one stored, either button
// adds one: 2 becomes 3 and 3 becomes 4. On a won level the counter is left as it was, so a
// missing one stays missing and 5 stays 5.
INSTANTIATE_TEST_SUITE_P(Counter, AttemptsTest,
                         ::testing::Values(AttemptCase{false, -1, true, 2}, AttemptCase{false, 2, true, 3},
                                           AttemptCase{false, -1, false, 1}, AttemptCase{false, 3, false, 4},
                                           AttemptCase{true, -1, true, -1}, AttemptCase{true, 5, false, 5}));

}  // namespace
