#include "frontend/level_record_strip.h"
#include "play/solution_demo.h"
#include "play/solution_writer.h"
#include "platform/ui/ui_label.h"
#include "tests/record/record_fixture.h"

namespace bq::test {
namespace {

// A won attempt becomes the best run, kept in the data folder; the level
// page tells the record and plays that run back in the level, to the very
// state the player's win ended in; so does a replay of the file.
TEST_F(RecordTest, TheBestRunIsKeptShownOnTheLevelPageAndReplaysExactly) {
  EnterLevel(8);
  if (HasFatalFailure()) return;
  Retry();  // one failed attempt first
  if (HasFatalFailure()) return;
  PlaySolution(8);
  WaitForDialog();
  ASSERT_TRUE(Recorder().lastWin());
  const Solution won = *Recorder().lastWin();
  const uint64_t wonHash = Recorder().lastWinHash();
  auto best = RecordOfPlay::BestRun(8);
  ASSERT_TRUE(best) << RecordOfPlay::BestRunFile(8);
  EXPECT_EQ(SolutionText(*best), SolutionText(won));
  ASSERT_TRUE(SolutionWinTime(RecordOfPlay::BestRunFile(8)));
  EXPECT_FLOAT_EQ(*SolutionWinTime(RecordOfPlay::BestRunFile(8)), Recorder().lastWinSeconds());
  LevelRecord r = LevelRecord::Load(8);
  EXPECT_EQ(r.attempts, 2);
  EXPECT_EQ(r.wins, 1);
  EXPECT_EQ(r.bestStars, won.stars);
  ASSERT_TRUE(r.bestTime);
  EXPECT_FLOAT_EQ(*r.bestTime, Recorder().lastWinSeconds());

  // The level page names the level in focus: its attempts and best time.
  ASSERT_TRUE(Tap("Level Complete Dialog/Menu Button"));
  ASSERT_TRUE(WaitFor([&] { return InScene("Menu"); }));
  ASSERT_TRUE(Tap("Main Buttons/Button Play"));
  LevelRecordStrip* strip = nullptr;
  ASSERT_TRUE(WaitFor([&] { return (strip = engine.FindObjectOfType<LevelRecordStrip>()) != nullptr; }, 3));
  ASSERT_TRUE(WaitFor([&] { return strip->level() == 8; }, 3)) << strip->level() << " " << MenuController::com->currentLevelPage << " " << GameMaster::Profile->currentLevel;
  char text[64];
  std::snprintf(text, sizeof text, "Level 8:  2 attempts,  best time %.2f s", static_cast<double>(*r.bestTime));
  EXPECT_EQ(strip->label->text, text);
  // Another level in focus: the pointer over level 9, never played.
  Input::InjectMouseMove(*ScreenOf(Item(9)->entity()));
  ASSERT_TRUE(WaitFor([&] { return strip->level() == 9; }, 1));
  EXPECT_EQ(strip->label->text, "Level 9:  not played yet");
  EXPECT_FALSE(FindButton("Level Record/Watch Best Button"));  // no best run to watch
  Input::InjectMouseMove(*ScreenOf(Item(8)->entity()));
  ASSERT_TRUE(WaitFor([&] { return strip->level() == 8; }, 1));

  // "Watch your best" plays it in the level, to the same state.
  ASSERT_TRUE(Tap("Level Record/Watch Best Button"));
  ASSERT_TRUE(WaitFor([&] { return InScene("Level") && SolutionDemo::com && SolutionDemo::com->playing(); }, 3));
  EXPECT_EQ(GameMaster::Profile->currentLevel, 8);
  EXPECT_EQ(SolutionDemo::com->caption->text, SolutionDemo::string_bestCaption);
  ASSERT_TRUE(WaitFor([&] { return SolutionDemo::com->wonLast(); }, best->timeLimit));
  EXPECT_EQ(SolutionDemo::com->starsLast(), won.stars);
  EXPECT_EQ(StateHashText(Recorder().lastWinHash()), StateHashText(wonHash));
  EXPECT_EQ(LevelRecord::Load(8).wins, 1);  // watching is not winning
  ASSERT_TRUE(WaitForLevel(8, GameMaster::Gameplay->levelPanel.get()));
  EXPECT_FALSE(GameMaster::Gameplay->demonstration);

  // And the file replays to it too.
  ReplayResult replay = SolutionReplay::RunHeadless(*best);
  EXPECT_EQ(replay.problem, "");
  EXPECT_TRUE(replay.won);
  EXPECT_EQ(replay.stars, won.stars);
  EXPECT_EQ(StateHashText(replay.stateHash), StateHashText(wonHash));
}

}  // namespace
}  // namespace bq::test
