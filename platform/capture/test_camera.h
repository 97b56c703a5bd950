#pragma once
// The test camera: plays a PNG still, a numbered PNG sequence or a generated
// pattern. Deterministic: frames advance with game time, at the requested
// frame rate, and the first frame comes on the first update after Start (or
// after CaptureDevices::TestCameraFirstFrameDelay() updates).
#include <optional>

#include "platform/capture/camera_source.h"
#include "platform/capture/png_codec.h"

namespace bq {

class TestCamera : public CameraSource {
 public:
  TestCamera(const CameraDevice& device, int width, int height, int fps);
  void Start() override;
  void Stop() override;
  bool Poll(int64_t gameMicros, CameraFrame& frame) override;
  std::string TakeError() override;

  /// The pattern picture number `index` at width x height (exposed for tests).
  static void DrawPattern(int index, int width, int height, CameraFrame& frame);

 private:
  bool LoadFiles();

  CameraDevice device_;
  int width_, height_;
  int64_t frameMicros_;
  bool running_ = false;
  bool loaded_ = false;
  int updatesSinceStart_ = 0;
  int delay_ = 0;
  int64_t lastFrameMicros_ = 0;
  int delivered_ = 0;
  std::vector<PngPixels> files_;
  std::string error_;
};

}  // namespace bq
