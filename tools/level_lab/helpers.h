#pragma once
// Spreads the games of one level over helper processes forked from this one,
// as many as the lab's free slots allow while the jobs last. Every attempt
// gets a fresh engine, so a job plays the same in any process; its result
// comes back under its number, and a level measures the same on one process
// as on many.
#include <cstddef>
#include <functional>
#include <vector>

namespace lab {

/// What one job found: a few numbers, and how many games it played.
struct JobResult {
  int played = 0;
  std::vector<float> values;
};

/// The pipe of free slots that the lab's processes share, one byte a slot,
/// its read end non-blocking. Without it every job runs in this process.
void UseSlots(int readFd, int writeFd);

/// Takes a free slot if one is there; gives one back.
bool TakeSlot();
void GiveSlot();

/// Runs jobs 0 to count-1, here and on helpers, and returns their results
/// in that order. A job that a helper could not finish is run here.
std::vector<JobResult> RunJobs(size_t count, const std::function<JobResult(size_t)>& job);

}  // namespace lab
