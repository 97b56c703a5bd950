// FaceRoom2D: the screen changes. Each handler slides the screen it leaves
// down out of view and the next one up into it; presses while a change runs
// are ignored.
#include "faceroom/face_room_2d.h"
#include "faceroom/face_room_camera.h"
#include "platform/engine/entity.h"
#include "platform/engine/log.h"
#include "platform/tween/tweens.h"
#include "platform/ui/widget.h"

using bq::Vec2;
using bq::Widget;

namespace {

constexpr float kSlideOutSeconds = 0.5f;
constexpr float kSlideInSeconds = 1.0f;
constexpr float kScreenHiddenY = 500;
// The hair and confirm screens travel further to get out of view. The value belongs to the screen
// that leaves, not to the one that arrives.
constexpr float kHairScreenHiddenY = 620;

void Activate(Widget* w, bool on) {
  if (w) w->entity().SetActive(on);
}

}  // namespace

// Moves `screen` from where it stands to `to`, then calls `onComplete`. A null screen completes at
// once, so a chain of slides still reaches its end and the transition flag is cleared.
void FaceRoom2D::Slide(Widget* screen, Vec2 to, float duration, const bq::TweenParams& params, Action onComplete) {
  bq::Ref<FaceRoom2D> self(this);
  // The callbacks passed in capture a bare `this`, so they run only while the room still exists.
  auto done = [self, onComplete = std::move(onComplete)] {
    if (self && onComplete) onComplete();
  };
  if (!screen) {
    done();
    return;
  }
  // The tween outlives this call, so it holds a reference that it can test on each step rather
  // than the raw pointer.
  bq::Ref<Widget> w(screen);
  bq::tween::To<Vec2>(
      screen, [w] { return w ? w->anchoredPosition() : Vec2{}; },
      [w](Vec2 p) {
        if (w) w->SetAnchoredPosition(p);
      },
      to, duration)
      ->SetAs(params)
      ->SetSnapping(true)
      ->OnComplete(std::move(done));
}

// A screen change: S slides down to (0, -Y), then N rises to (0, 0). Presses
// while a change runs are ignored; `before`, `between` and `after` run at the
// start, between the two slides and once N has arrived.
void FaceRoom2D::Transition(Widget* leaving, float hiddenY, Widget* next, Action before, Action between, Action after) {
  // The flag stays set through both slides, about 1.5 seconds, and is what keeps two changes from
  // moving the same screens. `between` runs while neither screen is active: the old one is already
  // off and the new one not yet on.
  if (isTransitioningScreens) return;
  isTransitioningScreens = true;
  PlayButton();
  if (before) before();
  bq::Ref<Widget> s(leaving), n(next);
  Slide(leaving, {0, -hiddenY}, kSlideOutSeconds, outExpoParms, [this, s, n, between, after] {
    Activate(s.get(), false);
    PlayShowHide();
    if (between) between();
    Activate(n.get(), true);
    Slide(n.get(), {0, 0}, kSlideInSeconds, outElasticParms, [this, after] {
      // Cleared before `after` runs, so that `after` may itself start a change; with the flag
      // still set, that call would be dropped at the top.
      isTransitioningScreens = false;
      if (after) after();
    });
  });
}

void FaceRoom2D::No_CaptureYourFace() {
  Transition(captureYourFaceUI.get(), kScreenHiddenY, exitWithoutSavingUI.get(), {}, {}, {});
}

void FaceRoom2D::Yes_CaptureYourFace() { EnterCaptureFrom(captureYourFaceUI.get()); }

// Shared by every way into the capture screen. The button is locked in `between`, before the
// screen can be seen or pressed, and the camera starts only once the screen has arrived, so the
// countdown does not run during the slide.
void FaceRoom2D::EnterCaptureFrom(Widget* leaving) {
  Transition(
      leaving, kScreenHiddenY, captureModeUI.get(), {},
      [this] {
        if (FaceRoomCamera* cam = camera()) cam->PrepareCountdown();
      },
      [this] {
        bq::Log::Warning("Turn ON live webcam capture HERE!");
        if (FaceRoomCamera* cam = camera()) cam->TurnOn();
      });
}

void FaceRoom2D::No_ExitWithoutSaving() {
  Transition(exitWithoutSavingUI.get(), kScreenHiddenY, captureYourFaceUI.get(), {}, {}, {});
}

// Does by hand what Transition does, because no screen follows. The flag is cleared before
// ExitFaceRoom, the last step.
void FaceRoom2D::Yes_ExitWithoutSaving() {
  if (isTransitioningScreens) return;
  isTransitioningScreens = true;
  PlayButton();
  bq::Ref<Widget> s(exitWithoutSavingUI.get());
  Slide(s.get(), {0, -kScreenHiddenY}, kSlideOutSeconds, outExpoParms, [this, s] {
    Activate(s.get(), false);
    isTransitioningScreens = false;
    ExitFaceRoom();
  });
}

void FaceRoom2D::CaptureButton() {
  // Nothing to capture before the camera's first picture (the button is
  // locked then; this also holds for a press that reaches it another way).
  FaceRoomCamera* cam = camera();
  if (!cam || !cam->cameraHasPicture()) return;
  // The capture is the `before` step, so it is asked for at the press itself and not half a second
  // later, when the screen has slid away.
  Transition(captureModeUI.get(), kScreenHiddenY, areYouHappyWithThisCaptureUI.get(),
             [this] {
               if (FaceRoomCamera* c = camera()) c->Capture();
             },
             {}, {});
}

// Goes back to the question screen rather than straight to the camera, so a new try passes through
// EnterCaptureFrom with its lock and countdown.
void FaceRoom2D::No_AreYouHappyWithThisCapture() {
  Transition(areYouHappyWithThisCaptureUI.get(), kScreenHiddenY, captureYourFaceUI.get(), {}, {}, {});
}

// Zooms in between the slides; Back_ChooseHairstyle is the counterpart that zooms out. Another way
// in or out of the hair screens needs the same pair.
void FaceRoom2D::Yes_AreYouHappyWithThisCapture() {
  Transition(areYouHappyWithThisCaptureUI.get(), kScreenHiddenY, chooseHairstyleUI.get(), {},
             [this] { ZoomPlayer(true); }, {});
}

void FaceRoom2D::Back_ChooseHairstyle() {
  Transition(chooseHairstyleUI.get(), kHairScreenHiddenY, areYouHappyWithThisCaptureUI.get(), {},
             [this] { ZoomPlayer(false); }, {});
}

void FaceRoom2D::Next_ChooseHairstyle() {
  Transition(chooseHairstyleUI.get(), kHairScreenHiddenY, chooseHairColorUI.get(), {}, {}, {});
}

void FaceRoom2D::Back_ChooseHairColor() {
  Transition(chooseHairColorUI.get(), kHairScreenHiddenY, chooseHairstyleUI.get(), {}, {}, {});
}

void FaceRoom2D::Next_ChooseHairColor() {
  Transition(chooseHairColorUI.get(), kHairScreenHiddenY, confirmFaceRoomUI.get(), {}, {}, {});
}

void FaceRoom2D::Back_ConfirmFaceRoom() {
  Transition(confirmFaceRoomUI.get(), kHairScreenHiddenY, chooseHairColorUI.get(), {}, {}, {});
}

// Saves before the slide, so the choice is handed over before the room closes. The flag also keeps
// a second press from saving again.
void FaceRoom2D::Save_ConfirmFaceRoom() {
  if (isTransitioningScreens) return;
  isTransitioningScreens = true;
  PlayButton();
  SaveCaptureToDisk();
  bq::Ref<Widget> s(confirmFaceRoomUI.get());
  Slide(s.get(), {0, -kHairScreenHiddenY}, kSlideOutSeconds, outExpoParms, [this, s] {
    Activate(s.get(), false);
    PlayShowHide();
    isTransitioningScreens = false;
    ExitFaceRoom();
  });
}

// Goes through Transition, so a call during a change is dropped. The capture screen must have
// arrived first, which holds for a refusal that follows TurnOn.
void FaceRoom2D::ShowNoUserPermissionScreen() {
  Transition(captureModeUI.get(), kScreenHiddenY, noCameraPermissionUI.get(), {}, {}, {});
}

void FaceRoom2D::OK_NoUserPermission() {
  Transition(noCameraPermissionUI.get(), kScreenHiddenY, captureYourFaceUI.get(), {}, {}, {});
}
