#include "faceroom/face_room_camera.h"

#include <algorithm>

#include "faceroom/face_fetch.h"
#include "faceroom/face_image/centre_crop.h"
#include "faceroom/face_image/face_file.h"
#include "platform/capture/camera_image.h"
#include "platform/capture/camera_permission.h"
#include "platform/engine/entity.h"
#include "platform/engine/log.h"
#include "platform/engine/resources.h"
#include "platform/engine/time.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_texture.h"

void FaceRoomCamera::Describe(bq::TypeBuilder<FaceRoomCamera>& t) {
  t.Field("target", &FaceRoomCamera::target);
  t.Field("captureButton", &FaceRoomCamera::captureButton);
  t.Field("captureButtonText", &FaceRoomCamera::captureButtonText);
  t.Field("horizontalMask", &FaceRoomCamera::horizontalMask);
}

void FaceRoomCamera::OnDestroy() {
  // The camera image is kept for the next opening, but a camera left running
  // would keep the device (and its light) on while nobody looks.
  if (webcamTexture && webcamTexture->isPlaying()) webcamTexture->Stop();
  faceCapture.Clear();
}

std::string FaceRoomCamera::ChooseCameraDevice(const std::vector<bq::CameraDevice>& devices) {
  if (devices.empty()) return "";
  for (const auto& device : devices) {
    if (device.isFrontFacing) {
      bq::Log::Info("Found FrontFacing Camera: " + device.name);
      return device.name;
    }
  }
  return devices.front().name;
}

void FaceRoomCamera::Open() {
  StartRoutine(LoadHeadTexture());
  webcamDevices = bq::CaptureDevices::List();
}

void FaceRoomCamera::PrepareCountdown() {
  if (captureButton) captureButton->interactable = false;
  SetCaption("Please Wait - 3");
}

void FaceRoomCamera::TurnOn() { startWebCam_ = StartRoutine(StartWebCam()); }

void FaceRoomCamera::Capture() { StartRoutine(GrabCapture()); }

bq::Routine FaceRoomCamera::StartWebCam() {
  auto request = bq::CameraPermission::Request();
  co_await bq::Until([&request] { return request.isDone(); });
  if (!bq::CameraPermission::HasPermission()) {
    if (onNoPermission) onNoPermission();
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
  SetLive(true);
  webcamTexture->Play();
  StartRoutine(EnableCaptureButtonAfter2Seconds());
  while (!webcamTexture->hasPicture() || webcamTexture->width() <= kPlaceholderWidth) co_await bq::NextFrame();
  const int w = webcamTexture->width(), h = webcamTexture->height();
  bq::Log::Info("Webcam Capturing At: " + std::to_string(w) + " x " + std::to_string(h));
  // The preview keeps its frame's size and shows the centre 4:3 part of the
  // picture, the part a capture keeps, whatever shape the camera has.
  if (target) target->SetSize({kPreviewWidth, kPreviewHeight});
}

bool FaceRoomCamera::live() const { return showingWebcam_ || (webcamTexture && webcamTexture->isPlaying()); }

bool FaceRoomCamera::cameraHasPicture() const {
  return webcamTexture && webcamTexture->isPlaying() && webcamTexture->hasPicture() &&
         webcamTexture->width() > kPlaceholderWidth && webcamTexture->failure().empty();
}

bq::Routine FaceRoomCamera::EnableCaptureButtonAfter2Seconds() {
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

bq::Routine FaceRoomCamera::GrabCapture() {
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

bq::Routine FaceRoomCamera::LoadHeadTexture() {
  if (target) {
    bq::Entity& e = target->entity();
    const bq::Vec3 s = e.localScale();
    e.SetLocalScale({s.x, -s.y, s.z});
  }
  const std::string url = FaceFile::Url();
  bq::Log::Info("Loading head texture from: " + url);
  FaceFetch fetch(url);
  co_await bq::Until([&fetch] { return fetch.isDone(); });
  // A camera picture or a capture made meanwhile stays in front.
  if (showingWebcam_ || hasTexBytes()) co_return;
  if (fetch.error().empty() && fetch.image()) {
    ShowInTarget(TextureFromFaceImage(*fetch.image()));
    co_return;
  }
  bq::Log::Info("FACEROOM 2D: Couldn't find saved face texture, using default Face from Resources ...");
  ShowDefaultFace();
}

bool FaceRoomCamera::SaveFace() {
  if (!hasTexBytes()) {
    bq::Log::Info("FACEROOM 2D: Cannot save the texture to disk because texBytes was not setup.");
    return false;
  }
  bq::Log::Info("Saving Actor RenderTexture To: " + FaceFile::Path().string());
  // The bytes are encoded on a worker thread right after the capture; by the
  // time Save can be pressed they are long done, and if not, this waits for
  // the whole encoding rather than writing part of it.
  const std::string why = FaceFile::Save(faceCapture.WaitForBytes());
  if (!why.empty()) bq::Log::Warning("FACEROOM 2D: The face was not saved; the previous face stays.");
  return true;
}

void FaceRoomCamera::ForgetFace() {
  FaceFile::Forget();
  faceCapture.Clear();
  if (!showingWebcam_) ShowDefaultFace();
}

bool FaceRoomCamera::UseDroppedPicture(const std::string& path) {
  if (!bq::CaptureDevices::IsUsablePicture(path)) {
    bq::Log::Warning("FACEROOM 2D: The dropped file is not a PNG picture: " + path);
    return false;
  }
  bq::Log::Info("FACEROOM 2D: Using the dropped picture as the camera: " + path);
  const bool wasRunning = webcamTexture && webcamTexture->isPlaying();
  if (webcamTexture) webcamTexture->Stop();
  // The picture becomes the camera of the run, as a webcam chosen first would.
  webcamTexture = std::make_unique<bq::CameraImage>(bq::CaptureDevices::TestDevice(path), kRequestedWidth,
                                                    kRequestedHeight, kRequestedFps);
  preview_ = CameraPreview();
  if (wasRunning || showingWebcam_) webcamTexture->Play();  // the capture screen shows it at once
  return true;
}

void FaceRoomCamera::LateUpdate() { RefreshPreview(); }

void FaceRoomCamera::RefreshPreview() {
  if (!showingWebcam_ || !webcamTexture || !target) return;
  // A camera that failed since its last picture locks the capture again.
  if (!webcamTexture->failure().empty() && captureButton && captureButton->interactable) {
    captureButton->interactable = false;
    SetCaption(string_noPicture);
  }
  if (!webcamTexture->hasPicture()) return;
  auto& texture = preview_.Refresh(*webcamTexture);
  if (!texture) return;
  if (target->mainTexture != texture) target->SetTexture(texture);
  target->uvRect = CentreCrop4x3Uv(texture->width(), texture->height());
}

void FaceRoomCamera::SetCaption(const char* caption) {
  if (captureButtonText) captureButtonText->text = caption;
}

void FaceRoomCamera::SetLive(bool live) {
  const bool was = showingWebcam_;
  showingWebcam_ = live;
  if ((live || was) && onLiveChanged) onLiveChanged(live);
}

void FaceRoomCamera::ShowInTarget(std::shared_ptr<bq::Texture> texture) {
  SetLive(false);
  if (!target) return;
  target->SetTexture(std::move(texture));
  target->uvRect = {0, 0, 1, 1};
}

void FaceRoomCamera::ShowDefaultFace() {
  if (auto texture = bq::Resources::Load<bq::Texture>(string_defaultFaceAndroid)) ShowInTarget(texture);
}
