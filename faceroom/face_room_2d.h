#pragma once
// The face room: a full-screen interface that the menu opens over its scene.
// The player walks a fixed series of screens (agree to capture, watch the
// live camera, capture, accept, pick a hairstyle, pick a colour, confirm).
// FaceRoom2D runs that walk: it slides the screens in and out, ignores
// presses while a change runs, plays the interface sounds, answers every
// button, and hands control back to the menu when the player leaves.
//
// The other parts of the room sit beside it on the same entity, each with
// one job: FaceRoomCamera (the camera, the capture and the face view),
// FaceRoomHair (the hair choice and its preferences), FaceRoomStage (the
// background and the hero preview's zoom), FaceRoomNote (the note at the
// top and the forget button) and FaceRoomOrientation (portrait on a phone).
//
// Sources: face_room_2d.cpp (opening, leaving, the player's own picture),
// face_room_screens.cpp (the screen changes and their handlers).
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/type_info.h"
#include "platform/tween/tween_params.h"

namespace bq {
class AudioClip;
class AudioSource;
class Entity;
class Widget;
}  // namespace bq

class FaceRoomCamera;
class FaceRoomHair;
class FaceRoomNote;
class FaceRoomOrientation;
class FaceRoomStage;

class FaceRoom2D : public bq::Component {
 public:
  static inline bq::Ref<FaceRoom2D> com;

  // Screens and layers (UI rectangles).
  bq::Ref<bq::Widget> parentUI, noCamerasFoundUI, captureYourFaceUI, exitWithoutSavingUI, captureModeUI,
      areYouHappyWithThisCaptureUI, chooseHairstyleUI, chooseHairColorUI, confirmFaceRoomUI, noCameraPermissionUI;
  std::shared_ptr<bq::AudioClip> button, showHideUI;
  bool debugNoCamera = false;
  /// The face room's root entity, handed to the menu to be destroyed.
  bq::Ref<bq::Entity> faceRoomRoot;

  // Working state.
  bool isTransitioningScreens = false;
  bq::Ref<bq::AudioSource> buttonAS, showHideUIAS;
  bq::TweenParams outExpoParms, outElasticParms;

  static void Describe(bq::TypeBuilder<FaceRoom2D>& t);
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // The room's other parts (null where the entity lacks one).
  FaceRoomCamera* camera() const;
  FaceRoomHair* hair() const;
  FaceRoomStage* stage() const;
  FaceRoomNote* note() const;
  FaceRoomOrientation* orientation() const;

  // Button handlers.
  void ExitFaceRoom();
  void No_CaptureYourFace();
  void Yes_CaptureYourFace();
  void Yes_ExitWithoutSaving();
  void No_ExitWithoutSaving();
  void CaptureButton();
  void No_AreYouHappyWithThisCapture();
  void Yes_AreYouHappyWithThisCapture();
  void Back_ChooseHairstyle();
  void Next_ChooseHairstyle();
  void Back_ChooseHairColor();
  void Next_ChooseHairColor();
  void Back_ConfirmFaceRoom();
  void Save_ConfirmFaceRoom();
  void OK_NoUserPermission();
  /// Deletes the saved face and the hair keys; the default hero returns.
  void ForgetMyFace();
  /// Uses a picture file (dropped onto the window) as the camera.
  void UseDroppedPicture(const std::string& path);

  void ShowNoUserPermissionScreen();
  /// Writes the captured face and the hair choice (nothing without a capture).
  void SaveCaptureToDisk();

 private:
  using Action = std::function<void()>;
  bq::Routine OpeningRoutine();
  void ArriveIn();
  /// The steps every screen handler shares (see the .cpp).
  void Transition(bq::Widget* leaving, float hiddenY, bq::Widget* next, Action before, Action between, Action after);
  void Slide(bq::Widget* screen, bq::Vec2 to, float duration, const bq::TweenParams& params, Action onComplete);
  void PlayButton();
  void PlayShowHide();
  void EnterCaptureFrom(bq::Widget* leaving);
  void ZoomPlayer(bool zoomIn);
};
