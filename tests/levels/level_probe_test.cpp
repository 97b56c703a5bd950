// An authoring aid for timing puzzles: with BRISQUEL_LEVEL_PROBE=N the
// solution of level N is replayed with its last tap moved through a range of
// times (BRISQUEL_LEVEL_PROBE_FROM, _TO, _STEP; default 1.05 to 6 by 0.1),
// and each outcome is printed. Skipped otherwise.
#include <cstdio>
#include <cstdlib>

#include "core/game_master.h"
#include "play/solution_replay.h"
#include "tests/levels/level_fixture.h"

namespace {

float EnvFloat(const char* name, float fallback) {
  const char* v = std::getenv(name);
  return v ? std::strtof(v, nullptr) : fallback;
}

class LevelProbe : public bq::test::LevelTest {};

TEST_F(LevelProbe, PrintsTheOutcomeOfEachTimeOfTheLastTap) {
  const char* which = std::getenv("BRISQUEL_LEVEL_PROBE");
  if (!which) GTEST_SKIP() << "set BRISQUEL_LEVEL_PROBE to a level number";
  auto solution = Solution::Load(Solution::FileFor(std::atoi(which)));
  ASSERT_TRUE(solution);
  ASSERT_FALSE(solution->taps.empty());
  float from = EnvFloat("BRISQUEL_LEVEL_PROBE_FROM", 1.05f), to = EnvFloat("BRISQUEL_LEVEL_PROBE_TO", 6.f);
  float step = EnvFloat("BRISQUEL_LEVEL_PROBE_STEP", 0.1f);
  for (float t = from; t <= to + 1e-4f; t += step) {
    Solution s = *solution;
    s.taps.back().time = t;
    if (s.taps.size() > 1 && s.taps[s.taps.size() - 2].time > t) continue;
    ReplayResult r = SolutionReplay::Run(engine, s);
    std::printf("last tap %.2f s: %s stars %d win %.2f %s\n", t, r.won ? "WON " : "lost", r.stars, r.winTime,
                r.problem.c_str());
    // Every replay starts from a fresh level scene; the hub stays.
    GameMaster::isGameStart = false;
  }
}

}  // namespace
