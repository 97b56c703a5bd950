#pragma once
// Who calls the frame function. On a desktop the program's own loop does,
// as fast as the frame function lets it. In the browser a page may not
// block, so the browser calls it from its animation callback, once per
// display refresh, and DriveFrames never returns to its caller (whose locals
// stay in place for the frames to use).
#include <functional>

namespace bq {

/// Calls `frame` again and again until it returns false.
void DriveFrames(std::function<bool()> frame);

/// True when the host calls each frame at the display's pace (the browser):
/// the frame function then neither sleeps nor waits for events.
bool HostPacesFrames();

}  // namespace bq
