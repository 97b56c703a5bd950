/*
 * Runs each screen turn as a routine that begins a frame later and, on a desktop, changes nothing.
 */
#include "faceroom/face_room_orientation.h"

#include "platform/services/application.h"
#include "platform/services/screen_orientation.h"

void FaceRoomOrientation::HoldPortrait() { StartRoutine(SetScreenToPortrait()); }

void FaceRoomOrientation::ReleasePortrait(std::function<void()> done) {
  StartRoutine(SetScreenToHorizontal(std::move(done)));
}

bq::Routine FaceRoomOrientation::SetScreenToPortrait() {
  co_await bq::NextFrame();
  if (!bq::Application::isMobilePlatform()) co_return;
  co_await bq::Seconds(0.5f);
  // Autorotation goes off first, so that the device's own position does not compete with the
  // orientation set next.
  bq::Orientation::SetAutorotate(false, false, false, false);
  bq::Orientation::Set(bq::ScreenOrientation::Portrait);
}

bq::Routine FaceRoomOrientation::SetScreenToHorizontal(std::function<void()> done) {
  co_await bq::NextFrame();
  if (bq::Application::isMobilePlatform()) {
    bq::Orientation::SetAutorotate(false, false, false, false);
    bq::Orientation::Set(bq::ScreenOrientation::LandscapeLeft);
    // Landscape is held for 2 seconds before free rotation returns, now with only the last two
    // directions allowed.
    co_await bq::Seconds(2.0f);
    bq::Orientation::SetAutorotate(false, false, true, true);
    bq::Orientation::Set(bq::ScreenOrientation::AutoRotation);
  }
  // Reached on every platform: after one frame on a desktop, after the 2 seconds as well on a
  // phone. Callers can rely on it for what follows the turn.
  if (done) done();
}
