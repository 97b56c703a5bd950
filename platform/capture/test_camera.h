#pragma once
// The test camera: plays a PNG still, a numbered PNG sequence or a generated
// pattern. Deterministic: frames advance with game time, at the requested
// frame rate, and the first frame comes on the first update after Start (or
// after CaptureDevices::TestCameraFirstFrameDelay() updates).
#include <optional>

#include "platform/capture/camera_source.h"
#include "platform/capture/png_codec.h"

namespace bq {

/// The file name of picture `number` of a numbered sequence: the one "%d" or
/// "%0Nd" in `pattern` replaced by the number; "" when the pattern holds no
/// such field or more than one.
std::string NumberedFileName(const std::string& pattern, int number);

class TestCamera : public CameraSource {
 public:
  /// A still picture larger than this is scaled down once, when it is
  /// loaded, until it just covers it: the largest picture the game takes
  /// from a camera is a 1280 x 960 face. A huge photograph thus costs its
  /// decoding once, not a copy of itself for every frame.
  static constexpr int kStillCoverWidth = 1280, kStillCoverHeight = 960;

  TestCamera(const CameraDevice& device, int width, int height, int fps);
  void Start() override;
  void Stop() override;
  bool Poll(int64_t gameMicros, CameraFrame& frame) override;
  std::string TakeError() override;

  /// The pattern picture number `index` at width x height (exposed for tests).
  static void DrawPattern(int index, int width, int height, CameraFrame& frame);
  /// `picture` scaled down by area averaging so that it just covers
  /// kStillCoverWidth x kStillCoverHeight; unchanged when it is not larger.
  static PngPixels ShrinkToCover(PngPixels picture);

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
  int deliveredSinceStart_ = 0;
  std::vector<PngPixels> files_;
  std::string error_;
  std::string loadError_;
};

}  // namespace bq
