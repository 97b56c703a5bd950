// When to ask for a share, the share text, and the one social controller.
#include "tests/dialog/dialog_fixture.h"

namespace bq::test {
namespace {

using Social = DialogTest;
using When = SocialController::AskShareWhen;

// One row: the rule and the state it looks at, then the expected answer.
struct AskCase {
  When rule;
  int level;
  int stars;
  int wins;  // levels won since launch
  bool asks;
};

TEST_F(Social, EachRuleAsksWhenItSays) {
  StartWonLevel(5);
  // The rows with 3 and 6 wins ask because the period is 3. The last row casts 9 to a rule and
  // expects no question, although level 5 with 3 stars and 3 wins would satisfy several of the
  // rules above it.
  const AskCase cases[] = {
      {When::LevelCompleteAndGet3Star, 5, 3, 1, true},
      {When::LevelCompleteAndGet3Star, 5, 2, 1, false},
      {When::LevelCompleteAndGet3Star, 5, 0, 1, false},
      {When::LevelCompleteAndGet3StarAtLevel, 5, 3, 1, true},
      {When::LevelCompleteAndGet3StarAtLevel, 5, 2, 1, false},
      {When::LevelCompleteAndGet3StarAtLevel, 6, 3, 1, false},
      {When::TimesCompleteLevel, 5, 1, 3, true},
      {When::TimesCompleteLevel, 5, 1, 4, false},
      {When::TimesCompleteLevel, 5, 1, 5, false},
      {When::TimesCompleteLevel, 5, 1, 6, true},
      {When::TimesCompleteLevel, 5, 1, 1, false},
      {When::CompleteAtLevel, 9, 0, 1, true},
      {When::CompleteAtLevel, 5, 3, 1, false},
      {When::CompleteAllLevel, 5, 0, 1, true},
      {When::CompleteAllLevel, 17, 1, 2, true},
      {static_cast<When>(9), 5, 3, 3, false},
  };
  // These lists decide the level rows: 5 is in the first and 6 is not, while 9 is in the second
  // and 5 is not, so three stars do not help level 5 there.
  social().listLevelCompleteGet3StarToAskShare = {2, 5, 8};
  social().listCompleteLevelToAskShare = {9, 12};
  for (const AskCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "rule " << static_cast<int>(c.rule) << " level " << c.level << " stars "
                                      << c.stars << " wins " << c.wins);
    social().askShareWhen = c.rule;
    profile().currentLevel = c.level;
    gameplay().star = c.stars;
    GameMaster::timesLevelComplete = c.wins;
    // Set again in each round, because the round before ended with the switch off and the asking
    // rows would then fail.
    social().automaticallyShowShareDialog = true;
    EXPECT_EQ(social().CheckShowAskShareDialog(), c.asks);
    // The switch overrules the rule: with it off, even a row that asks must answer no.
    social().automaticallyShowShareDialog = false;
    EXPECT_FALSE(social().CheckShowAskShareDialog());
  }
}

TEST_F(Social, TimesCompleteLevelCountsWinsSinceLaunch) {
  StartWonLevel();
  social().askShareWhen = When::TimesCompleteLevel;
  std::vector<int> asked;
  // Seven wins cover two full periods and one win more, so a rule that asked only once, or went on
  // asking after the third win, would show.
  for (int win = 1; win <= 7; ++win) {
    GameMaster::timesLevelComplete = win;
    if (social().CheckShowAskShareDialog()) asked.push_back(win);
  }
  EXPECT_THAT(asked, ::testing::ElementsAre(3, 6));
  social().timesLevelCompleteToAskShare = 0;  // a broken period asks every time instead of dividing by zero
  // The win count is still 7, no multiple of the old period 3, so this yes can only come from the
  // zero period.
  EXPECT_TRUE(social().CheckShowAskShareDialog());
}

// Other dialog tests lean on these values: three stars bring the ask dialog and fewer bring the
// share button.
TEST_F(Social, TheTemplatesRulesAreTheDefaults) {
  StartWonLevel();
  EXPECT_TRUE(social().automaticallyShowShareDialog);
  EXPECT_EQ(social().askShareWhen, When::LevelCompleteAndGet3Star);
  EXPECT_EQ(social().timesLevelCompleteToAskShare, 3);
}

TEST_F(Social, ShareTextNamesTheLevelAndTheStoreLink) {
  StartWonLevel();
  profile().currentLevel = 12;
  GameMaster::instance->linkGameInStore = "https://example.test/brisquel";
  EXPECT_EQ(social().GetSharingText(),
            "Capture your own face & #Brisquel in this great #puzzlegame! I just beat level 12!\n"
            "https://example.test/brisquel");
  // Without a link the text still ends in the line break after the level.
  GameMaster::instance->linkGameInStore.clear();
  EXPECT_EQ(social().GetSharingText(),
            "Capture your own face & #Brisquel in this great #puzzlegame! I just beat level 12!\n");
}

TEST_F(Social, OneControllerForTheRun) {
  StartWonLevel();
  Ref<SocialController> first = GameMaster::Social;
  // The controller hangs under no other entity, so no parent can take it along when the scene
  // changes.
  EXPECT_EQ(first->entity().parent(), nullptr);
  ASSERT_TRUE(engine.LoadSceneNow("Level"));
  Spawn(R"({"template":"Prefabs/SocialController"})");  // a second copy, as a reloaded menu brings
  // The second copy has this one frame to remove itself before the controllers are counted.
  Frame(kFrame);
  // The handle would read empty if loading the scene or the second copy had destroyed the first
  // controller.
  ASSERT_TRUE(first);
  EXPECT_EQ(GameMaster::Social.get(), first.get());
  EXPECT_EQ(engine.FindObjectsOfType<SocialController>().size(), 1u);
}

}  // namespace
}  // namespace bq::test

namespace bq::test {
namespace {

// Level 1 won three times in a row through its replay button: with the
// TimesCompleteLevel rule only the third win asks to share.
TEST_F(Social, TheThirdWinSinceLaunchAsks) {
  StartWonLevel();
  social().askShareWhen = When::TimesCompleteLevel;
  std::vector<bool> asked;
  for (int win = 1; win <= 3; ++win) {
    SCOPED_TRACE(win);
    // Repeats a wait that StartWonLevel has already made for the first win, but the later rounds
    // need it after the replay rebuilds the level.
    Run(1.1, kFrame);  // the level's fade-in
    Entity* blocks = InLevel("Blocks");
    ASSERT_TRUE(blocks && blocks->childCount() > 0);
    Ref<Entity> box = blocks->GetChild(0);
    TapAt({box->position().x, box->position().y});
    // Waits at most 1500 frames, 15 s of game time, so a level that is not won fails below instead
    // of hanging.
    for (int i = 0; i < 1500 && !dialog().entity().activeSelf(); ++i) Frame(kFrame);
    ASSERT_TRUE(dialog().entity().activeSelf()) << "level 1 was not won";
    EXPECT_EQ(GameMaster::timesLevelComplete, win);
    // Long enough for the whole reveal with any number of stars.
    Run(2.5, kFrame);
    asked.push_back(dialog().askShareDialog->activeSelf());
    // Exactly one of the two is shown: the share button or the ask dialog.
    EXPECT_NE(dialog().shareButton->activeSelf(), asked.back());
    // The first question ends the loop, so one that came too early would leave a shorter list and
    // fail the final check.
    if (asked.back()) break;
    Button("Replay Button")->Click();
    // Covers the 0.2 s slide, after which the replay rebuilds the level.
    Run(0.3, kFrame);
  }
  EXPECT_THAT(asked, ::testing::ElementsAre(false, false, true));
}

}  // namespace
}  // namespace bq::test
