// The reveal: slide-in, stars one by one, the share step, touch back on.
#include <cmath>

#include "core/effect_controller.h"
#include "tests/dialog/dialog_fixture.h"

namespace bq::test {
namespace {

using Reveal = DialogTest;

// The tolerance is just over one 10 ms frame, so an event noticed one frame late still matches:
// Near(0.3) takes 0.31 but not 0.32.
MATCHER_P(Near, want, "") { return std::abs(arg - want) < 0.011; }

// A single pass over the reveal samples the dialog after each frame, and the recorded sound times
// are compared once the loop is over.
TEST_F(Reveal, ThreeStarWinFollowsItsTimeline) {
  StartWonLevel();
  ShowDialog(3);
  Entity* ask = dialog().askShareDialog.get();
  // -1 means not seen yet. Each time is set once, at the first frame that shows the state, and a
  // state that never comes leaves -1, which fails Near(2.0).
  double touchBack = -1, askInPlace = -1;
  int starsAt[4] = {};  // stars shown just after 0.3, 0.8, 1.3, 1.8 s
  const double probes[4] = {0.31, 0.81, 1.31, 1.81};
  int probe = 0;
  while (Now() < 2.3) {
    Frame(kFrame);
    if (touchBack < 0 && TouchUI()) touchBack = Now();
    // Being active is not enough here, because the ask dialog is already active while it slides.
    // It is in place once its local y has reached 0.
    if (askInPlace < 0 && ask->activeSelf() && std::abs(ask->localPosition().y) < 1e-3f) askInPlace = Now();
    // The index is tested first so that probes[4] is never read. The 1e-4 absorbs rounding in the
    // summed frame times, which could put the 31st frame slightly below 0.31.
    if (probe < 4 && Now() >= probes[probe] - 1e-4) starsAt[probe++] = StarsShown();
  }
  EXPECT_THAT(PlayTimes("snd_levelComplete"), ::testing::ElementsAre(Near(0.0)));
  // ElementsAre also fixes the number of plays, so a fourth star sound would fail.
  EXPECT_THAT(PlayTimes("snd_showStar"), ::testing::ElementsAre(Near(0.3), Near(0.8), Near(1.3)));
  EXPECT_THAT(PlayTimes("snd_showAskShare"), ::testing::ElementsAre(Near(1.8)));
  EXPECT_THAT(starsAt, ::testing::ElementsAre(1, 2, 3, 3));
  EXPECT_THAT(touchBack, Near(2.0));
  EXPECT_THAT(askInPlace, Near(2.0));
  EXPECT_TRUE(dialog().blackPanelForAskShareDialog->activeSelf());
  EXPECT_FALSE(dialog().shareButton->activeSelf());
  EXPECT_EQ(dialog().title->text, "Level 1 Complete");
}

TEST_F(Reveal, TouchUIStaysOffThroughoutTheReveal) {
  StartWonLevel();
  ShowDialog(3);
  // Checked before a frame has run: Show itself has to turn touch off.
  EXPECT_FALSE(TouchUI());
  // The last frame of this loop lands on about 1.99 s, one frame before touch is due back.
  while (Now() < 1.99) {
    Frame(kFrame);
    ASSERT_FALSE(TouchUI()) << "at " << Now() << " s";
    ASSERT_FALSE(Button("Menu Button")->isEnabled);
    ASSERT_FALSE(gameplay().isEnableTouchGamePlay);
  }
  RunUntil(2.0);
  EXPECT_TRUE(TouchUI());
  EXPECT_TRUE(Button("Ask Share Dialog/Ask Share Button")->isEnabled);
  EXPECT_FALSE(gameplay().isEnableTouchGamePlay);  // level taps stay off under a dialog
}

TEST_F(Reveal, EachStarSparklesAndShakesTheInterfaceCamera) {
  StartWonLevel();
  ShowDialog(1);
  // Stops on the frame of the first star, while its shake and sparkle are still fresh.
  RunUntil(0.3);
  ASSERT_TRUE(EffectController::instance);
  EXPECT_TRUE(EffectController::instance->isShakeUICamera);
  EXPECT_GT(EffectController::instance->shakeCamera, 0.3f);
  ASSERT_TRUE(EffectController::SetupEffectT);
  Entity* sparkle = EffectController::SetupEffectT.get();
  EXPECT_EQ(sparkle->layer, 5);
  EXPECT_NEAR(sparkle->position().x, dialog().stars[0]->position().x, 1e-3f);
  EXPECT_NEAR(sparkle->position().y, dialog().stars[0]->position().y, 1e-3f);
  // Drawn by the interface camera only: every part of it is on the interface layer.
  ASSERT_GT(sparkle->childCount(), 0);
  for (int i = 0; i < sparkle->childCount(); ++i) EXPECT_EQ(sparkle->GetChild(i)->layer, 5);
  // ... and over the dialog's star images.
  Widget* star = dialog().stars[0]->GetComponent<Widget>();
  for (auto* r : sparkle->GetComponentsInChildren<Renderable>()) {
    EXPECT_EQ(r->sortingLayerName, star->sortingLayerName);
    EXPECT_GT(r->sortingOrder, star->sortingOrder);
  }
}

// Stars collected -> stars shown, and when the share step comes (share button:
// fewer than 3 stars do not ask with the default rule).
struct StarCase {
  int collected;
  // Equal to the stars collected except at zero, where one star is still shown.
  int shown;
  // Seconds from the show: 0.3 before the first star plus 0.5 for each one shown, so 2 stars give
  // 0.3 + 2 * 0.5 = 1.3.
  double shareStep;
};

class RevealByStars : public DialogTest, public ::testing::WithParamInterface<StarCase> {};

TEST_P(RevealByStars, ShowsTheStarsEarned) {
  const StarCase c = GetParam();
  StartWonLevel();
  ShowDialog(c.collected);
  // Past the end of the longest case, where three stars finish at 2.0 s.
  RunUntil(2.5);
  EXPECT_EQ(StarsShown(), c.shown);
  EXPECT_EQ(PlayTimes("snd_showStar").size(), static_cast<size_t>(c.shown));
  // The two forms of the share step play different clips, so the clip to look for depends on the
  // case.
  if (c.collected < 3) {
    EXPECT_THAT(PlayTimes("snd_showHideDialog"), ::testing::ElementsAre(Near(c.shareStep)));
    EXPECT_TRUE(dialog().shareButton->activeSelf());
    EXPECT_NEAR(dialog().shareButton->localPosition().y, -387, 1e-3f);
    EXPECT_FALSE(dialog().askShareDialog->activeSelf());
  } else {
    EXPECT_THAT(PlayTimes("snd_showAskShare"), ::testing::ElementsAre(Near(c.shareStep)));
  }
  EXPECT_TRUE(TouchUI());
}

INSTANTIATE_TEST_SUITE_P(Stars, RevealByStars,
                         ::testing::Values(StarCase{0, 1, 0.8}, StarCase{1, 1, 0.8}, StarCase{2, 2, 1.3},
                                           StarCase{3, 3, 1.8}));

TEST_F(Reveal, TheShareButtonSlidesUpFromBelow) {
  StartWonLevel();
  ShowDialog(1);
  RunUntil(0.8);
  Entity* share = dialog().shareButton.get();
  ASSERT_TRUE(share->activeSelf());
  // The slide covers 213 units in 0.2 s, about 11 a frame at constant speed, so 40 also admits a
  // slide that starts faster.
  EXPECT_NEAR(share->localPosition().y, -600, 40);  // at most a frame into the slide
  EXPECT_FALSE(TouchUI());
  RunUntil(0.9);
  EXPECT_GT(share->localPosition().y, -600);
  EXPECT_LT(share->localPosition().y, -387);
  RunUntil(1.0);
  EXPECT_NEAR(share->localPosition().y, -387, 1e-3f);
  EXPECT_TRUE(TouchUI());
}

TEST_F(Reveal, NoShareStepWhenSharingIsSwitchedOff) {
  StartWonLevel();
  social().automaticallyShowShareDialog = false;
  for (int stars : {3, 1}) {
    SCOPED_TRACE(stars);
    // ShowDialog resets the clock, and PlayTimes drops plays from before it, so the second round
    // does not count the sounds of the first.
    ShowDialog(stars);
    double touchBack = -1;
    while (Now() < 2.5) {
      Frame(kFrame);
      if (touchBack < 0 && TouchUI()) touchBack = Now();
    }
    EXPECT_THAT(touchBack, Near(stars == 3 ? 1.8 : 0.8));  // right after the last star's pause
    EXPECT_FALSE(dialog().shareButton->activeSelf());
    EXPECT_FALSE(dialog().askShareDialog->activeSelf());
    EXPECT_FALSE(dialog().blackPanelForAskShareDialog->activeSelf());
    EXPECT_TRUE(PlayTimes("snd_showAskShare").empty());
    EXPECT_TRUE(PlayTimes("snd_showHideDialog").empty());
    // Hidden directly, without the closing slide, so that the next round starts from a hidden
    // dialog.
    dialog().entity().SetActive(false);
  }
}

// The first showing leaves three stars and a used ask dialog behind, and the second has to clear
// both.
TEST_F(Reveal, EachShowingStartsAfresh) {
  StartWonLevel();
  ShowDialog(3);
  RunUntil(2.5);
  dialog().CloseAskShareDialogButton_OnClick();
  RunUntil(2.8);
  dialog().Close();
  RunUntil(3.1);
  EXPECT_FALSE(dialog().entity().activeSelf());
  // A different level shows that the title is written at each showing and not kept from the first.
  profile().currentLevel = 7;
  ShowDialog(1);
  Frame(kFrame);
  // One frame in, no star is due before 0.3 s, so any star seen here would be left over from the
  // first showing.
  EXPECT_EQ(StarsShown(), 0);
  EXPECT_FALSE(dialog().shareButton->activeSelf());
  EXPECT_EQ(dialog().title->text, "Level 7 Complete");
  RunUntil(1.2);
  EXPECT_EQ(StarsShown(), 1);
}

TEST_F(Reveal, CloseSlidesAwayWithoutDarkening) {
  StartWonLevel();
  ShowDialog(1);
  RunUntil(1.5);
  dialog().Close();
  // Halfway through the 0.2 s slide, where the next, replay and menu buttons would have the
  // overlay near 0.5.
  RunUntil(1.6);
  EXPECT_FLOAT_EQ(OverlayAlpha(), 0);
  RunUntil(1.71);
  EXPECT_FALSE(dialog().entity().activeSelf());
  EXPECT_FALSE(ui().blackPanel->entity().activeSelf());
  // The clip plays a second time when the dialog closes at 1.5 s.
  EXPECT_THAT(PlayTimes("snd_levelComplete"), ::testing::ElementsAre(Near(0.0), Near(1.5)));
}

}  // namespace
}  // namespace bq::test
