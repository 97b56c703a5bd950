#pragma once
// The processing of one face capture: freeze the camera's current frame,
// take its centre 4:3 part (CentreCrop4x3: a wider frame loses its sides, a
// taller one its top and bottom, never stretched), resample that to
// 1280 x 960, cut the face out with the alpha mask, and encode
// the result as PNG bytes, the pending face that a save writes to disk.
//
// A face room keeps one FaceCapture for as long as it is open:
//
//   FaceImage::RegisterResourceLoader();         // once, at start-up
//   auto mask = bq::Resources::Load<FaceImage>("FaceRoom/FaceMask");
//   FaceCapture capture;                         // no face yet: hasCapture() false
//   capture.Capture(*webcamTexture, mask.get()); // in the capture routine
//   show capture.face() in the preview (1280 x 960, bottom row first)
//   ...
//   if (capture.hasCapture()) FaceFile::Save(capture.WaitForBytes());
//
// Capture() logs, in order: "Creating New Texture - Sized At: W x H",
// "Copying Pixels From Webcam texture To tex Variable .. ", "Testing Pixel At
// 128x128: RGBA(...)", "Resizing Texture to: 1280 x 960", the mask line of
// CheckAlphaMask, and "Applying Changes to Texture". The caller logs "Grab
// Capture!" before and "Re-assigning Texture to mesh" after, and stops the
// camera itself.
//
// Speed: the camera picture is read in place (it changes only at the camera
// update that starts a frame); the face buffer is reused between captures;
// resampling and masking run in one row-wise pass; the PNG encoding (zlib
// level 1, "up" filter, about 70 ms) runs on a worker thread, so Capture()
// returns within the frame and the bytes are ready long before a player can
// reach the save button (several screens later).
// WaitForBytes() blocks only if they are not.
#include <cstdint>
#include <future>
#include <span>
#include <vector>

#include "faceroom/face_image/face_image.h"
#include "platform/capture/camera_image.h"

class FaceCapture {
 public:
  static constexpr int kFaceWidth = 1280;
  static constexpr int kFaceHeight = 960;

  FaceCapture() = default;
  ~FaceCapture();
  FaceCapture(const FaceCapture&) = delete;
  FaceCapture& operator=(const FaceCapture&) = delete;

  /// Captures the camera's current picture (whatever size it has). A second
  /// capture replaces the first, face and bytes.
  void Capture(const bq::CameraImage& camera, const FaceImage* horizontalMask);
  /// The same from width x height pixels in camera order (see CameraImage),
  /// read during the call only. A frame with fewer pixels counts as empty.
  void Capture(std::span<const bq::Rgba32> frame, int width, int height, const FaceImage* horizontalMask);

  /// Whether a capture was made (and not cleared): the pending face exists.
  bool hasCapture() const { return hasCapture_; }
  /// The last face, 1280 x 960; empty before the first capture.
  const FaceImage& face() const { return face_; }
  /// The camera picture size of the last capture.
  int frozenWidth() const { return frozenWidth_; }
  int frozenHeight() const { return frozenHeight_; }

  /// Whether the PNG bytes of the last capture are complete (never blocks).
  bool bytesReady() const;
  /// The PNG bytes of the last capture, waiting for the encoding if it is
  /// still running; empty when there is no capture or the encoding failed.
  const std::vector<uint8_t>& WaitForBytes();
  /// Forgets the capture (the face room closed without saving).
  void Clear();

  /// Encoding settings (tests and benchmarks); the default is tuned for speed.
  void SetPngOptions(bq::PngOptions options) { options_ = options; }

 private:
  void Finish();

  int frozenWidth_ = 0, frozenHeight_ = 0;
  FaceImage face_;
  bool hasCapture_ = false;
  bq::PngOptions options_;
  std::future<std::vector<uint8_t>> encoding_;
  std::vector<uint8_t> bytes_;
};
