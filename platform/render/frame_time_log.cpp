/*
 * Turns the times between presents into per-frame records and writes them out when the log is
 * destroyed. Draw time adds up until Presented() stores it beside the gap since the previous
 * present, then starts again from zero. The first present only sets the baseline, so the draw time
 * before it is dropped. Start marks sit in one list shared by the process, so they can be noted
 * before a log exists.
 */
#include "platform/render/frame_time_log.h"

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/engine/log.h"

namespace bq {
namespace {

int64_t NowNs(clockid_t clock) {
  timespec ts{};
  clock_gettime(clock, &ts);
  return static_cast<int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

// Microseconds since the process started, from its start time in
// /proc/self/stat (in clock ticks since boot); -1 when unknown.
int64_t MicrosSinceProcessStart() {
  std::ifstream in("/proc/self/stat");
  std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto close = stat.rfind(')');  // the name may hold spaces
  if (close == std::string::npos) return -1;
  // Skipping the bracket and the space after it makes the first field read number 3; number 22 is
  // the start time.
  std::istringstream fields(stat.substr(close + 2));
  std::string field;
  for (int i = 3; i <= 22 && fields >> field; ++i)
    if (i == 22) {
      const double ticks = std::strtod(field.c_str(), nullptr), hz = static_cast<double>(sysconf(_SC_CLK_TCK));
      // CLOCK_BOOTTIME counts from boot, as the ticks do, so the two can be subtracted. At 100
      // ticks a second, 12345 ticks is 123.45 s after boot.
      return (NowNs(CLOCK_BOOTTIME) - static_cast<int64_t>(ticks / hz * 1e9)) / 1000;
    }
  return -1;
}

std::string Ms(double ms) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", ms);
  return text;
}

bool Enabled() {
  const char* file = std::getenv("BRISQUEL_FRAME_TIMES");
  return file && *file;
}

// The moments of the start noted so far, with their times since the start of the process.
std::vector<std::pair<std::string, int64_t>>& Marks() {
  static std::vector<std::pair<std::string, int64_t>> marks;
  return marks;
}

}  // namespace

void FrameTimeLog::Mark(const char* what) {
  // Read once, on the first call; later changes to the environment do not affect marks.
  static const bool enabled = Enabled();
  if (enabled) Marks().emplace_back(what, MicrosSinceProcessStart());
}

std::unique_ptr<FrameTimeLog> FrameTimeLog::FromEnvironment() {
  const char* file = std::getenv("BRISQUEL_FRAME_TIMES");
  if (!file || !*file) return nullptr;
  return std::make_unique<FrameTimeLog>(file);
}

FrameTimeLog::FrameTimeLog(std::filesystem::path file) : file_(std::move(file)) {}

void FrameTimeLog::Presented(int64_t presentMicros) {
  const int64_t now = NowNs(CLOCK_MONOTONIC);
  // Zero means nothing has been presented yet, so there is no gap to record.
  if (lastNs_ == 0) {
    firstMicros_ = MicrosSinceProcessStart();
    firstMonotonicNs_ = now;
  } else {
    // The three lists grow together: the destructor reads one frame's values at the same index in
    // each.
    frames_.push_back((now - lastNs_) / 1000);
    draws_.push_back(drawMicros_);
    presents_.push_back(presentMicros);
  }
  drawMicros_ = 0;
  lastNs_ = now;
}

FrameTimeLog::Summary FrameTimeLog::Summarize(const std::vector<int64_t>& frameMicros) {
  Summary s;
  s.frames = static_cast<int>(frameMicros.size());
  // With no frames there is no largest element to dereference below.
  if (frameMicros.empty()) return s;
  auto worst = std::max_element(frameMicros.begin(), frameMicros.end());
  s.worstMs = static_cast<double>(*worst) / 1000;
  // Index 0 holds frame 1, since the first frame has no entry. Of equal worst times the earliest
  // is reported.
  s.worstFrame = static_cast<int>(worst - frameMicros.begin()) + 1;
  std::vector<int64_t> sorted = frameMicros;
  std::sort(sorted.begin(), sorted.end());
  // The smallest time that at least 99% of the frames do not exceed.
  size_t rank = static_cast<size_t>(std::ceil(0.99 * static_cast<double>(sorted.size())));
  // The rank counts from 1: 150 frames give 148.5, rounded up to 149, so sorted[148] is taken.
  s.p99Ms = static_cast<double>(sorted[std::max<size_t>(rank, 1) - 1]) / 1000;
  return s;
}

FrameTimeLog::~FrameTimeLog() {
  Summary s = Summarize(frames_);
  std::string line = "FRAMES: first frame " + Ms(static_cast<double>(firstMicros_) / 1000) + " ms after the start; " +
                     std::to_string(s.frames) + " frames after it: worst " + Ms(s.worstMs) + " ms (frame " +
                     std::to_string(s.worstFrame) + "), 99th percentile " + Ms(s.p99Ms) + " ms";
  // Logged before the file is opened, so the summary survives a failed open.
  Log::Info(line);
  std::ofstream out(file_);
  if (!out) {
    Log::Error("FRAMES: cannot write " + file_.string());
    return;
  }
  out << "# " << line << "\n";
  out << "first_ms " << Ms(static_cast<double>(firstMicros_) / 1000) << "\n";
  out << "first_present_monotonic_ns " << firstMonotonicNs_ << "\n";
  for (auto& [what, micros] : Marks()) out << "start_ms " << what << " " << Ms(static_cast<double>(micros) / 1000) << "\n";
  out << "frames " << s.frames << "\nworst_ms " << Ms(s.worstMs) << "\nworst_frame " << s.worstFrame << "\np99_ms "
      << Ms(s.p99Ms) << "\nframe_ms draw_ms present_ms\n";
  for (size_t i = 0; i < frames_.size(); ++i)
    out << Ms(static_cast<double>(frames_[i]) / 1000) << " " << Ms(static_cast<double>(draws_[i]) / 1000) << " "
        << Ms(static_cast<double>(presents_[i]) / 1000) << "\n";
}

}  // namespace bq
