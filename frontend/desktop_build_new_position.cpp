#include "frontend/desktop_build_new_position.h"

#include "faceroom/face_room_head_runtime.h"
#include "platform/engine/entity.h"

void DesktopBuildNewPosition::Start() { StartRoutine(WaitOneFrame()); }

// The first frame only waits; nothing is moved until ApplyOffset is called.
bq::Routine DesktopBuildNewPosition::WaitOneFrame() { co_await bq::NextFrame(); }

void DesktopBuildNewPosition::ApplyOffset() {
  entity().SetLocalPosition(FaceRoomHeadRuntime::usingCustomFace ? desktopPosition : bq::Vec3{0, 0, 0});
}
