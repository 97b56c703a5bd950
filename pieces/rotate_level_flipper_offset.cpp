/*
 * Relays a level turn to the handlers held in two static events and steps through the authored
 * angles, one per finished turn.
 */
#include "pieces/rotate_level_flipper_offset.h"

#include "platform/engine/entity.h"

void RotateLevelFlipperOffset::Describe(bq::TypeBuilder<RotateLevelFlipperOffset>& t) {
  t.Field("rotations", &RotateLevelFlipperOffset::rotations);
  t.Field("currentRotation", &RotateLevelFlipperOffset::currentRotation);
  t.Message("RunStart", &RotateLevelFlipperOffset::RunStart);
  t.Message("RunEnd", &RotateLevelFlipperOffset::RunEnd);
}

void RotateLevelFlipperOffset::RunStart() { OnLevelRotatedStart.Invoke(); }

void RotateLevelFlipperOffset::RunEnd() {
  OnLevelRotatedEnd.Invoke();
  // With the default list the first end sets z to -360 and the second to -180; later ends still
  // run the handlers but snap nothing.
  if (currentRotation >= 0 && currentRotation < static_cast<int>(rotations.size())) {
    tempValue_ = {0, 0, rotations[currentRotation]};
    entity().SetLocalEulerAngles(tempValue_);
    ++currentRotation;
  }
}
