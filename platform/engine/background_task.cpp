#include "platform/engine/background_task.h"

#include <algorithm>
#include <thread>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sched.h>
#endif

namespace bq {

namespace {

int CountUsableCores() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
  // A container or `taskset` may give the process fewer cores than the machine has.
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof(set), &set) == 0 && CPU_COUNT(&set) > 0) return CPU_COUNT(&set);
#endif
  return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

}  // namespace

int UsableCores() {
  static const int cores = CountUsableCores();  // asked once: drawing asks every frame
  return cores;
}

}  // namespace bq
