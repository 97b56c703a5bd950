// Reads the orientation requests in a file of its own: the services'
// orientation header and the render module's screen header (which the game
// fixture includes) both name a ScreenOrientation.
#include "platform/services/screen_orientation.h"

int RequestedOrientationForTest() { return static_cast<int>(bq::Orientation::requested()); }
bool PortraitAllowedForTest() { return bq::Orientation::autorotateToPortrait(); }
