#pragma once
// The camera-capture devices of this computer, and the test camera.
//
// Which cameras exist is decided by one setting, in this order:
//   1. CaptureDevices::UseTestCamera(value) (the game's --camera option),
//   2. the BRISQUEL_CAMERA environment variable,
//   3. otherwise every /dev/video* node that can capture video (V4L2), and
//      in the browser build the browser's camera (platform/capture/browser_camera.h).
// The value is one of:
//   "pattern"            a generated picture at the requested size: a moving
//                        gradient with a face-like oval;
//   "pattern:WxH"        the same at a fixed W x H, whatever size is requested;
//   a .png file          a still picture, delivered at the file's size;
//   a printf pattern     a numbered sequence such as "frames/face_%03d.png",
//                        numbered from 0 or 1, played in a loop;
//   "/dev/videoN"        only that V4L2 device.
// A desktop webcam faces the player, so every device is reported front-facing.
// A picture setting is listed only when its file exists and starts like a
// PNG file (a missing file, a text file or a JPEG named .png is no camera).
#include <string>
#include <string_view>
#include <vector>

namespace bq {

struct CameraDevice {
  enum class Kind { V4L2, TestFile, TestPattern, Browser };
  std::string name;           ///< shown to the player and used to open the camera
  bool isFrontFacing = true;  ///< faces the player
  Kind kind = Kind::V4L2;
  std::string path;           ///< the device node, the picture file or the pattern setting ("" for the browser's)
};

class CaptureDevices {
 public:
  /// The devices present now, in a stable order (test camera, or /dev/video0, 1, ...,
  /// or the browser's camera).
  static std::vector<CameraDevice> List();
  /// The device of that name in List(); false when there is none.
  static bool Find(std::string_view name, CameraDevice& out);

  /// Chooses the camera setting (see above); "" returns to the environment
  /// variable or the real devices.
  static void UseTestCamera(std::string pathOrPattern);
  /// The setting in force: UseTestCamera's value, else BRISQUEL_CAMERA, else "".
  static std::string Setting();

  /// How many frame updates after Play the test camera waits before its
  /// first frame (0: the first update after Play delivers it).
  static void SetTestCameraFirstFrameDelay(int updates);
  static int TestCameraFirstFrameDelay();

  /// A device for one setting value (used by List and by tests).
  static CameraDevice TestDevice(const std::string& setting);
  /// Whether a picture setting (a file or a numbered sequence) can be a
  /// camera: its file exists and starts like a PNG file (or is there but
  /// unreadable for lack of rights, which the permission then reports).
  static bool IsUsablePicture(const std::string& setting);
};

}  // namespace bq
