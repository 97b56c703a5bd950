// Pictures of the shipped levels in play, for looking at them: with
// BRISQUEL_LEVEL_SHOTS set to a folder, each level's solution is replayed in
// a headless window and two frames are saved there, "Level_N_start.png" as
// the taps open and "Level_N_play.png" at the solution's shot time.
// BRISQUEL_LEVEL_SHOTS_ONLY="1,8" limits the levels. Skipped otherwise.
#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>

#include "play/solution_replay.h"
#include "platform/render/window.h"
#include "tests/levels/level_fixture.h"

namespace {

namespace fs = std::filesystem;

class LevelShots : public bq::test::LevelTest {
 protected:
  LevelShots() : LevelTest(std::getenv("BRISQUEL_LEVEL_SHOTS") != nullptr) {}
};

std::set<int> Only() {
  std::set<int> only;
  if (const char* s = std::getenv("BRISQUEL_LEVEL_SHOTS_ONLY")) {
    std::stringstream in(s);
    for (std::string item; std::getline(in, item, ',');) only.insert(std::atoi(item.c_str()));
  }
  return only;
}

TEST_F(LevelShots, SavesTwoFramesOfEveryLevel) {
  const char* dir = std::getenv("BRISQUEL_LEVEL_SHOTS");
  if (!dir) GTEST_SKIP() << "set BRISQUEL_LEVEL_SHOTS to a folder to take pictures";
  ASSERT_TRUE(window);
  fs::create_directories(dir);
  std::set<int> only = Only();
  for (int n = 1; n <= 72; ++n) {
    if (!only.empty() && !only.count(n)) continue;
    if (!fs::exists(Solution::FileFor(n))) continue;
    auto solution = Solution::Load(Solution::FileFor(n));
    ASSERT_TRUE(solution);
    float shot = solution->shotTime.value_or(solution->taps.empty() ? 2.f : solution->taps.back().time + 0.6f);
    bool startTaken = false;
    SolutionReplay::Run(engine, *solution, [&](float t) {
      if (!startTaken && t >= 1.05f) {
        startTaken = true;
        EXPECT_EQ(window->SaveScreenshot(fs::path(dir) / ("Level_" + std::to_string(n) + "_start.png")), "");
      }
      if (t >= shot) {
        EXPECT_EQ(window->SaveScreenshot(fs::path(dir) / ("Level_" + std::to_string(n) + "_play.png")), "");
        return false;
      }
      window->Present();
      return true;
    });
  }
}

}  // namespace
