// Reads the orientation requests as plain values for the face room tests.
#include <string>

#include "platform/services/screen_orientation.h"

int RequestedOrientationForTest() { return static_cast<int>(bq::Orientation::requested()); }
bool PortraitAllowedForTest() { return bq::Orientation::autorotateToPortrait(); }

// Builds one line such as "LandscapeLeft auto:0011": the requested orientation, then a 1 or 0 for
// portrait, upside-down portrait, landscape left and landscape right, in that order.
std::string OrientationStateForTest() {
  using bq::Orientation;
  // The request's numeric value is the index into this array, so the names must stay in the order
  // of the enumerators.
  const char* names[] = {"Unknown", "Portrait", "PortraitUpsideDown", "LandscapeLeft", "LandscapeRight", "AutoRotation"};
  std::string s = names[static_cast<int>(Orientation::requested())];
  s += " auto:";
  for (bool on : {Orientation::autorotateToPortrait(), Orientation::autorotateToPortraitUpsideDown(),
                  Orientation::autorotateToLandscapeLeft(), Orientation::autorotateToLandscapeRight()})
    s += on ? '1' : '0';
  return s;
}

void ResetOrientationForTest() {
  bq::Orientation::SetAutorotate(false, false, true, true);
  bq::Orientation::Set(bq::ScreenOrientation::AutoRotation);
}
