// FaceRoom2D: the player's picture under the player's control. "Forget my
// face" deletes the saved face and the hair choice; a PNG picture dropped
// onto the window serves as the camera, for players without a webcam; the
// note at the top says where the picture stays.
#include <filesystem>

#include "faceroom/face_image/face_file.h"
#include "faceroom/face_room_2d.h"
#include "faceroom/face_room_head_runtime.h"
#include "platform/capture/camera_image.h"
#include "platform/engine/entity.h"
#include "platform/engine/log.h"
#include "platform/engine/preferences.h"
#include "platform/engine/resources.h"
#include "platform/render/sprite.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_sprite.h"
#include "platform/ui/ui_texture.h"
#include "platform/ui/widget.h"

namespace {

constexpr const char* kHairKeys[] = {FaceRoom2D::string_FaceRoomHairPath, FaceRoom2D::string_FaceRoomHairColorR,
                                     FaceRoom2D::string_FaceRoomHairColorG, FaceRoom2D::string_FaceRoomHairColorB};

bool Shown(const bq::Ref<bq::Widget>& screen) { return screen && screen->entity().activeSelf(); }

}  // namespace

void FaceRoom2D::RefreshForgetButton() {
  if (!forgetFaceButton) return;
  bool stored = std::filesystem::exists(FaceFile::Path());
  for (const char* key : kHairKeys) stored = stored || bq::Preferences::HasKey(key);
  forgetFaceButton->SetActive(stored);
}

void FaceRoom2D::ForgetMyFace() {
  if (isTransitioningScreens) return;
  PlayButton();
  FaceFile::Forget();
  for (const char* key : kHairKeys) bq::Preferences::DeleteKey(key);
  bq::Preferences::Save();
  bq::Log::Warning("FACEROOM 2D: The saved face and hair were deleted; the hero wears his own face again.");
  // Nothing of the old face stays: not the pending capture, not the preview,
  // not the hair, and heads made from now on load the default face.
  faceCapture.Clear();
  FaceRoomHeadRuntime::usingCustomFace = false;
  currentHairPath = string_defaultHairPath;
  currentHairColor = {kDefaultHairShade, kDefaultHairShade, kDefaultHairShade, 1};
  if (hair) {
    if (auto sprite = bq::Resources::Load<bq::Sprite>(currentHairPath)) hair->sprite = sprite;
    hair->color = currentHairColor;
    if (showingWebcam_) SetHairSeeThrough(true);
  }
  for (auto& icon : hairIcons)
    if (icon) icon->color = currentHairColor;
  if (!showingWebcam_)
    if (auto texture = bq::Resources::Load<bq::Texture>(string_defaultFaceAndroid)) ShowInTarget(texture);
  RefreshForgetButton();
}

void FaceRoom2D::UseDroppedPicture(const std::string& path) {
  if (!bq::CaptureDevices::IsUsablePicture(path)) {
    bq::Log::Warning("FACEROOM 2D: The dropped file is not a PNG picture: " + path);
    ShowNote(string_notAPicture);
    return;
  }
  bq::Log::Info("FACEROOM 2D: Using the dropped picture as the camera: " + path);
  const bool wasRunning = webcamTexture && webcamTexture->isPlaying();
  if (webcamTexture) webcamTexture->Stop();
  // The picture becomes the camera of the run, as a webcam chosen first would.
  webcamTexture = std::make_unique<bq::CameraImage>(bq::CaptureDevices::TestDevice(path), kRequestedWidth,
                                                    kRequestedHeight, kRequestedFps);
  preview_ = CameraPreview();
  if (wasRunning || showingWebcam_) {
    webcamTexture->Play();  // the capture screen shows it at once
  } else if (!isTransitioningScreens) {
    if (Shown(noCamerasFoundUI)) {
      EnterCaptureFrom(noCamerasFoundUI.get());
    } else if (Shown(captureYourFaceUI)) {
      EnterCaptureFrom(captureYourFaceUI.get());
    }
  }
}

void FaceRoom2D::ShowNote(const std::string& note) {
  if (!noteText) return;
  noteText->text = note;
  if (restoreNote_) StopRoutine(restoreNote_);
  restoreNote_ = StartRoutine(RestoreNoteLater());
}

bq::Routine FaceRoom2D::RestoreNoteLater() {
  co_await bq::Seconds(kNoteSeconds);
  if (noteText) noteText->text = string_privacyNote;
}
