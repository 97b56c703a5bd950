#pragma once
// A webcam through V4L2. A background thread runs a V4l2Stream (format and
// size negotiation, mmap buffers, YUYV or MJPG decoded to RGBA into a spare
// buffer); the main thread only swaps the newest complete picture in under a
// mutex, so the frame loop never waits for the camera. A camera that is busy,
// goes away or breaks reports why through TakeError.
#include <atomic>
#include <mutex>
#include <thread>

#include "platform/capture/camera_source.h"

namespace bq {

class V4l2Camera : public CameraSource {
 public:
  V4l2Camera(const CameraDevice& device, int width, int height, int fps);
  ~V4l2Camera() override;
  void Start() override;
  void Stop() override;
  bool Poll(int64_t gameMicros, CameraFrame& frame) override;
  std::string TakeError() override;

 private:
  void Run();
  void Fail(std::string why);

  CameraDevice device_;
  int width_, height_, fps_;
  std::thread thread_;
  std::atomic<bool> stop_{false};
  int wakeRead_ = -1, wakeWrite_ = -1;  // a pipe that interrupts the thread's wait

  std::mutex mutex_;     // guards ready_, hasReady_ and error_
  CameraFrame ready_;    // the newest complete picture
  bool hasReady_ = false;
  std::string error_;
};

}  // namespace bq
