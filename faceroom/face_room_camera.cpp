// FaceRoom2D: starting the camera, the capture button's countdown and the
// capture itself.
#include <algorithm>

#include "faceroom/face_room_2d.h"
#include "platform/capture/camera_image.h"
#include "platform/capture/camera_permission.h"
#include "platform/engine/entity.h"
#include "platform/engine/log.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_label.h"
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
  if (webcamDevices.empty()) co_return;
  const std::string cameraDeviceName = ChooseCameraDevice(webcamDevices);
  bq::Log::Info("Using Webcam Device: " + cameraDeviceName);
  if (!webcamTexture)
    webcamTexture = std::make_unique<bq::CameraImage>(cameraDeviceName, kRequestedWidth, kRequestedHeight, kRequestedFps);
  co_await bq::NextFrame();

  showingWebcam_ = true;
  if (target) {
    if (auto& texture = preview_.Refresh(*webcamTexture)) target->SetTexture(texture);
  }
  webcamTexture->Play();
  StartRoutine(EnableCaptureButtonAfter2Seconds());
  while (webcamTexture->width() <= kPlaceholderWidth) co_await bq::NextFrame();
  const int w = webcamTexture->width(), h = webcamTexture->height();
  bq::Log::Info("Webcam Capturing At: " + std::to_string(w) + " x " + std::to_string(h));
  if (target) {
    const int q = std::max(w, h) / std::max(1, std::min(w, h));
    target->SetSize({static_cast<float>(q) * 1024.f, 768.f});
  }
}

bq::Routine FaceRoom2D::EnableCaptureButtonAfter2Seconds() {
  if (captureButton) captureButton->interactable = false;
  SetCaption("Please Wait - 2");
  co_await bq::Seconds(1.0f);
  SetCaption("Please Wait - 1");
  co_await bq::Seconds(1.0f);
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
  // Resampling and masking run here, within the frame; the PNG encoding of
  // the face runs on a worker thread and is awaited only by the save.
  faceCapture.Capture(*webcamTexture, horizontalMask.get());
  bq::Log::Info("Re-assigning Texture to mesh");
  ShowInTarget(TextureFromFaceImage(faceCapture.face()));
  if (webcamTexture->isPlaying()) webcamTexture->Stop();
}
