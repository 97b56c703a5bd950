#pragma once
// Frame times of a windowed run, for finding stalls: with the environment
// variable BRISQUEL_FRAME_TIMES set to a file name, the window notes the time
// of every present and writes, at exit, how long after the start of the
// process the first frame was shown, the worst and the 99th percentile of the
// frames after it (also logged), and every frame's time in milliseconds,
// beside the part of it spent drawing the scene and the part spent showing it
// (the overlays and the renderer's present), which tells where a stall is.
//
//   BRISQUEL_FRAME_TIMES=frames.txt brisquel --replay Level_30.solution.json
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

namespace bq {

class FrameTimeLog {
 public:
  struct Summary {
    int frames = 0;           ///< frames after the first
    double worstMs = 0;       ///< the longest of them
    int worstFrame = 0;       ///< its number (the first frame is 0)
    double p99Ms = 0;         ///< 99% of them took no longer
  };

  /// A log writing to the file named by BRISQUEL_FRAME_TIMES; null when unset.
  static std::unique_ptr<FrameTimeLog> FromEnvironment();
  explicit FrameTimeLog(std::filesystem::path file);
  ~FrameTimeLog();  // writes the file
  FrameTimeLog(const FrameTimeLog&) = delete;
  FrameTimeLog& operator=(const FrameTimeLog&) = delete;

  /// Notes how long the frame to be shown next took to draw.
  void Drawn(int64_t micros) { drawMicros_ += micros; }
  /// Notes that a frame was just shown, `presentMicros` after it was handed over.
  void Presented(int64_t presentMicros = 0);
  /// Notes a moment of the start (the window made, the first scene loaded...),
  /// written to the log with its time since the start of the process, when
  /// BRISQUEL_FRAME_TIMES is set; nothing otherwise.
  static void Mark(const char* what);
  /// Worst and 99th percentile of frame times given in microseconds.
  static Summary Summarize(const std::vector<int64_t>& frameMicros);

 private:
  std::filesystem::path file_;
  int64_t firstMicros_ = -1;  // process start to the first present
  int64_t firstMonotonicNs_ = 0;
  int64_t lastNs_ = 0;
  std::vector<int64_t> frames_;  // microseconds between presents
  int64_t drawMicros_ = 0;
  std::vector<int64_t> draws_, presents_;  // of each frame in frames_
};

}  // namespace bq
