#pragma once
// Sits on a level group that turns. Announces the start and the end of each
// turn to every subscriber (saws freeze, waypoint movers pause), and after a
// turn snaps the group's local z angle to the next authored value.
#include <functional>
#include <vector>

#include "pieces/class_event.h"
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/type_info.h"

class RotateLevelFlipperOffset : public bq::Component {
 public:
  using LevelRotatedStart = std::function<void()>;
  using LevelRotatedEnd = std::function<void()>;

  /// Shared by every instance: the handlers of a turn's start and end.
  static inline ClassEvent<LevelRotatedStart> OnLevelRotatedStart;
  static inline ClassEvent<LevelRotatedEnd> OnLevelRotatedEnd;

  /// Local z angles, in degrees, to snap to after the first, second, ... turn.
  std::vector<float> rotations{-360, -180};
  /// Index of the next entry of `rotations`.
  int currentRotation = 0;

  static void Describe(bq::TypeBuilder<RotateLevelFlipperOffset>& t);

  /// The start of a turn (reached by a named message or an animation event).
  void RunStart();
  /// The end of a turn: the handlers run, then the angle snaps.
  void RunEnd();

  bq::Vec3 tempValue() const { return tempValue_; }

 private:
  bq::Vec3 tempValue_{};
};
