/*
 * Remembers the requested orientation and the four autorotate flags, and derives the shown
 * orientation from the request and the platform Application reports. Setting a value only stores
 * it, so a request made on a desktop takes effect in current() if a phone is simulated later.
 */
#include "platform/services/screen_orientation.h"

#include "platform/services/application.h"

namespace bq {

namespace {
ScreenOrientation g_requested = ScreenOrientation::AutoRotation;
bool g_portrait = false, g_upsideDown = false, g_left = true, g_right = true;
}  // namespace

bool Orientation::canRotate() { return Application::isMobilePlatform(); }

ScreenOrientation Orientation::current() {
  if (!canRotate()) return ScreenOrientation::LandscapeLeft;
  // AutoRotation is a request, not a position, so it is answered as LandscapeLeft; the autorotate
  // flags are not consulted.
  return g_requested == ScreenOrientation::AutoRotation ? ScreenOrientation::LandscapeLeft : g_requested;
}

ScreenOrientation Orientation::requested() { return g_requested; }
void Orientation::Set(ScreenOrientation o) { g_requested = o; }

void Orientation::SetAutorotate(bool portrait, bool portraitUpsideDown, bool landscapeLeft, bool landscapeRight) {
  g_portrait = portrait;
  g_upsideDown = portraitUpsideDown;
  g_left = landscapeLeft;
  g_right = landscapeRight;
}

bool Orientation::autorotateToPortrait() { return g_portrait; }
bool Orientation::autorotateToPortraitUpsideDown() { return g_upsideDown; }
bool Orientation::autorotateToLandscapeLeft() { return g_left; }
bool Orientation::autorotateToLandscapeRight() { return g_right; }

}  // namespace bq
