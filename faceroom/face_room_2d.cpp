/*
 * Runs the opening and closing of the face room and lets the player's own picture stand in for a
 * webcam. Start launches a routine that loads the saved hair and face, parks the screens at their
 * hidden offsets, then slides the panel in; the end of that slide calls ArriveIn, which picks the
 * first screen by whether a camera was listed. Screen moves and button presses share one flag,
 * isTransitioningScreens: a move raises it, and presses are dropped until the last slide's
 * completion callback clears it. The sibling components are looked up when needed, and a missing
 * one just skips its step.
 */
#include "faceroom/face_room_2d.h"

#include "core/face_room_host.h"
#include "faceroom/face_room_camera.h"
#include "faceroom/face_room_hair.h"
#include "faceroom/face_room_head_runtime.h"
#include "faceroom/face_room_note.h"
#include "faceroom/face_room_orientation.h"
#include "faceroom/face_room_stage.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/entity.h"
#include "platform/engine/log.h"
#include "platform/engine/preferences.h"
#include "platform/render/input.h"
#include "platform/services/application.h"
#include "platform/ui/widget.h"

using bq::Vec2;
using bq::Widget;

namespace {

// The hidden distances are positive and negated where they are used: 500 puts a screen at anchored
// y -500, and {0, 0} is its shown place.
constexpr float kSlideOutSeconds = 0.5f;
constexpr float kSlideInSeconds = 1.0f;
constexpr float kParentHiddenY = 1280;
constexpr float kScreenHiddenY = 500;
constexpr float kHairScreenHiddenY = 620;

void Activate(Widget* w, bool on) {
  if (w) w->entity().SetActive(on);
}

// Looks at the entity's own active flag, not at its position, so an inactive screen counts as not
// shown wherever it is parked.
bool Shown(const bq::Ref<Widget>& screen) { return screen && screen->entity().activeSelf(); }

}  // namespace

// The names are plain strings that the compiler does not check against the members, so a rename
// has to touch both. UseDroppedPicture is not registered, as Update calls it directly.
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
  t.Field("button", &FaceRoom2D::button);
  t.Field("showHideUI", &FaceRoom2D::showHideUI);
  t.Field("debugNoCamera", &FaceRoom2D::debugNoCamera);
  t.Field("faceRoomRoot", &FaceRoom2D::faceRoomRoot);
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

// These search the entity on each call and keep nothing, so callers test the result for null each
// time.
FaceRoomCamera* FaceRoom2D::camera() const { return entity().GetComponent<FaceRoomCamera>(); }
FaceRoomHair* FaceRoom2D::hair() const { return entity().GetComponent<FaceRoomHair>(); }
FaceRoomStage* FaceRoom2D::stage() const { return entity().GetComponent<FaceRoomStage>(); }
FaceRoomNote* FaceRoom2D::note() const { return entity().GetComponent<FaceRoomNote>(); }
FaceRoomOrientation* FaceRoom2D::orientation() const { return entity().GetComponent<FaceRoomOrientation>(); }

void FaceRoom2D::Awake() {
  com = this;
  isTransitioningScreens = false;
  // Each clip gets a source of its own, so that a button press and a screen slide can sound
  // together.
  auto addSource = [this](const std::shared_ptr<bq::AudioClip>& clip) {
    auto* source = entity().AddComponent<bq::AudioSource>();
    source->playOnAwake = false;
    source->clip = clip;
    return bq::Ref<bq::AudioSource>(source);
  };
  buttonAS = addSource(button);
  showHideUIAS = addSource(showHideUI);
  // The callbacks are set here, before Start opens the camera. They hold a checked reference
  // because the camera part stores them and may call them when this component is gone.
  if (FaceRoomCamera* cam = camera()) {
    bq::Ref<FaceRoom2D> self(this);
    cam->onNoPermission = [self] {
      if (self) self->ShowNoUserPermissionScreen();
    };
    // The hair turns see-through over the live camera, so that the player
    // can line up the forehead with it.
    cam->onLiveChanged = [self](bool live) {
      if (self)
        if (FaceRoomHair* h = self->hair()) h->SetSeeThrough(live);
    };
  }
}

void FaceRoom2D::Start() { StartRoutine(OpeningRoutine()); }

void FaceRoom2D::OnDestroy() {
  // A newer room may have put itself in com already; only the current holder clears it.
  if (com == this) com = nullptr;
}

void FaceRoom2D::Update() {
  // Esc leaves, as the close button does (ignored while screens move).
  if (bq::Input::GetKeyDown(bq::Key::Escape)) ExitFaceRoom();
  const auto& dropped = bq::Input::droppedFiles();
  // When several files are dropped at once, only the last in the list is used.
  if (!dropped.empty()) UseDroppedPicture(dropped.back());
}

bq::Routine FaceRoom2D::OpeningRoutine() {
  if (FaceRoomHair* h = hair()) h->LoadSaved();
  if (FaceRoomCamera* cam = camera()) cam->Open();
  if (FaceRoomNote* n = note()) {
    n->ShowPrivacyNote();
    n->RefreshForgetButton();
  }
  if (FaceRoomOrientation* o = orientation()) o->HoldPortrait();
  auto hide = [](Widget* w, float y) {
    if (w) w->SetAnchoredPosition({0, -y});
  };
  hide(parentUI.get(), kParentHiddenY);
  for (Widget* w : {noCamerasFoundUI.get(), captureYourFaceUI.get(), exitWithoutSavingUI.get(), captureModeUI.get(),
                    areYouHappyWithThisCaptureUI.get(), confirmFaceRoomUI.get(), noCameraPermissionUI.get()})
    hide(w, kScreenHiddenY);
  hide(chooseHairstyleUI.get(), kHairScreenHiddenY);
  hide(chooseHairColorUI.get(), kHairScreenHiddenY);

  // The hidden offsets must be set before this first wait, or the screens would stand at their
  // laid-out places during that second.
  co_await bq::Seconds(1.0f);
  // Both sets of parameters must be ready before the first Slide, since ArriveIn uses the elastic
  // one as soon as the panel has arrived.
  outExpoParms = bq::TweenParams().SetEase(bq::Ease::OutExpo);
  outElasticParms = bq::TweenParams().SetEase(bq::Ease::OutElastic);
  isTransitioningScreens = true;
  PlayShowHide();
  Slide(parentUI.get(), {0, 0}, kSlideOutSeconds, outExpoParms, [this] { ArriveIn(); });

  // The routine does not wait for the slide: the particles go off for one frame and the zoom is
  // set while the panel is still moving.
  if (FaceRoomStage* s = stage()) s->HideParticles();
  co_await bq::NextFrame();
  if (FaceRoomStage* s = stage()) s->ShowParticles();
  ZoomPlayer(false);
}

void FaceRoom2D::ArriveIn() {
  bq::Log::Info("FaceRoom Transitioned in!");
  if (FaceRoomHost* host = FaceRoomHost::current.get()) host->FaceRoomShown();
  PlayShowHide();
  FaceRoomCamera* cam = camera();
  // The list is the one Open took when the opening began, so a camera plugged in since then does
  // not count here. debugNoCamera has an effect only in the editor.
  const bool noCamera = (bq::Application::isEditor() && debugNoCamera) || !cam || cam->webcamDevices.empty();
  Widget* first = noCamera ? noCamerasFoundUI.get() : captureYourFaceUI.get();
  Activate(first, true);
  Slide(first, {0, 0}, kSlideInSeconds, outElasticParms, [this, noCamera] {
    // Presses count from here on: with slides of 0.5 and 1 seconds, they are ignored for about 1.5
    // seconds after the panel starts to move.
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
    bq::Ref<FaceRoom2D> self(this);
    // Handing over the root comes last, after the slide and the return from portrait, because the
    // host destroys the room with it. The reference is checked since the orientation part may call
    // back later.
    auto closed = [self] {
      if (!self) return;
      if (FaceRoomHost* host = FaceRoomHost::current.get())
        if (self->faceRoomRoot) host->FaceRoomClosed(self->faceRoomRoot.get());
    };
    if (FaceRoomOrientation* o = orientation())
      o->ReleasePortrait(closed);
    else
      closed();
  });
}

void FaceRoom2D::ZoomPlayer(bool zoomIn) {
  if (FaceRoomStage* s = stage()) s->ZoomPlayer(zoomIn);
}

void FaceRoom2D::PlayButton() {
  if (buttonAS) buttonAS->Play();
}

void FaceRoom2D::PlayShowHide() {
  if (showHideUIAS) showHideUIAS->Play();
}

void FaceRoom2D::SaveCaptureToDisk() {
  FaceRoomCamera* cam = camera();
  // SaveFace returns false when no capture is held, and then the stored hair choice stays
  // untouched too.
  if (!cam || !cam->SaveFace()) return;
  if (FaceRoomHair* h = hair()) h->StoreChoice();
  bq::Preferences::Save();
}

// The player's picture under the player's control: "Forget my face" deletes
// the saved face and the hair choice; a PNG picture dropped onto the window
// serves as the camera, for players without a webcam.

void FaceRoom2D::ForgetMyFace() {
  if (isTransitioningScreens) return;
  PlayButton();
  FaceRoomCamera* cam = camera();
  FaceRoomHair* h = hair();
  // Nothing of the old face stays: not the file, not the pending capture, not
  // the preview, not the hair, and heads made from now on load the default face.
  if (cam) cam->ForgetFace();
  if (h) {
    h->ForgetChoice();
    // While the webcam is showing, ForgetFace leaves the view alone and onLiveChanged does not
    // fire, so the see-through look is set again here after the hair is reset.
    if (cam && cam->showingWebcam()) h->SetSeeThrough(true);
  }
  bq::Preferences::Save();
  bq::Log::Warning("FACEROOM 2D: The saved face and hair were deleted; the hero wears his own face again.");
  FaceRoomHeadRuntime::usingCustomFace = false;
  if (FaceRoomNote* n = note()) n->RefreshForgetButton();
}

void FaceRoom2D::UseDroppedPicture(const std::string& path) {
  FaceRoomCamera* cam = camera();
  if (!cam) return;
  // Read before the call below, which stops and replaces the camera image that live() asks.
  const bool wasLive = cam->live();
  if (!cam->UseDroppedPicture(path)) {
    if (FaceRoomNote* n = note()) n->ShowNote(FaceRoomNote::string_notAPicture);
    return;
  }
  // Where the player has not reached the camera yet, the picture takes them there.
  if (wasLive || isTransitioningScreens) return;
  // Only the two screens that come before the camera lead on to it; on a later screen the picture
  // is kept for the next time the camera is turned on.
  if (Shown(noCamerasFoundUI)) {
    EnterCaptureFrom(noCamerasFoundUI.get());
  } else if (Shown(captureYourFaceUI)) {
    EnterCaptureFrom(captureYourFaceUI.get());
  }
}
