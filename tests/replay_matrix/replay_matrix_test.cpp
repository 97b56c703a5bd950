// Every shipped solution plays the same at every frame rate and on every
// screen shape: the same win, the same stars and the same final state of
// every body. The whole matrix (every level, four frame rates, three
// screens) runs when BRISQUEL_REPLAY_MATRIX=full, as scripts/test does in a
// release build; otherwise the levels below run through it.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "frontend/game_types.h"
#include "platform/engine/log.h"
#include "platform/engine/preferences.h"
#include "platform/engine/resources.h"
#include "play/solution_replay.h"

namespace {

namespace fs = std::filesystem;

// Levels that once depended on the frame rate or the window's shape.
const std::vector<int> kSlice = {15, 20, 59, 63, 70};

bool Full() {
  const char* v = std::getenv("BRISQUEL_REPLAY_MATRIX");
  return v && std::string(v) == "full";
}

std::vector<int> Levels() {
  std::vector<int> levels;
  for (int n = 1; n <= 72; ++n)
    if (fs::exists(fs::path(BRISQUEL_SOURCE_ASSETS) / "Resources/Prefabs/Levels" / ("Level_" + std::to_string(n) + ".solution.json")))
      levels.push_back(n);
  return levels;
}

struct Display {
  int fps, width, height;
};
const Display kDisplays[] = {{60, 1280, 720},  {30, 1280, 720},  {100, 1280, 720},  {144, 1280, 720},
                             {60, 1024, 768},  {30, 1024, 768},  {100, 1024, 768},  {144, 1024, 768},
                             {60, 2560, 1080}, {30, 2560, 1080}, {100, 2560, 1080}, {144, 2560, 1080}};

class ReplayMatrix : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    if (!Full() && std::find(kSlice.begin(), kSlice.end(), GetParam()) == kSlice.end())
      GTEST_SKIP() << "in the full matrix only (BRISQUEL_REPLAY_MATRIX=full)";
    bq::Log::SetConsole(false, false);
    bq::Resources::SetAssetsRoot(BRISQUEL_SOURCE_ASSETS);
    RegisterGameTypes();
  }
};

TEST_P(ReplayMatrix, SameWinStarsAndStateOnEveryDisplay) {
  int level = GetParam();
  auto solution = Solution::Load(Solution::FileFor(level));
  ASSERT_TRUE(solution);
  ReplayResult first;
  for (const Display& d : kDisplays) {
    bq::Preferences::OpenInMemory();
    ReplayOptions o;
    o.fps = d.fps;
    o.width = d.width;
    o.height = d.height;
    ReplayResult r = SolutionReplay::RunHeadless(*solution, o);
    std::string at = "level " + std::to_string(level) + " at " + std::to_string(d.fps) + " fps on " +
                     std::to_string(d.width) + "x" + std::to_string(d.height);
    ASSERT_TRUE(r.problem.empty()) << at << ": " << r.problem;
    if (std::getenv("BRISQUEL_REPLAY_MATRIX_PRINT"))
      std::printf("%s: %s %d stars at %.3f s, step %d, state %s\n", at.c_str(), r.won ? "won" : "lost", r.stars, r.winTime,
                  r.steps, StateHashText(r.stateHash).c_str());
    EXPECT_TRUE(r.won) << at;
    EXPECT_EQ(r.stars, solution->stars) << at;
    if (&d == &kDisplays[0]) {
      first = r;
      continue;
    }
    EXPECT_EQ(StateHashText(r.stateHash), StateHashText(first.stateHash)) << at;
    EXPECT_EQ(r.steps, first.steps) << at;
  }
}

INSTANTIATE_TEST_SUITE_P(Shipped, ReplayMatrix, ::testing::ValuesIn(Levels()),
                         [](const auto& info) { return "Level_" + std::to_string(info.param); });

}  // namespace
