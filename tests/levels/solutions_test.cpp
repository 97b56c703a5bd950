// Every shipped level is won by its recorded solution with the stars the
// solution names, only after a saw has broken the cage, and none is won by
// waiting.
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "core/game_master.h"
#include "frontend/game_types.h"
#include "play/gameplay_controller.h"
#include "play/player_and_cage_controller.h"
#include "play/solution_replay.h"
#include "play/stuck_level_watch.h"
#include "tests/levels/level_fixture.h"

namespace {

namespace fs = std::filesystem;

std::vector<int> ShippedLevels() {
  std::vector<int> levels;
  for (int n = 1; n <= 72; ++n)
    if (fs::exists(fs::path(BRISQUEL_SOURCE_ASSETS) / "Resources/Prefabs/Levels" / ("Level_" + std::to_string(n) + ".json")))
      levels.push_back(n);
  return levels;
}

class LevelSolution : public bq::test::LevelTest, public ::testing::WithParamInterface<int> {};

TEST_P(LevelSolution, IsWonWithItsStars) {
  int level = GetParam();
  auto solution = Solution::Load(Solution::FileFor(level));
  ASSERT_TRUE(solution) << "level " << level << " ships without a readable solution";
  EXPECT_EQ(solution->level, level);
  // The first frame that sees the hero freed, and the first that offers to
  // try again (a winning run never may).
  float freedAt = -1, lostAt = -1;
  std::string lostFor;
  auto watchCage = [&](float seconds) {
    if (freedAt < 0 && GameMaster::Gameplay && GameMaster::Gameplay->levelPanel)
      for (auto* hero : GameMaster::Gameplay->levelPanel->GetComponentsInChildren<PlayerAndCageController>())
        if (hero->freed) freedAt = seconds;
    if (auto* watch = engine.FindObjectOfType<StuckLevelWatch>(); lostAt < 0 && watch && watch->tryAgainShown()) {
      lostAt = seconds;
      lostFor = StuckLevelWatch::VerdictName(watch->shownFor());
    }
    return true;
  };
  ReplayResult r = SolutionReplay::Run(engine, *solution, watchCage);
  ASSERT_TRUE(r.problem.empty()) << r.problem;
  EXPECT_TRUE(r.won) << "level " << level << " not won within " << solution->timeLimit << " s";
  EXPECT_LT(lostAt, 0.f) << "level " << level << " offered to try again at " << lostAt << " s: " << lostFor;
  if (r.won) {
    EXPECT_GE(freedAt, 0.f) << "level " << level << " won with the hero still caged";
    EXPECT_LE(freedAt, r.winTime) << "level " << level;
  }
  EXPECT_EQ(r.stars, solution->stars) << "level " << level;
  // The result is stored as a player's would be.
  if (r.won) {
    EXPECT_EQ(bq::Preferences::GetInt("starAtLevel_" + std::to_string(level)), std::max(1, r.stars));
  }
}

TEST_P(LevelSolution, IsNotWonByWaiting) {
  ReplayResult r = SolutionReplay::RunIdle(engine, GetParam(), 30.f);
  ASSERT_TRUE(r.problem.empty()) << r.problem;
  EXPECT_FALSE(r.won) << "level " << GetParam() << " won itself without a tap";
}

GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(LevelSolution);
INSTANTIATE_TEST_SUITE_P(Shipped, LevelSolution, ::testing::ValuesIn(ShippedLevels()),
                         [](const auto& info) { return "Level_" + std::to_string(info.param); });

// The replay taps as a player does: a tap during the fade-in, on something
// that is not a box, or on a box that is not there is reported, not passed.
class SolutionReplayProblems : public bq::test::LevelTest {};

TEST_F(SolutionReplayProblems, AreReportedWithTheTap) {
  struct Case {
    const char* box;
    float time;
    const char* says;
  } cases[] = {
      {"Blocks/Wood", 0.5f, "did nothing"},   // the level is still fading in
      {"Ground/Ground", 1.3f, "did nothing"}, // the ground is no box
      {"Blocks/Nothing", 1.3f, "no box"},
  };
  for (const Case& c : cases) {
    Solution s;
    s.level = 1;
    s.stars = 3;
    s.taps = {{c.box, c.time}};
    ReplayResult r = SolutionReplay::Run(engine, s);
    EXPECT_FALSE(r.won) << c.box;
    EXPECT_NE(r.problem.find(c.says), std::string::npos) << c.box << ": " << r.problem;
    GameMaster::isGameStart = false;
  }
  Solution tooLate;
  tooLate.level = 1;
  tooLate.timeLimit = 3;
  ReplayResult r = SolutionReplay::Run(engine, tooLate);
  EXPECT_TRUE(r.problem.empty());
  EXPECT_FALSE(r.won);
}

TEST(SolutionFile, ReadsTheFormatAndNamesWhatIsWrong) {
  bq::test::ScratchDir scratch;
  fs::path file = scratch / "solution.json";
  struct Case {
    const char* text;
    bool ok;
    const char* mentions;
  } cases[] = {
      {R"({"level":3,"stars":2,"taps":[{"box":"Blocks/A","time":1.2},{"box":"Blocks/B","time":2}]})", true, ""},
      {R"({"level":3,"stars":2,"timeLimit":12,"shotTime":2.5,"taps":[]})", true, ""},
      {R"({"stars":2,"taps":[]})", false, "'level'"},
      {R"({"level":3,"stars":4,"taps":[]})", false, "'stars'"},
      {R"({"level":3,"stars":1,"taps":[{"time":1}]})", false, "taps[0]"},
      {R"({"level":3,"stars":1,"taps":[{"box":"A","time":2},{"box":"B","time":1}]})", false, "time order"},
      {R"([1,2])", false, "not a JSON object"},
  };
  for (const Case& c : cases) {
    { std::ofstream(file) << c.text; }
    bq::LogCapture log;
    auto s = Solution::Load(file);
    EXPECT_EQ(s.has_value(), c.ok) << c.text;
    if (!c.ok) {
      ASSERT_FALSE(log.Lines().empty()) << c.text;
      EXPECT_NE(log.Lines().back().text.find(c.mentions), std::string::npos) << log.Lines().back().text;
    }
  }
  { std::ofstream(file) << cases[0].text; }
  auto s = Solution::Load(file);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->level, 3);
  EXPECT_EQ(s->stars, 2);
  EXPECT_FLOAT_EQ(s->timeLimit, 30);
  ASSERT_EQ(s->taps.size(), 2u);
  EXPECT_EQ(s->taps[1].box, "Blocks/B");
  EXPECT_FLOAT_EQ(s->taps[1].time, 2);
  fs::remove(file);
}

}  // namespace

namespace {

// The runner other tools build on: an engine of its own, nothing drawn, the
// level's outcome and its final state.
TEST(SolutionReplayHeadless, PlaysALevelInAnEngineOfItsOwn) {
  bq::Resources::SetAssetsRoot(BRISQUEL_SOURCE_ASSETS);
  bq::Preferences::OpenInMemory();
  bq::Log::SetConsole(false, false);
  RegisterGameTypes();
  auto solution = Solution::Load(Solution::FileFor(1));
  ASSERT_TRUE(solution);
  ReplayOptions o;
  o.fps = 100;
  ReplayResult r = SolutionReplay::RunHeadless(*solution, o);
  ASSERT_TRUE(r.problem.empty()) << r.problem;
  EXPECT_TRUE(r.won);
  EXPECT_EQ(r.stars, solution->stars);
  EXPECT_NE(r.stateHash, 0u);
  // 50 physics steps a second of game time, whatever the frame rate.
  EXPECT_NEAR(r.steps, r.winTime * 50, 2);
  EXPECT_EQ(StateHashText(0x9f3cull), "0000000000009f3c");
  EXPECT_FALSE(GameMaster::instance) << "the run's hub is gone with its engine";
}

}  // namespace

namespace {

// A retry plays exactly like the first attempt: the physics clock, the
// random numbers and the bodies all start afresh.
class TwoAttempts : public bq::test::LevelTest {};

TEST_F(TwoAttempts, InARowEndInTheSameState) {
  for (int level : {11, 59}) {
    auto solution = Solution::Load(Solution::FileFor(level));
    ASSERT_TRUE(solution);
    ReplayResult first = SolutionReplay::Run(engine, *solution);
    ASSERT_TRUE(first.problem.empty()) << first.problem;
    ASSERT_TRUE(first.won) << "level " << level;
    // The dialog's replay: straight on, the previous attempt still on screen.
    ReplayOptions again;
    again.retry = true;
    again.fps = 144;
    ReplayResult second = SolutionReplay::Run(engine, *solution, again);
    ASSERT_TRUE(second.problem.empty()) << second.problem;
    EXPECT_TRUE(second.won) << "level " << level;
    EXPECT_EQ(second.stars, first.stars) << "level " << level;
    EXPECT_EQ(second.steps, first.steps) << "level " << level;
    EXPECT_EQ(StateHashText(second.stateHash), StateHashText(first.stateHash)) << "level " << level;
  }
}

}  // namespace
