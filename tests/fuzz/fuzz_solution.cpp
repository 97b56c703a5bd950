// Recorded solution files: read or refused with a message, and what is read
// holds only values a replay can run on.
#include <cmath>
#include <cstdlib>

#include "play/solution_replay.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  bq::fuzz::QuietLog();
  auto solution = Solution::Load(bq::fuzz::WriteScratch("Level_1.solution.json", data, size));
  if (!solution) return 0;
  if (solution->level < 1 || solution->stars < 0 || solution->stars > 3) std::abort();
  if (!std::isfinite(solution->timeLimit) || solution->timeLimit <= 0) std::abort();
  float last = 0;
  for (const SolutionTap& tap : solution->taps) {
    if (!std::isfinite(tap.time) || tap.time < last) std::abort();
    last = tap.time;
  }
  return 0;
}
