#pragma once
// Screen orientation requests. Phones and tablets turn the picture; a
// desktop window never turns, so there the requests are only remembered.
#include "platform/render/screen.h"  // ScreenOrientation

namespace bq {

class Orientation {
 public:
  /// What the screen shows: on a desktop always LandscapeLeft.
  static ScreenOrientation current();
  /// The last requested orientation.
  static ScreenOrientation requested();
  static void Set(ScreenOrientation o);
  /// Which orientations automatic rotation may pick.
  static void SetAutorotate(bool portrait, bool portraitUpsideDown, bool landscapeLeft, bool landscapeRight);
  static bool autorotateToPortrait();
  static bool autorotateToPortraitUpsideDown();
  static bool autorotateToLandscapeLeft();
  static bool autorotateToLandscapeRight();
  /// Whether requests turn the picture here (false on a desktop).
  static bool canRotate();
};

}  // namespace bq
