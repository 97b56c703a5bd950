#include "tools/level_lab/helpers.h"

#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <new>
#include <string>

#include "platform/engine/paths.h"

namespace lab {

namespace {

int g_slotsRead = -1, g_slotsWrite = -1;

// A job's result as a helper hands it back, in memory shared with the
// process that forked it.
constexpr size_t kMostValues = 60;
struct SharedResult {
  std::atomic<int> done{0};
  int played = 0;
  int count = 0;
  float values[kMostValues] = {};
};
struct SharedJobs {
  std::atomic<size_t> next{0};  // the next job to take, whoever takes it
};

// A helper: takes jobs until none is left, then ends without running the
// forking process's exit handlers (they would remove its data folder).
[[noreturn]] void Help(SharedJobs& jobs, SharedResult* results, size_t count,
                       const std::function<JobResult(size_t)>& job) {
  int status = 0;
  // A data folder of its own: the game writes its analytics there.
  const auto data = std::filesystem::temp_directory_path() / ("brisquel-level-lab-" + std::to_string(::getpid()));
  try {
    bq::Paths::SetDataDir(data);
    for (size_t i; (i = jobs.next.fetch_add(1)) < count;) {
      JobResult r = job(i);
      if (r.values.size() > kMostValues) continue;  // left for the forking process
      SharedResult& out = results[i];
      out.played = r.played;
      out.count = static_cast<int>(r.values.size());
      for (size_t v = 0; v < r.values.size(); ++v) out.values[v] = r.values[v];
      out.done.store(1, std::memory_order_release);
    }
  } catch (...) {
    status = 1;
  }
  std::error_code ec;
  std::filesystem::remove_all(data, ec);
  ::_exit(status);
}

}  // namespace

void UseSlots(int readFd, int writeFd) {
  g_slotsRead = readFd;
  g_slotsWrite = writeFd;
}

bool TakeSlot() {
  char token = 0;
  return g_slotsRead >= 0 && ::read(g_slotsRead, &token, 1) == 1;
}

void GiveSlot() {
  const char token = '+';
  if (g_slotsWrite >= 0 && ::write(g_slotsWrite, &token, 1) != 1) g_slotsWrite = -1;
}

std::vector<JobResult> RunJobs(size_t count, const std::function<JobResult(size_t)>& job) {
  std::vector<JobResult> out(count);
  const size_t bytes = sizeof(SharedJobs) + count * sizeof(SharedResult);
  void* memory = g_slotsRead >= 0 && count > 1
                     ? ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0)
                     : MAP_FAILED;
  if (memory == MAP_FAILED) {
    for (size_t i = 0; i < count; ++i) out[i] = job(i);
    return out;
  }
  auto* jobs = new (memory) SharedJobs;
  auto* results = reinterpret_cast<SharedResult*>(static_cast<char*>(memory) + sizeof(SharedJobs));
  for (size_t i = 0; i < count; ++i) new (&results[i]) SharedResult;

  std::vector<pid_t> helpers;
  std::vector<bool> here(count, false);
  for (;;) {
    // Between two jobs, a helper for every slot that has come free.
    while (helpers.size() + 1 < count && jobs->next.load() + 1 < count && TakeSlot()) {
      const pid_t pid = ::fork();
      if (pid == 0) Help(*jobs, results, count, job);
      if (pid < 0) {
        GiveSlot();
        break;
      }
      helpers.push_back(pid);
    }
    const size_t i = jobs->next.fetch_add(1);
    if (i >= count) break;
    out[i] = job(i);
    here[i] = true;
  }
  for (pid_t pid : helpers) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    GiveSlot();
  }
  for (size_t i = 0; i < count; ++i) {
    if (here[i]) continue;
    const SharedResult& r = results[i];
    if (r.done.load(std::memory_order_acquire)) {
      out[i].played = r.played;
      out[i].values.assign(r.values, r.values + r.count);
    } else {
      out[i] = job(i);  // its helper failed: played here instead
    }
  }
  for (size_t i = 0; i < count; ++i) results[i].~SharedResult();
  jobs->~SharedJobs();
  ::munmap(memory, bytes);
  return out;
}

}  // namespace lab
