#include <cmath>

#include "pieces/box_controller.h"
#include "platform/engine/time.h"
#include "play/solution_writer.h"
#include "tests/record/record_fixture.h"

namespace bq::test {
namespace {

bool OnAStepBoundary(float seconds) {
  return std::llround(static_cast<double>(seconds) * 1e6) % Time::kFixedStepMicros == 0;
}

TEST(RecordFiles, EachWinIsNumberedBeforeTheExtension) {
  struct Case {
    const char* file;
    int n;
    const char* numbered;
  };
  for (Case c : {Case{"runs/win.json", 1, "runs/win.1.json"}, Case{"Level_7.solution.json", 12, "Level_7.solution.12.json"},
                 Case{"/tmp/record", 2, "/tmp/record.2"}})
    EXPECT_EQ(AttemptRecorder::NumberedFile(c.file, c.n), c.numbered) << c.file;
}

TEST(RecordFiles, AWrittenSolutionReadsBackTapForTap) {
  ScratchDir dir;
  Solution s;
  s.level = 9;
  s.stars = 2;
  s.timeLimit = AttemptRecorder::TimeLimitFor(31.5f);
  // Long attempts too: a boundary late in the run must read back as the same boundary.
  s.taps = {{"Blocks/Left Wood", 1.06f}, {"Blocks/Group/Box (2)", 17.26f}, {"Bombs/TNT", 431.02f}};
  ASSERT_EQ(WriteSolution(dir.path() / "a/b.json", s, 33.4f), "");
  auto back = Solution::Load(dir.path() / "a/b.json");
  ASSERT_TRUE(back);
  EXPECT_EQ(back->level, 9);
  EXPECT_EQ(back->stars, 2);
  EXPECT_FLOAT_EQ(back->timeLimit, 42);
  ASSERT_EQ(back->taps.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(back->taps[i].box, s.taps[i].box);
    EXPECT_FLOAT_EQ(back->taps[i].time, s.taps[i].time);
  }
  EXPECT_FLOAT_EQ(*SolutionWinTime(dir.path() / "a/b.json"), 33.4f);
  EXPECT_EQ(AttemptRecorder::TimeLimitFor(4.2f), 30);
}

// --record: the player's own wins, tap for tap, in the solution format;
// FILE the latest, each one numbered beside it.
TEST_F(RecordTest, EveryWonAttemptIsWrittenAsASolution) {
  const std::filesystem::path file = dataDir / "runs" / "win.json";
  AttemptRecorder::Configure(true, file);
  EnterLevel(8);
  if (HasFatalFailure()) return;
  auto shipped = Solution::Load(Solution::FileFor(8));
  ASSERT_TRUE(shipped);
  PlaySolution(8);
  ASSERT_TRUE(Recorder().lastWin());
  const Solution won = *Recorder().lastWin();
  EXPECT_EQ(won.level, 8);
  EXPECT_EQ(won.stars, GameMaster::Gameplay->star);
  EXPECT_GE(won.timeLimit, 30);
  ASSERT_EQ(won.taps.size(), shipped->taps.size());
  for (size_t i = 0; i < won.taps.size(); ++i) {
    EXPECT_EQ(won.taps[i].box, shipped->taps[i].box);
    EXPECT_TRUE(OnAStepBoundary(won.taps[i].time)) << won.taps[i].time;
    EXPECT_GT(won.taps[i].time, 1.f);  // after the fade
  }
  auto latest = Solution::Load(file);
  auto first = Solution::Load(dataDir / "runs" / "win.1.json");
  ASSERT_TRUE(latest && first);
  EXPECT_EQ(SolutionText(*latest), SolutionText(won));
  EXPECT_EQ(SolutionText(*first), SolutionText(won));
  // Replayed, it wins as the player did, to the same state.
  const uint64_t wonHash = Recorder().lastWinHash();

  // Again from the dialog's replay, with a tap on a box that a tap leaves
  // alone first (no part of the solution), then the winning taps.
  WaitForDialog();
  Entity* before = GameMaster::Gameplay->levelPanel.get();
  ASSERT_TRUE(Tap("Level Complete Dialog/Replay Button"));
  ASSERT_TRUE(WaitForLevel(8, before));
  ASSERT_TRUE(WaitForTaps());
  BoxController* stays = nullptr;
  for (BoxController* box : GameMaster::Gameplay->levelPanel->GetComponentsInChildren<BoxController>())
    if (box->boxType != BoxController::BoxType::CanBeDestroy && box->boxType != BoxController::BoxType::CanMakeExplosion)
      stays = box;
  ASSERT_TRUE(stays) << "level 8 has no box that a tap leaves alone";
  Vec3 at = Camera::main()->WorldToScreenPoint(stays->entity().position());
  Press({at.x, at.y});
  Frame(kFrame);
  PlaySolution(8);
  EXPECT_TRUE(std::filesystem::exists(dataDir / "runs" / "win.2.json"));
  EXPECT_FALSE(std::filesystem::exists(dataDir / "runs" / "win.3.json"));
  auto second = Solution::Load(file);
  ASSERT_TRUE(second);
  EXPECT_EQ(second->taps.size(), shipped->taps.size());
  EXPECT_EQ(SolutionText(*second), SolutionText(*Recorder().lastWin()));

  ReplayResult replay = SolutionReplay::RunHeadless(*first);
  EXPECT_EQ(replay.problem, "");
  EXPECT_TRUE(replay.won);
  EXPECT_EQ(replay.stars, won.stars);
  EXPECT_EQ(StateHashText(replay.stateHash), StateHashText(wonHash));
}

// As the game runs: the files go to the save writer. A win's number is
// taken when it is handed to the writer, so the next win never takes it
// again, even while the first file is not on disk yet.
TEST_F(RecordTest, WinsWrittenOnTheSaveWriterKeepANumberEach) {
  const std::filesystem::path file = dataDir / "runs" / "win.json";
  const std::filesystem::path one = dataDir / "runs" / "win.1.json", two = dataDir / "runs" / "win.2.json";
  AttemptRecorder::Configure(true, file);
  Preferences::WriteInBackground(true);
  EnterLevel(8);
  if (HasFatalFailure()) return;
  PlaySolution(8);
  ASSERT_TRUE(Recorder().lastWin());
  const std::string first = SolutionText(*Recorder().lastWin());
  ASSERT_TRUE(Preferences::Flush());
  ASSERT_TRUE(Solution::Load(one));
  EXPECT_EQ(SolutionText(*Solution::Load(one)), first);
  // Taken off the disk again: from here on the first win's file is, for the
  // recorder, one the writer has not got to yet.
  std::filesystem::remove(one);

  WaitForDialog();
  Entity* before = GameMaster::Gameplay->levelPanel.get();
  ASSERT_TRUE(Tap("Level Complete Dialog/Replay Button"));
  ASSERT_TRUE(WaitForLevel(8, before));
  ASSERT_TRUE(WaitForTaps());
  PlaySolution(8);
  ASSERT_TRUE(Recorder().lastWin());
  const std::string second = SolutionText(*Recorder().lastWin());
  Preferences::WriteInBackground(false);  // waits for the writer
  EXPECT_FALSE(std::filesystem::exists(one));
  auto kept = Solution::Load(two);
  auto latest = Solution::Load(file);
  ASSERT_TRUE(kept && latest);
  EXPECT_EQ(SolutionText(*kept), second);
  EXPECT_EQ(SolutionText(*latest), second);
}

}  // namespace
}  // namespace bq::test
