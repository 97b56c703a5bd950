// FaceRoom2D: starting the camera, the capture button's countdown and the
// capture itself.
#include <algorithm>

#include "faceroom/face_room_2d.h"
#include "platform/capture/camera_image.h"
#include "platform/capture/camera_permission.h"
#include "platform/engine/entity.h"
#include "platform/engine/log.h"
#include "platform/engine/time.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_sprite.h"
#include "platform/ui/ui_texture.h"

std::string FaceRoom2D::ChooseCameraDevice(const std::vector<bq::CameraDevice>& devices) {
  if (devices.empty()) return "";
  for (const auto& device : devices) {
    if (device.isFrontFacing) {
      bq::Log::Info("Found FrontFacing Camera: " + device.name);
      return device.name;
    }
  }
  return devices.front().name;
}

bq::Routine FaceRoom2D::StartWebCam() {
  auto request = bq::CameraPermission::Request();
  co_await bq::Until([&request] { return request.isDone(); });
  if (!bq::CameraPermission::HasPermission()) {
    ShowNoUserPermissionScreen();
    co_return;
  }
  webcamDevices = bq::CaptureDevices::List();
  bq::Log::Info("Starting WebCam ...");
  // A picture the player dropped is a camera of its own, listed or not.
  if (webcamDevices.empty() && !webcamTexture) co_return;
  if (!webcamDevices.empty()) {
    const std::string cameraDeviceName = ChooseCameraDevice(webcamDevices);
    bq::Log::Info("Using Webcam Device: " + cameraDeviceName);
    if (!webcamTexture)
      webcamTexture = std::make_unique<bq::CameraImage>(cameraDeviceName, kRequestedWidth, kRequestedHeight, kRequestedFps);
  }
  co_await bq::NextFrame();

  // The preview keeps the face it shows until the camera's first real
  // picture arrives (LateUpdate brings it in); the hair turns see-through so
  // the player can line up the forehead with the guide.
  showingWebcam_ = true;
  SetHairSeeThrough(true);
  webcamTexture->Play();
  StartRoutine(EnableCaptureButtonAfter2Seconds());
  while (!webcamTexture->hasPicture() || webcamTexture->width() <= kPlaceholderWidth) co_await bq::NextFrame();
  const int w = webcamTexture->width(), h = webcamTexture->height();
  bq::Log::Info("Webcam Capturing At: " + std::to_string(w) + " x " + std::to_string(h));
  // The preview keeps its frame's size and shows the centre 4:3 part of the
  // picture, the part a capture keeps, whatever shape the camera has.
  if (target) target->SetSize({kPreviewWidth, kPreviewHeight});
}

bool FaceRoom2D::cameraHasPicture() const {
  return webcamTexture && webcamTexture->isPlaying() && webcamTexture->hasPicture() &&
         webcamTexture->width() > kPlaceholderWidth && webcamTexture->failure().empty();
}

void FaceRoom2D::SetHairSeeThrough(bool seeThrough) {
  if (hair) hair->color.a = seeThrough ? kSeeThroughHairAlpha : 1.f;
}

bq::Routine FaceRoom2D::EnableCaptureButtonAfter2Seconds() {
  if (captureButton) captureButton->interactable = false;
  SetCaption("Please Wait - 2");
  co_await bq::Seconds(1.0f);
  SetCaption("Please Wait - 1");
  co_await bq::Seconds(1.0f);
  // The button unlocks only once a real picture has arrived: a camera that
  // sends nothing never lets a black face be saved. When it stays silent,
  // the caption says so (and still unlocks should a picture come later).
  const float giveUpAt = bq::Time::time() + kNoPictureSeconds;
  while (!cameraHasPicture()) {
    if (!webcamTexture || !webcamTexture->failure().empty() || bq::Time::time() >= giveUpAt)
      SetCaption(string_noPicture);
    co_await bq::NextFrame();
  }
  SetCaption("Capture");
  if (captureButton) captureButton->interactable = true;
}

bq::Routine FaceRoom2D::GrabCapture() {
  if (startWebCam_) StopRoutine(startWebCam_);
  startWebCam_ = {};
  co_await bq::EndOfFrame();
  bq::Log::Info("Grab Capture!");
  if (!target || !target->texture()) co_return;
  if (!webcamTexture) co_return;
  if (!cameraHasPicture()) {
    bq::Log::Warning("FACEROOM 2D: The camera has sent no picture; nothing captured.");
    co_return;
  }
  // Resampling and masking run here, within the frame; the PNG encoding of
  // the face runs on a worker thread and is awaited only by the save.
  faceCapture.Capture(*webcamTexture, horizontalMask.get());
  bq::Log::Info("Re-assigning Texture to mesh");
  ShowInTarget(TextureFromFaceImage(faceCapture.face()));
  if (webcamTexture->isPlaying()) webcamTexture->Stop();
}
