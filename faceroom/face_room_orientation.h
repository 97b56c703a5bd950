#pragma once
// A phone shows the face room upright: the screen turns to portrait while
// the room is open and back to landscape (then free rotation) once it has
// gone. A desktop window never turns.
#include <functional>

#include "platform/engine/component.h"
#include "platform/engine/type_info.h"

class FaceRoomOrientation : public bq::Component {
 public:
  static void Describe(bq::TypeBuilder<FaceRoomOrientation>&) {}
  /// Turns a phone to portrait (from the next frame, after half a second).
  void HoldPortrait();
  /// Turns a phone back to landscape, then calls `done` (from the next frame).
  void ReleasePortrait(std::function<void()> done);

  bq::Routine SetScreenToPortrait();
  bq::Routine SetScreenToHorizontal(std::function<void()> done);
};
