/*
 * Switches the beam entities of a laser box on and off according to its mode. Start sets the
 * timers and the first state; after that FixedUpdate counts one timer down per physics step and
 * moves to the next phase once it has run out. Strobe flips one shared flag, while Sequence
 * advances a counter that ApplySequence corrects for disabled beams. Changes go through SetBeams,
 * which sets all four beams together, so none stays lit from the phase before.
 */
#include "pieces/lazer_controller.h"

#include "pieces/lazer.h"
#include "platform/engine/time.h"
#include "platform/render/sprite_renderer.h"

void LazerController::Describe(bq::TypeBuilder<LazerController>& t) {
  t.Field("mode", &LazerController::mode);
  t.Field("topLazer", &LazerController::topLazer);
  t.Field("rightLazer", &LazerController::rightLazer);
  t.Field("bottomLazer", &LazerController::bottomLazer);
  t.Field("leftLazer", &LazerController::leftLazer);
  t.Field("enableTop", &LazerController::enableTop);
  t.Field("enableRight", &LazerController::enableRight);
  t.Field("enableBottom", &LazerController::enableBottom);
  t.Field("enableLeft", &LazerController::enableLeft);
  t.Field("sequenceTimeOut", &LazerController::sequenceTimeOut);
  t.Field("sequenceHideTimeOut", &LazerController::sequenceHideTimeOut);
  t.Field("strobeTimeOut", &LazerController::strobeTimeOut);
  t.Message("DisableBeams", &LazerController::DisableBeams);
}

void LazerController::Start() {
  // The box's own sprite only helps while a level is authored.
  if (auto* sr = entity().GetComponent<bq::SpriteRenderer>()) sr->SetEnabled(false);
  sequenceTimer = sequenceTimeOut;
  if (mode == LazerControllerMode::Sequence) ApplySequence();
  strobeTimer = strobeTimeOut;
  switch (mode) {
    case LazerControllerMode::On: SetBeams(enableTop, enableRight, enableBottom, enableLeft); break;
    case LazerControllerMode::Strobe:
      // The flag starts out true, so it is cleared here to make the first flip light the beams.
      strobeIsActive_ = false;
      SetBeams(false, false, false, false);
      break;
    case LazerControllerMode::Sequence:
    case LazerControllerMode::Off: break;
  }
}

// The timers count physics steps, so a beam turns on and off at the same
// step at any frame rate.
void LazerController::FixedUpdate() {
  if (mode == LazerControllerMode::Strobe) StrobeStep();
  else if (mode == LazerControllerMode::Sequence) SequenceStep();
}

void LazerController::StrobeStep() {
  // The step that uses up the timer still returns, and the flip comes one step later: 0.25 in
  // steps of 0.1 leaves 0.15, 0.05, then -0.05, and the fourth step flips.
  if (strobeTimer > 0) {
    strobeTimer -= bq::Time::deltaTime();
    return;
  }
  strobeTimer = strobeTimeOut;
  strobeIsActive_ = !strobeIsActive_;
  SetBeams(enableTop && strobeIsActive_, enableRight && strobeIsActive_, enableBottom && strobeIsActive_,
           enableLeft && strobeIsActive_);
}

void LazerController::SequenceStep() {
  if (sequenceTimer > 0) {
    sequenceTimer -= bq::Time::deltaTime();
    return;
  }
  int previous = sequenceCounter_;
  ++sequenceCounter_;
  if (sequenceCounter_ >= 8) {
    sequenceCounter_ = 0;
    sequenceTimer = sequenceTimeOut;
  } else if (previous % 2 == 0) {
    sequenceTimer = sequenceHideTimeOut;  // a beam has shown: darkness follows
  } else {
    sequenceTimer = sequenceTimeOut;
  }
  ApplySequence();
}

// The checks run in phase order, so one pass can skip several beams: with right and bottom off, 2
// becomes 4, then 6, and left shows. With top and left off, 6 becomes 0, then 7, which stays dark
// for sequenceTimeOut because SequenceStep set the timer before the skip.
void LazerController::ApplySequence() {
  if (!enableTop && sequenceCounter_ == 0) sequenceCounter_ = 2;
  if (!enableRight && sequenceCounter_ == 2) sequenceCounter_ = 4;
  if (!enableBottom && sequenceCounter_ == 4) sequenceCounter_ = 6;
  if (!enableLeft && sequenceCounter_ == 6) sequenceCounter_ = 0;
  if (!enableTop) {
    // The skipped top phase is spent in the dark.
    if (sequenceCounter_ == 0) sequenceCounter_ = 7;
    if (!enableRight && !enableBottom && !enableLeft) {
      sequenceCounter_ = 7;
      SetBeams(false, false, false, false);
    }
  }
  switch (sequenceCounter_) {
    case 0: SetBeams(true, false, false, false); break;
    case 2: SetBeams(false, true, false, false); break;
    case 4: SetBeams(false, false, true, false); break;
    case 6: SetBeams(false, false, false, true); break;
    default: SetBeams(false, false, false, false); break;
  }
}

void LazerController::DisableBeams() {
  // With mode Off, FixedUpdate does nothing, so no later phase can light a beam again.
  mode = LazerControllerMode::Off;
  SetBeams(false, false, false, false);
}

void LazerController::SetBeams(bool top, bool right, bool bottom, bool left) {
  SetBeam(topLazer, top);
  SetBeam(rightLazer, right);
  SetBeam(bottomLazer, bottom);
  SetBeam(leftLazer, left);
}

void LazerController::SetBeam(const bq::Ref<Lazer>& beam, bool on) {
  if (beam) beam->entity().SetActive(on);
}
