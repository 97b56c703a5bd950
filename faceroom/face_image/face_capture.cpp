#include "faceroom/face_image/face_capture.h"

#include <algorithm>

#include "faceroom/face_image/alpha_mask.h"
#include "faceroom/face_image/centre_crop.h"
#include "faceroom/face_image/scale_texture.h"
#include "platform/engine/background_task.h"
#include "platform/engine/log.h"

namespace {
constexpr int kProbe = 128;  // the pixel logged to check the frozen frame
}

FaceCapture::~FaceCapture() { Finish(); }

void FaceCapture::Capture(const bq::CameraImage& camera, const FaceImage* horizontalMask) {
  Capture(camera.pixels(), camera.width(), camera.height(), horizontalMask);
}

void FaceCapture::Capture(std::span<const bq::Rgba32> frame, int width, int height, const FaceImage* horizontalMask) {
  // The face buffer is reused: the previous encoding must be done reading it.
  Finish();
  width = std::max(0, width);
  height = std::max(0, height);
  if (frame.size() < static_cast<size_t>(width) * static_cast<size_t>(height)) width = height = 0;
  // The camera's current picture is already a still: it is replaced only by
  // the camera update at the start of a frame. So the frame is frozen by
  // reading it now, within this call, instead of by copying it first.
  bq::Log::Info("Creating New Texture - Sized At: " + std::to_string(width) + " x " + std::to_string(height));
  frozenWidth_ = width;
  frozenHeight_ = height;
  bq::Log::Info("Copying Pixels From Webcam texture To tex Variable .. ");
  bq::Rgba32 probe{};
  if (width > 0 && height > 0)
    probe = frame[static_cast<size_t>(std::min(kProbe, height - 1)) * static_cast<size_t>(width) +
                  static_cast<size_t>(std::min(kProbe, width - 1))];
  bq::Log::Info("Testing Pixel At 128x128: " + PixelText(probe));

  bq::Log::Info("Resizing Texture to: " + std::to_string(kFaceWidth) + " x " + std::to_string(kFaceHeight));
  const bool maskFits = CheckAlphaMask(horizontalMask, kFaceWidth, kFaceHeight);
  // The centre 4:3 part of the frame becomes the face, so a wide or a square
  // camera gives an undistorted face.
  const PixelRect crop = CentreCrop4x3(width, height);
  const bq::Rgba32* origin =
      width > 0 ? frame.data() + static_cast<size_t>(crop.y) * static_cast<size_t>(width) + static_cast<size_t>(crop.x)
                : nullptr;
  ResampleInto(origin, crop.width, crop.height, kFaceWidth, kFaceHeight, maskFits ? horizontalMask : nullptr, face_,
               width);
  bq::Log::Info("Applying Changes to Texture");
  hasCapture_ = true;
  bytes_.clear();
  // face_ stays untouched until the next Capture or Clear, which wait for this.
  encoding_ = bq::RunInBackground([this, options = options_] { return face_.EncodePng(options); });
}

void FaceCapture::Finish() {
  if (encoding_.valid()) bytes_ = encoding_.get();
}

bool FaceCapture::bytesReady() const {
  if (!hasCapture_) return false;
  if (!encoding_.valid()) return true;
  return encoding_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

const std::vector<uint8_t>& FaceCapture::WaitForBytes() {
  Finish();
  return bytes_;
}

void FaceCapture::Clear() {
  Finish();
  hasCapture_ = false;
  bytes_.clear();
  face_ = FaceImage();
}
