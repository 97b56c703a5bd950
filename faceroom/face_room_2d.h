#pragma once
// The face room: a full-screen interface that the menu opens over its scene.
// The player walks a fixed series of screens (agree to capture, watch the
// live camera, capture, accept, pick a hairstyle, pick a colour, confirm),
// and FaceRoom2D drives them: it slides the screens in and out, guards
// against overlapping transitions, plays the interface sounds, holds a phone
// in portrait while it is open, runs the camera, processes the capture,
// saves the face and the hair choice, and hands control back to the menu.
//
// Sources: face_room_2d.cpp (opening, leaving, orientation, zoom),
// face_room_screens.cpp (the screen changes and their handlers),
// face_room_camera.cpp (camera start-up, countdown, capture),
// face_room_hair.cpp (hair choice, saving, loading the saved face).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "faceroom/face_image/face_capture.h"
#include "faceroom/face_textures.h"
#include "platform/capture/capture_devices.h"
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/type_info.h"
#include "platform/tween/tween_params.h"

namespace bq {
class AudioClip;
class AudioSource;
class Button;
class CameraImage;
class Entity;
class Image;
class RawImage;
class Text;
class Widget;
}  // namespace bq

class FaceRoom2D : public bq::Component {
 public:
  static inline bq::Ref<FaceRoom2D> com;
  /// The one live camera image of the run, made for the device chosen first.
  static inline std::unique_ptr<bq::CameraImage> webcamTexture;

  // Screens and layers (UI rectangles).
  bq::Ref<bq::Widget> parentUI, noCamerasFoundUI, captureYourFaceUI, exitWithoutSavingUI, captureModeUI,
      areYouHappyWithThisCaptureUI, chooseHairstyleUI, chooseHairColorUI, confirmFaceRoomUI, noCameraPermissionUI;
  bq::Ref<bq::Widget> player;
  bq::Ref<bq::Widget> backgroundRoot, foregroundRoot, particleSystemRT;
  float particleSystemOffsetY = 200;
  bq::Ref<bq::Entity> backgroundParticleSystem;
  std::shared_ptr<bq::AudioClip> button, showHideUI;
  bool debugNoCamera = false;
  /// The face room's root entity, handed to the menu to be destroyed.
  bq::Ref<bq::Entity> faceRoomRoot;

  // Camera, capture and hair.
  bq::Ref<bq::RawImage> target;
  bq::Ref<bq::Button> captureButton;
  bq::Ref<bq::Text> captureButtonText;
  std::shared_ptr<FaceImage> horizontalMask;
  bq::Ref<bq::Image> hair;
  std::vector<bq::Ref<bq::Image>> hairIcons;
  /// The one-line note at the top (where the picture stays; drop feedback).
  bq::Ref<bq::Text> noteText;
  /// The "Forget my face" button, shown while there is something to forget.
  bq::Ref<bq::Entity> forgetFaceButton;
  std::string currentHairPath = string_defaultHairPath;
  bq::Color currentHairColor{0.15f, 0.15f, 0.15f, 1};

  // Working state.
  bool isTransitioningScreens = false;
  bq::Ref<bq::AudioSource> buttonAS, showHideUIAS;
  bq::TweenParams outExpoParms, outElasticParms;
  std::vector<bq::CameraDevice> webcamDevices;
  /// The pending face of this opening: the last capture and its PNG bytes
  /// ("texBytes"), encoded off the main thread; absent until a capture.
  FaceCapture faceCapture;
  bool hasTexBytes() const { return faceCapture.hasCapture(); }

  static constexpr const char* string_defaultHairPath = "Hair/Hair1";
  static constexpr const char* string_hairPrefix = "Hair/Hair";
  static constexpr const char* string_FaceRoomHairPath = "FaceRoomHairPath";
  static constexpr const char* string_FaceRoomHairColorR = "FaceRoomHairColorR";
  static constexpr const char* string_FaceRoomHairColorG = "FaceRoomHairColorG";
  static constexpr const char* string_FaceRoomHairColorB = "FaceRoomHairColorB";
  static constexpr const char* string_defaultFaceAndroid = "Default/DefaultFaceAndroid";
  static constexpr float kDefaultHairShade = 0.15f;
  static constexpr int kRequestedWidth = 1280, kRequestedHeight = 720, kRequestedFps = 15;
  static constexpr int kPlaceholderWidth = 100;
  /// The face preview's size: the face's 4:3 shape, fitted to its frame.
  static constexpr float kPreviewWidth = 1024, kPreviewHeight = 768;
  /// The hair's opacity while the camera runs (the forehead shows through).
  static constexpr float kSeeThroughHairAlpha = 0.35f;
  /// How long after the countdown a silent camera is called silent.
  static constexpr float kNoPictureSeconds = 3.0f;
  static constexpr const char* string_noPicture = "The camera sends no picture";
  static constexpr const char* string_privacyNote = "Your picture stays on this computer.";
  static constexpr const char* string_notAPicture = "Only PNG pictures can be used.";
  /// How long a note about a dropped file stays before the privacy line returns.
  static constexpr float kNoteSeconds = 4.0f;

  static void Describe(bq::TypeBuilder<FaceRoom2D>& t);
  void Awake() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;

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
  void ChooseHair(int ID);
  /// Deletes the saved face and the hair keys; the default hero returns.
  void ForgetMyFace();
  /// Uses a picture file (dropped onto the window) as the camera.
  void UseDroppedPicture(const std::string& path);
  void ChooseHairColor(bq::Image* image);

  void ShowNoUserPermissionScreen();
  void ZoomPlayer(bool zoomIn);
  void SaveCaptureToDisk();

  bq::Routine SetScreenToPortrait();
  bq::Routine SetScreenToHorizontal();
  bq::Routine StartWebCam();
  bq::Routine EnableCaptureButtonAfter2Seconds();
  bq::Routine GrabCapture();
  bq::Routine LoadHeadTexture();

  /// The camera to use: the first front-facing device in list order (logged
  /// "Found FrontFacing Camera: "), else the first; "" for an empty list.
  static std::string ChooseCameraDevice(const std::vector<bq::CameraDevice>& devices);

  /// Whether the face view shows the live camera now.
  bool showingWebcam() const { return showingWebcam_; }
  /// Whether the camera runs and has delivered a real picture, with no
  /// failure since: only then can a face be captured.
  bool cameraHasPicture() const;

 private:
  using Action = std::function<void()>;
  bq::Routine OpeningRoutine();
  void ArriveIn();
  /// The steps every screen handler shares (see the .cpp).
  void Transition(bq::Widget* leaving, float hiddenY, bq::Widget* next, Action before, Action between, Action after);
  void Slide(bq::Widget* screen, bq::Vec2 to, float duration, const bq::TweenParams& params, Action onComplete);
  void PlayButton();
  void PlayShowHide();
  void ShowInTarget(std::shared_ptr<bq::Texture> texture);
  void SetHairSeeThrough(bool seeThrough);
  void EnterCaptureFrom(bq::Widget* leaving);
  void ShowNote(const std::string& note);
  void RefreshForgetButton();
  bq::Routine RestoreNoteLater();
  void RefreshPreview();
  void SetCaption(const char* caption);

  bq::RoutineHandle startWebCam_, restoreNote_;
  bool showingWebcam_ = false;
  CameraPreview preview_;
};
