// An authoring aid for lost levels: with BRISQUEL_STUCK_PROBE=1 (or a level
// number) every shipped solution is replayed with one of its taps left out,
// and with only its first tap, and each run is sorted: won, offered to try
// again (and how long after the last motion of the level), or still
// undecided at the time limit. A run won after the try-again panel showed is
// a false alarm and fails. Skipped otherwise.
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "core/game_master.h"
#include "play/gameplay_controller.h"
#include "play/solution_replay.h"
#include "play/stuck_level_watch.h"
#include "tests/levels/level_fixture.h"

namespace {

class StuckProbe : public bq::test::LevelTest {};

TEST_F(StuckProbe, SortsTheRunsThatMissATap) {
  const char* which = std::getenv("BRISQUEL_STUCK_PROBE");
  if (!which) GTEST_SKIP() << "set BRISQUEL_STUCK_PROBE to 1 (every level) or a level number";
  const int only = std::atoi(which) > 1 ? std::atoi(which) : 0;
  int won = 0, offered = 0, undecided = 0;
  for (int n = 1; n <= 72; ++n) {
    if (only && n != only) continue;
    if (!std::filesystem::exists(Solution::FileFor(n))) continue;
    auto solution = Solution::Load(Solution::FileFor(n));
    ASSERT_TRUE(solution);
    std::vector<Solution> variants;
    for (size_t drop = 0; drop < solution->taps.size(); ++drop) {
      Solution s = *solution;
      s.taps.erase(s.taps.begin() + static_cast<long>(drop));
      variants.push_back(s);
    }
    if (solution->taps.size() > 2) {
      Solution s = *solution;
      s.taps.resize(1);
      variants.push_back(s);
    }
    for (size_t v = 0; v < variants.size(); ++v) {
      float shownAt = -1;
      std::string why;
      ReplayResult r = SolutionReplay::Run(engine, variants[v], [&](float seconds) {
        auto* watch = engine.FindObjectOfType<StuckLevelWatch>();
        if (shownAt < 0 && watch && watch->tryAgainShown()) {
          shownAt = seconds;
          why = StuckLevelWatch::VerdictName(watch->shownFor());
        }
        return true;
      });
      const char* outcome = r.won ? "won" : shownAt >= 0 ? "offered to try again" : "undecided";
      std::printf("level %2d variant %zu: %s", n, v, outcome);
      if (shownAt >= 0) std::printf(" at %.2f s (%s)", shownAt, why.c_str());
      std::printf("%s%s\n", r.problem.empty() ? "" : " - ", r.problem.c_str());
      EXPECT_FALSE(r.won && shownAt >= 0) << "level " << n << " variant " << v << ": won after the panel showed";
      (r.won ? won : shownAt >= 0 ? offered : undecided) += 1;
      GameMaster::isGameStart = false;
    }
  }
  std::printf("won %d, offered to try again %d, undecided at the time limit %d\n", won, offered, undecided);
}

}  // namespace
