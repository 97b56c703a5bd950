#pragma once
// The backend behind a CameraImage: a V4L2 webcam or the test camera.
// Only CameraImage talks to it, always from the main thread.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/capture/capture_devices.h"
#include "platform/capture/rgba32.h"

namespace bq {

/// One camera picture, row 0 = the camera's first scan line (the top of the picture).
struct CameraFrame {
  int width = 0, height = 0;
  std::vector<Rgba32> pixels;
};

class CameraSource {
 public:
  virtual ~CameraSource() = default;
  /// Starts delivering frames; must not block the frame loop.
  virtual void Start() = 0;
  /// Stops delivering frames and releases the device.
  virtual void Stop() = 0;
  /// Called once per frame update. When a newer picture than the last one
  /// handed out exists, swaps it into `frame` and returns true. `frame`'s old
  /// buffer may be taken back for reuse.
  virtual bool Poll(int64_t gameMicros, CameraFrame& frame) = 0;
  /// A failure since the last call ("" when none), for the log.
  virtual std::string TakeError() = 0;

  /// The backend for `device`, asked for width x height at fps.
  static std::unique_ptr<CameraSource> Create(const CameraDevice& device, int width, int height, int fps);
};

}  // namespace bq
