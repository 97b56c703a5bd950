#pragma once
// A live camera image: the picture of one camera-capture device.
//
//   bq::CameraImage cam(device.name, 1280, 720, 15);
//   bq::CaptureSystem::Install(engine);   // once: updates every camera image each frame
//   cam.Play();
//   ... each frame the CaptureSystem calls Update(); once width() > 100 the
//   first picture has arrived and pixels() holds it.
//
// Size: until the first picture arrives, width() and height() report a
// placeholder of kPlaceholderSize (16 x 16, black pixels). The device may
// deliver another size than requested; width() and height() then report
// what it delivers.
//
// Row order: pixels()[0] is the first pixel of the camera's first scan line,
// the top left of the picture as the camera sees it. Read as an image stored
// bottom row first (the engine's texture convention) the picture therefore
// stands upside down; the face room mirrors its preview vertically for this.
//
// Threading: all calls on the main thread. A webcam is read on a background
// thread; Update() only swaps the newest complete picture in, so it never
// waits for the camera.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/capture/camera_source.h"
#include "platform/capture/rgba32.h"

namespace bq {

class CameraImage {
 public:
  static constexpr int kPlaceholderSize = 16;

  /// A camera image for the device named `deviceName` (one of
  /// CaptureDevices::List()), asking for width x height at fps. An unknown
  /// name opens nothing and never delivers a picture (logged on Play).
  CameraImage(std::string deviceName, int requestedWidth, int requestedHeight, int requestedFps);
  /// A camera image for `device` itself, listed or not (a picture file the
  /// player dropped onto the window).
  CameraImage(const CameraDevice& device, int requestedWidth, int requestedHeight, int requestedFps);
  ~CameraImage();
  CameraImage(const CameraImage&) = delete;
  CameraImage& operator=(const CameraImage&) = delete;

  /// Starts the camera (no effect when playing). The first picture arrives
  /// on a later Update.
  void Play();
  /// Stops the camera and releases the device; the last picture stays readable.
  void Stop();
  bool isPlaying() const { return playing_; }

  /// Current picture size: the placeholder until the first picture arrived.
  int width() const { return frame_.width; }
  int height() const { return frame_.height; }
  const std::string& deviceName() const { return deviceName_; }
  int requestedWidth() const { return requestedWidth_; }
  int requestedHeight() const { return requestedHeight_; }
  int requestedFps() const { return requestedFps_; }

  /// Whether a real picture has arrived since creation (the placeholder is not one).
  bool hasPicture() const { return frames_ > 0; }
  /// Why the camera delivers nothing ("" while nothing went wrong): the last
  /// failure its device reported, or that no device of this name exists.
  const std::string& failure() const { return failure_; }

  /// Whether the last Update brought a new picture.
  bool didUpdateThisFrame() const { return didUpdate_; }
  /// Pictures received since creation.
  int64_t frameCount() const { return frames_; }

  /// The current picture, width() * height() pixels (see row order above).
  std::span<const Rgba32> pixels() const { return frame_.pixels; }
  /// The current picture copied into `out` (resized to width() * height()).
  void GetPixels(std::vector<Rgba32>& out) const;
  /// Copies the current picture into a caller's buffer of `count` pixels;
  /// false (nothing copied) when the buffer is smaller than width() * height().
  bool CopyPixels(Rgba32* out, size_t count) const;

  /// Takes in the newest picture, if any; called once per frame by the
  /// CaptureSystem with the game time (tests may call it themselves).
  void Update(int64_t gameMicros);
  /// Updates every live camera image (the CaptureSystem's frame step).
  static void UpdateAll(int64_t gameMicros);

 private:
  std::string deviceName_;
  std::optional<CameraDevice> device_;  // given at creation, else found by name on Play
  int requestedWidth_, requestedHeight_, requestedFps_;
  std::unique_ptr<CameraSource> source_;
  CameraFrame frame_;
  std::string failure_;
  bool playing_ = false;
  bool didUpdate_ = false;
  int64_t frames_ = 0;
};

}  // namespace bq
