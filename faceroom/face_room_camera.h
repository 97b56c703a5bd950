#pragma once
// The face room's camera and its face view: the view shows the saved face
// (or the drawn default one) until the camera starts, then the live picture;
// the capture button counts down and unlocks once a real picture has come;
// a capture keeps the face (its PNG bytes encoded on a worker thread) until
// it is saved or dropped. A PNG picture dropped onto the window serves as
// the camera for players without a webcam.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "faceroom/face_image/face_capture.h"
#include "faceroom/face_textures.h"
#include "platform/capture/capture_devices.h"
#include "platform/engine/component.h"
#include "platform/engine/type_info.h"

namespace bq {
class Button;
class CameraImage;
class RawImage;
class Text;
}  // namespace bq

class FaceRoomCamera : public bq::Component {
 public:
  /// The one live camera image of the run, made for the device chosen first.
  static inline std::unique_ptr<bq::CameraImage> webcamTexture;

  /// The face view.
  bq::Ref<bq::RawImage> target;
  bq::Ref<bq::Button> captureButton;
  bq::Ref<bq::Text> captureButtonText;
  std::shared_ptr<FaceImage> horizontalMask;

  /// The cameras found when the face room opened, and again at start-up.
  std::vector<bq::CameraDevice> webcamDevices;
  /// The pending face of this opening: the last capture and its PNG bytes
  /// ("texBytes"), encoded off the main thread; absent until a capture.
  FaceCapture faceCapture;
  bool hasTexBytes() const { return faceCapture.hasCapture(); }

  /// Called when the player refuses the camera.
  std::function<void()> onNoPermission;
  /// Called with true when the view turns to the live camera, with false
  /// when it shows a still face again.
  std::function<void(bool)> onLiveChanged;

  static constexpr const char* string_defaultFaceAndroid = "Default/DefaultFaceAndroid";
  static constexpr int kRequestedWidth = 1280, kRequestedHeight = 720, kRequestedFps = 15;
  static constexpr int kPlaceholderWidth = 100;
  /// The face preview's size: the face's 4:3 shape, fitted to its frame.
  static constexpr float kPreviewWidth = 1024, kPreviewHeight = 768;
  /// How long after the countdown a silent camera is called silent.
  static constexpr float kNoPictureSeconds = 3.0f;
  static constexpr const char* string_noPicture = "The camera sends no picture";

  static void Describe(bq::TypeBuilder<FaceRoomCamera>& t);
  void LateUpdate() override;
  void OnDestroy() override;

  /// The camera to use: the first front-facing device in list order (logged
  /// "Found FrontFacing Camera: "), else the first; "" for an empty list.
  static std::string ChooseCameraDevice(const std::vector<bq::CameraDevice>& devices);

  /// Lists the cameras and shows the saved face (or the default one).
  void Open();
  /// Locks the capture button for the countdown to come.
  void PrepareCountdown();
  /// Asks for the camera and starts it, with the countdown.
  void TurnOn();
  /// Captures the face from the live picture (at the end of this frame).
  void Capture();
  /// Writes the pending face to the face file; false, writing nothing,
  /// without one.
  bool SaveFace();
  /// Deletes the face file and the pending face; a still view shows the
  /// default face again.
  void ForgetFace();
  /// Makes the PNG picture at `path` the camera (running at once if a camera
  /// ran or the view was live). False, changing nothing, for a file that is
  /// not a usable picture.
  bool UseDroppedPicture(const std::string& path);

  /// Whether the face view shows the live camera now.
  bool showingWebcam() const { return showingWebcam_; }
  /// Whether the view is live or a camera runs.
  bool live() const;
  /// Whether the camera runs and has delivered a real picture, with no
  /// failure since: only then can a face be captured.
  bool cameraHasPicture() const;

  bq::Routine StartWebCam();
  bq::Routine EnableCaptureButtonAfter2Seconds();
  bq::Routine GrabCapture();
  bq::Routine LoadHeadTexture();

 private:
  void ShowInTarget(std::shared_ptr<bq::Texture> texture);
  void ShowDefaultFace();
  void SetLive(bool live);
  void RefreshPreview();
  void SetCaption(const char* caption);

  bq::RoutineHandle startWebCam_;
  bool showingWebcam_ = false;
  CameraPreview preview_;
};
