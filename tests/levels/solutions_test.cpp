// Every shipped level is won by its recorded solution with the stars the
// solution names, and none is won by waiting.
#include <filesystem>

#include "play/solution_replay.h"
#include "tests/support/game_fixture.h"

namespace {

namespace fs = std::filesystem;

std::vector<int> ShippedLevels() {
  std::vector<int> levels;
  for (int n = 1; n <= 72; ++n)
    if (fs::exists(fs::path(BRISQUEL_SOURCE_ASSETS) / "Resources/Prefabs/Levels" / ("Level_" + std::to_string(n) + ".json")))
      levels.push_back(n);
  return levels;
}

class LevelSolution : public bq::test::GameTest, public ::testing::WithParamInterface<int> {};

TEST_P(LevelSolution, IsWonWithItsStars) {
  int level = GetParam();
  auto solution = Solution::Load(Solution::FileFor(level));
  ASSERT_TRUE(solution) << "level " << level << " ships without a readable solution";
  EXPECT_EQ(solution->level, level);
  ReplayResult r = SolutionReplay::Run(engine, *solution);
  ASSERT_TRUE(r.problem.empty()) << r.problem;
  EXPECT_TRUE(r.won) << "level " << level << " not won within " << solution->timeLimit << " s";
  EXPECT_EQ(r.stars, solution->stars) << "level " << level;
}

TEST_P(LevelSolution, IsNotWonByWaiting) {
  ReplayResult r = SolutionReplay::RunIdle(engine, GetParam(), 30.f);
  EXPECT_FALSE(r.won) << "level " << GetParam() << " won itself without a tap";
}

GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(LevelSolution);
INSTANTIATE_TEST_SUITE_P(Shipped, LevelSolution, ::testing::ValuesIn(ShippedLevels()),
                         [](const auto& info) { return "Level_" + std::to_string(info.param); });

}  // namespace
