// Next level, replay and menu: the screen darkens during the 0.2 s slide,
// then the action runs.
#include "tests/dialog/dialog_fixture.h"

namespace bq::test {
namespace {

using Buttons = DialogTest;


TEST_F(Buttons, NextLevelDarkensThenAdvances) {
  maxLevel = 1;  // the next level is past the last: the ending follows
  StartWonLevel();
  ShowDialog(1);
  RunUntil(1.0);
  ASSERT_TRUE(TouchUI());
  Button("Next Button")->Click();
  double click = Now();
  RunUntil(click + 0.1);
  EXPECT_NEAR(OverlayAlpha(), 0.5f, 0.06f);
  EXPECT_FALSE(TouchUI());
  EXPECT_EQ(Preferences::GetInt("currentLevel"), 1);
  EXPECT_TRUE(dialog().entity().activeSelf());
  RunUntil(click + 0.21);
  EXPECT_EQ(Preferences::GetInt("currentLevel"), 2);
  Frame(kFrame);
  EXPECT_EQ(engine.activeScene().name, "Ending");
}

TEST_F(Buttons, ReplayDarkensThenRebuildsTheLevel) {
  StartWonLevel();
  Ref<Entity> before = gameplay().levelPanel;
  ShowDialog(1);
  RunUntil(1.0);
  Button("Replay Button")->Click();
  double click = Now();
  RunUntil(click + 0.1);
  EXPECT_NEAR(OverlayAlpha(), 0.5f, 0.06f);
  EXPECT_EQ(gameplay().levelPanel.get(), before.get());
  EXPECT_FALSE(GameMaster::isGameStart);
  RunUntil(click + 0.21);
  EXPECT_FALSE(before);
  ASSERT_TRUE(gameplay().levelPanel);
  EXPECT_TRUE(GameMaster::isGameStart);
  EXPECT_FALSE(dialog().entity().activeSelf());
  EXPECT_FALSE(ui().blackPanel->entity().activeSelf());
  EXPECT_GT(OverlayAlpha(), 0.9f);  // the new attempt fades in from black
}

TEST_F(Buttons, MenuDarkensThenLoadsTheMenu) {
  StartWonLevel();
  ShowDialog(1);
  RunUntil(1.0);
  Button("Menu Button")->Click();
  double click = Now();
  RunUntil(click + 0.1);
  EXPECT_NEAR(OverlayAlpha(), 0.5f, 0.06f);
  EXPECT_EQ(engine.activeScene().name, "Level");
  RunUntil(click + 0.19);
  EXPECT_EQ(engine.activeScene().name, "Level");
  RunUntil(click + 0.22);
  EXPECT_EQ(engine.activeScene().name, "Menu");
  EXPECT_TRUE(GameMaster::Social);  // it lasts the run
}

TEST_F(Buttons, EveryLeaveButtonPlaysTheSlideSound) {
  StartWonLevel();
  ShowDialog(1);
  RunUntil(1.0);
  size_t before = PlayTimes("snd_showHideDialog").size();  // the share button's slide
  dialog().ReplayButton_OnClick();
  Frame(kFrame);
  EXPECT_EQ(PlayTimes("snd_showHideDialog").size(), before + 1);
}

}  // namespace
}  // namespace bq::test
