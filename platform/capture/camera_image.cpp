/*
 * Keeps the picture of each camera image in a frame buffer that starts as a black placeholder and
 * is refilled from a backend picked by device kind. The constructors enter an image in a shared
 * list and the destructor removes it, so UpdateAll can poll every living image. Play must come
 * first: it finds the device and creates the source, which later Plays reuse.
 */
#include "platform/capture/camera_image.h"

#include <algorithm>
#include <cstring>

#include "platform/capture/browser_camera.h"
#include "platform/capture/test_camera.h"
#ifndef __EMSCRIPTEN__
#include "platform/capture/v4l2_camera.h"
#endif
#include "platform/engine/log.h"

namespace bq {

namespace {

// Live camera images, for UpdateAll. Main thread only, like the images.
// Never destroyed, so that a camera image kept in a static (the face room's
// one camera of the run) can still unregister itself at exit.
std::vector<CameraImage*>& LiveImages() {
  static auto* images = new std::vector<CameraImage*>;
  return *images;
}

}  // namespace

std::unique_ptr<CameraSource> CameraSource::Create(const CameraDevice& device, int width, int height, int fps) {
#ifndef __EMSCRIPTEN__
  if (device.kind == CameraDevice::Kind::V4L2) return std::make_unique<V4l2Camera>(device, width, height, fps);
#endif
  // OpenBrowserCamera gives nullptr on the desktop, and such a device then falls through to the
  // test camera, so Create never returns null.
  if (device.kind == CameraDevice::Kind::Browser)
    if (auto browser = OpenBrowserCamera(device)) return browser;
  return std::make_unique<TestCamera>(device, width, height, fps);
}

CameraImage::CameraImage(std::string deviceName, int requestedWidth, int requestedHeight, int requestedFps)
    : deviceName_(std::move(deviceName)),
      requestedWidth_(requestedWidth),
      requestedHeight_(requestedHeight),
      requestedFps_(requestedFps) {
  frame_.width = frame_.height = kPlaceholderSize;
  frame_.pixels.assign(static_cast<size_t>(kPlaceholderSize) * kPlaceholderSize, Rgba32{0, 0, 0, 255});
  LiveImages().push_back(this);
}

CameraImage::CameraImage(const CameraDevice& device, int requestedWidth, int requestedHeight, int requestedFps)
    : CameraImage(device.name, requestedWidth, requestedHeight, requestedFps) {
  // With the device stored, Play skips the lookup by name, so an unlisted device works too.
  device_ = device;
}

CameraImage::~CameraImage() {
  Stop();
  auto& live = LiveImages();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

void CameraImage::Play() {
  if (playing_) return;
  // Set before the lookup, so after an unknown name the image counts as playing without a source;
  // Play looks again only after a Stop.
  playing_ = true;
  didUpdate_ = false;
  failure_.clear();
  if (!source_) {
    CameraDevice device;
    if (device_) {
      device = *device_;
    } else if (!CaptureDevices::Find(deviceName_, device)) {
      failure_ = "CAPTURE: no camera named \"" + deviceName_ + "\"";
      Log::Error(failure_);
      return;
    }
    source_ = CameraSource::Create(device, requestedWidth_, requestedHeight_, requestedFps_);
  }
  source_->Start();
}

void CameraImage::Stop() {
  if (!playing_) return;
  playing_ = false;
  didUpdate_ = false;
  if (source_) source_->Stop();
}

void CameraImage::Update(int64_t gameMicros) {
  didUpdate_ = false;
  if (!playing_ || !source_) return;
  if (source_->Poll(gameMicros, frame_)) {
    didUpdate_ = true;
    ++frames_;
  }
  // Asked for even when a picture came. The text stays in failure_ until the next Play that starts
  // from a stop.
  std::string error = source_->TakeError();
  if (!error.empty()) {
    Log::Error(error);
    failure_ = std::move(error);
  }
}

void CameraImage::UpdateAll(int64_t gameMicros) {
  for (CameraImage* image : LiveImages()) image->Update(gameMicros);
}

void CameraImage::GetPixels(std::vector<Rgba32>& out) const {
  out.assign(frame_.pixels.begin(), frame_.pixels.end());
}

bool CameraImage::CopyPixels(Rgba32* out, size_t count) const {
  // count is in pixels, memcpy's size in bytes: 1280 x 720 needs a count of 921600 and copies
  // 3686400 bytes.
  if (!out || count < frame_.pixels.size()) return false;
  std::memcpy(out, frame_.pixels.data(), frame_.pixels.size() * sizeof(Rgba32));
  return true;
}

}  // namespace bq
