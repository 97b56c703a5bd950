#pragma once
// The screen as the game sees it: the drawable size in pixels (high-DPI
// aware), its density, and the orientation. On a desktop the orientation
// never changes: requests are recorded (and read back by orientation()) but
// the window stays as it is.
namespace bq {

enum class ScreenOrientation { Unknown, Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

class Screen {
 public:
  static int width();
  static int height();
  static float dpi();
  static ScreenOrientation orientation();
  static void SetOrientation(ScreenOrientation o);
  /// How many times SetOrientation was called (tests).
  static int orientationRequests();
  static bool fullScreen();
  /// Asks the window to go full screen or windowed.
  static void SetFullScreen(bool on);

  // Which orientations auto-rotation may choose (recorded only on a desktop).
  static inline bool autorotateToPortrait = false;
  static inline bool autorotateToPortraitUpsideDown = false;
  static inline bool autorotateToLandscapeLeft = true;
  static inline bool autorotateToLandscapeRight = true;

  /// Set by the window (and by tests) when the drawable size changes.
  static void SetSize(int width, int height);
  static void SetDpi(float dpi);
  /// Set by the window when it changes mode.
  static void SetFullScreenState(bool on);
  /// The window listens here for SetFullScreen requests.
  static void SetFullScreenHandler(void (*handler)(bool on, void* user), void* user);
};

}  // namespace bq
