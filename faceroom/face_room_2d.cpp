#include "faceroom/face_room_2d.h"

#include "core/face_room_host.h"
#include "faceroom/face_image/centre_crop.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/capture/camera_image.h"
#include "platform/engine/entity.h"
#include "platform/engine/log.h"
#include "platform/render/anim/particle_system.h"
#include "platform/render/input.h"
#include "platform/services/application.h"
#include "platform/services/screen_orientation.h"
#include "platform/tween/tweens.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_sprite.h"
#include "platform/ui/ui_texture.h"
#include "platform/ui/widget.h"


using bq::Vec2;
using bq::Widget;

namespace {

constexpr float kSlideOutSeconds = 0.5f;
constexpr float kSlideInSeconds = 1.0f;
constexpr float kParentHiddenY = 1280;
constexpr float kScreenHiddenY = 500;
constexpr float kHairScreenHiddenY = 620;

void Activate(Widget* w, bool on) {
  if (w) w->entity().SetActive(on);
}

}  // namespace

void FaceRoom2D::Describe(bq::TypeBuilder<FaceRoom2D>& t) {
  t.Field("parentUI", &FaceRoom2D::parentUI);
  t.Field("noCamerasFoundUI", &FaceRoom2D::noCamerasFoundUI);
  t.Field("captureYourFaceUI", &FaceRoom2D::captureYourFaceUI);
  t.Field("exitWithoutSavingUI", &FaceRoom2D::exitWithoutSavingUI);
  t.Field("captureModeUI", &FaceRoom2D::captureModeUI);
  t.Field("areYouHappyWithThisCaptureUI", &FaceRoom2D::areYouHappyWithThisCaptureUI);
  t.Field("chooseHairstyleUI", &FaceRoom2D::chooseHairstyleUI);
  t.Field("chooseHairColorUI", &FaceRoom2D::chooseHairColorUI);
  t.Field("confirmFaceRoomUI", &FaceRoom2D::confirmFaceRoomUI);
  t.Field("noCameraPermissionUI", &FaceRoom2D::noCameraPermissionUI);
  t.Field("player", &FaceRoom2D::player);
  t.Field("backgroundRoot", &FaceRoom2D::backgroundRoot);
  t.Field("foregroundRoot", &FaceRoom2D::foregroundRoot);
  t.Field("particleSystemRT", &FaceRoom2D::particleSystemRT);
  t.Field("particleSystemOffsetY", &FaceRoom2D::particleSystemOffsetY);
  t.Field("backgroundParticleSystem", &FaceRoom2D::backgroundParticleSystem);
  t.Field("button", &FaceRoom2D::button);
  t.Field("showHideUI", &FaceRoom2D::showHideUI);
  t.Field("debugNoCamera", &FaceRoom2D::debugNoCamera);
  t.Field("faceRoomRoot", &FaceRoom2D::faceRoomRoot);
  t.Field("target", &FaceRoom2D::target);
  t.Field("captureButton", &FaceRoom2D::captureButton);
  t.Field("captureButtonText", &FaceRoom2D::captureButtonText);
  t.Field("horizontalMask", &FaceRoom2D::horizontalMask);
  t.Field("hair", &FaceRoom2D::hair);
  t.Field("hairIcons", &FaceRoom2D::hairIcons);
  t.Field("noteText", &FaceRoom2D::noteText);
  t.Field("forgetFaceButton", &FaceRoom2D::forgetFaceButton);
  t.Field("currentHairPath", &FaceRoom2D::currentHairPath);
  t.Field("currentHairColor", &FaceRoom2D::currentHairColor);
  t.Message("ExitFaceRoom", &FaceRoom2D::ExitFaceRoom);
  t.Message("No_CaptureYourFace", &FaceRoom2D::No_CaptureYourFace);
  t.Message("Yes_CaptureYourFace", &FaceRoom2D::Yes_CaptureYourFace);
  t.Message("Yes_ExitWithoutSaving", &FaceRoom2D::Yes_ExitWithoutSaving);
  t.Message("No_ExitWithoutSaving", &FaceRoom2D::No_ExitWithoutSaving);
  t.Message("CaptureButton", &FaceRoom2D::CaptureButton);
  t.Message("No_AreYouHappyWithThisCapture", &FaceRoom2D::No_AreYouHappyWithThisCapture);
  t.Message("Yes_AreYouHappyWithThisCapture", &FaceRoom2D::Yes_AreYouHappyWithThisCapture);
  t.Message("Back_ChooseHairstyle", &FaceRoom2D::Back_ChooseHairstyle);
  t.Message("Next_ChooseHairstyle", &FaceRoom2D::Next_ChooseHairstyle);
  t.Message("Back_ChooseHairColor", &FaceRoom2D::Back_ChooseHairColor);
  t.Message("Next_ChooseHairColor", &FaceRoom2D::Next_ChooseHairColor);
  t.Message("Back_ConfirmFaceRoom", &FaceRoom2D::Back_ConfirmFaceRoom);
  t.Message("Save_ConfirmFaceRoom", &FaceRoom2D::Save_ConfirmFaceRoom);
  t.Message("OK_NoUserPermission", &FaceRoom2D::OK_NoUserPermission);
  t.Message("ForgetMyFace", &FaceRoom2D::ForgetMyFace);
}

void FaceRoom2D::Awake() {
  com = this;
  isTransitioningScreens = false;
  auto addSource = [this](const std::shared_ptr<bq::AudioClip>& clip) {
    auto* source = entity().AddComponent<bq::AudioSource>();
    source->playOnAwake = false;
    source->clip = clip;
    return bq::Ref<bq::AudioSource>(source);
  };
  buttonAS = addSource(button);
  showHideUIAS = addSource(showHideUI);
}

void FaceRoom2D::Start() { StartRoutine(OpeningRoutine()); }

void FaceRoom2D::OnDestroy() {
  // The camera image is kept for the next opening, but a camera left running
  // would keep the device (and its light) on while nobody looks.
  if (webcamTexture && webcamTexture->isPlaying()) webcamTexture->Stop();
  faceCapture.Clear();
  if (com == this) com = nullptr;
}

void FaceRoom2D::Update() {
  // Esc leaves, as the close button does (ignored while screens move).
  if (bq::Input::GetKeyDown(bq::Key::Escape)) ExitFaceRoom();
  const auto& dropped = bq::Input::droppedFiles();
  if (!dropped.empty()) UseDroppedPicture(dropped.back());
}

bq::Routine FaceRoom2D::OpeningRoutine() {
  StartRoutine(LoadHeadTexture());
  if (noteText) noteText->text = string_privacyNote;
  RefreshForgetButton();
  webcamDevices = bq::CaptureDevices::List();
  StartRoutine(SetScreenToPortrait());
  auto hide = [](Widget* w, float y) {
    if (w) w->SetAnchoredPosition({0, -y});
  };
  hide(parentUI.get(), kParentHiddenY);
  for (Widget* w : {noCamerasFoundUI.get(), captureYourFaceUI.get(), exitWithoutSavingUI.get(), captureModeUI.get(),
                    areYouHappyWithThisCaptureUI.get(), confirmFaceRoomUI.get(), noCameraPermissionUI.get()})
    hide(w, kScreenHiddenY);
  hide(chooseHairstyleUI.get(), kHairScreenHiddenY);
  hide(chooseHairColorUI.get(), kHairScreenHiddenY);

  co_await bq::Seconds(1.0f);
  outExpoParms = bq::TweenParams().SetEase(bq::Ease::OutExpo);
  outElasticParms = bq::TweenParams().SetEase(bq::Ease::OutElastic);
  isTransitioningScreens = true;
  PlayShowHide();
  Slide(parentUI.get(), {0, 0}, kSlideOutSeconds, outExpoParms, [this] { ArriveIn(); });

  if (backgroundParticleSystem) backgroundParticleSystem->SetActive(false);
  co_await bq::NextFrame();
  if (backgroundParticleSystem) {
    backgroundParticleSystem->SetActive(true);
    if (auto* particles = backgroundParticleSystem->GetComponent<bq::ParticleSystem>()) particles->Play();
  }
  ZoomPlayer(false);
}

void FaceRoom2D::ArriveIn() {
  bq::Log::Info("FaceRoom Transitioned in!");
  if (FaceRoomHost* host = FaceRoomHost::current.get()) host->FaceRoomShown();
  PlayShowHide();
  const bool noCamera = (bq::Application::isEditor() && debugNoCamera) || webcamDevices.empty();
  Widget* first = noCamera ? noCamerasFoundUI.get() : captureYourFaceUI.get();
  Activate(first, true);
  Slide(first, {0, 0}, kSlideInSeconds, outElasticParms, [this, noCamera] {
    isTransitioningScreens = false;
    bq::Log::Info(noCamera ? "No Cameras Available!" : "Cameras were found!");
  });
}

void FaceRoom2D::ExitFaceRoom() {
  if (isTransitioningScreens) return;
  isTransitioningScreens = true;  // stays set: nothing is pressed any more
  PlayShowHide();
  if (FaceRoomHost* host = FaceRoomHost::current.get()) host->FaceRoomAboutToClose();
  Slide(parentUI.get(), {0, -kParentHiddenY}, kSlideOutSeconds, outExpoParms, [this] {
    bq::Log::Info("FaceRoom Faded out! Setting screen to horizontal ...");
    StartRoutine(SetScreenToHorizontal());
  });
}

bq::Routine FaceRoom2D::SetScreenToPortrait() {
  co_await bq::NextFrame();
  if (!bq::Application::isMobilePlatform()) co_return;
  co_await bq::Seconds(0.5f);
  bq::Orientation::SetAutorotate(false, false, false, false);
  bq::Orientation::Set(bq::ScreenOrientation::Portrait);
}

bq::Routine FaceRoom2D::SetScreenToHorizontal() {
  co_await bq::NextFrame();
  if (bq::Application::isMobilePlatform()) {
    bq::Orientation::SetAutorotate(false, false, false, false);
    bq::Orientation::Set(bq::ScreenOrientation::LandscapeLeft);
    co_await bq::Seconds(2.0f);
    bq::Orientation::SetAutorotate(false, false, true, true);
    bq::Orientation::Set(bq::ScreenOrientation::AutoRotation);
  }
  if (FaceRoomHost* host = FaceRoomHost::current.get())
    if (faceRoomRoot) host->FaceRoomClosed(faceRoomRoot.get());
}

void FaceRoom2D::ZoomPlayer(bool zoomIn) {
  if (!player) return;
  const float y = zoomIn ? 732.f : 635.f;
  const float s = zoomIn ? 0.725f : 1.f;
  bq::Ref<Widget> p(player.get());
  bq::tween::To<float>(
      player.get(), [p] { return p ? p->anchoredPosition().y : 0.f; },
      [p](float v) {
        if (p) p->SetAnchoredPosition({p->anchoredPosition().x, v});
      },
      y, 0.75f)
      ->SetEase(bq::Ease::Linear)
      ->SetSnapping(true);
  bq::tween::Scale(&player->entity(), bq::Vec3{s, s, s}, 0.75f)->SetEase(bq::Ease::Linear);
}

void FaceRoom2D::RefreshPreview() {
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

void FaceRoom2D::LateUpdate() {
  RefreshPreview();
  if (backgroundRoot && foregroundRoot && particleSystemRT) {
    const Vec2 fg = foregroundRoot->anchoredPosition();
    if (backgroundRoot->anchoredPosition() != fg) {
      backgroundRoot->SetAnchoredPosition(fg);
      bq::Entity& holder = particleSystemRT->entity();
      const bq::Vec3 p = holder.localPosition();
      holder.SetLocalPosition({p.x, fg.y + particleSystemOffsetY, p.z});
    }
  }
}

void FaceRoom2D::PlayButton() {
  if (buttonAS) buttonAS->Play();
}

void FaceRoom2D::PlayShowHide() {
  if (showHideUIAS) showHideUIAS->Play();
}

void FaceRoom2D::SetCaption(const char* caption) {
  if (captureButtonText) captureButtonText->text = caption;
}

void FaceRoom2D::ShowInTarget(std::shared_ptr<bq::Texture> texture) {
  if (showingWebcam_) SetHairSeeThrough(false);
  showingWebcam_ = false;
  if (!target) return;
  target->SetTexture(std::move(texture));
  target->uvRect = {0, 0, 1, 1};
}
