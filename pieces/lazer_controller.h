#pragma once
// Runs the four beams of a laser box: steadily (On), one after another in a
// rotating sequence (Sequence), all blinking together (Strobe), or left as
// authored (Off). DisableBeams switches everything off for good; the caged
// hero calls it when the cage breaks.
#include <cstdint>

#include "platform/engine/component.h"
#include "platform/engine/entity.h"
#include "platform/engine/type_info.h"

class Lazer;

enum class LazerControllerMode : int32_t { On = 0, Sequence = 1, Strobe = 2, Off = 3 };

class LazerController : public bq::Component {
 public:
  LazerControllerMode mode = LazerControllerMode::On;
  /// The four beams; all four must be set.
  bq::Ref<Lazer> topLazer, rightLazer, bottomLazer, leftLazer;
  /// Which beams this box uses.
  bool enableTop = true, enableRight = true, enableBottom = true, enableLeft = true;
  /// Seconds each beam shows in Sequence mode, and of darkness after each.
  float sequenceTimeOut = 0.25f;
  float sequenceHideTimeOut = 0.1f;
  /// Seconds per on or off phase in Strobe mode.
  float strobeTimeOut = 0.25f;

  static void Describe(bq::TypeBuilder<LazerController>& t);

  void Start() override;
  void FixedUpdate() override;

  /// Switches the box off for good: mode Off and all four beams deactivated.
  void DisableBeams();

  int sequenceCounter() const { return sequenceCounter_; }
  bool strobeIsActive() const { return strobeIsActive_; }

 private:
  void StrobeStep();
  void SequenceStep();
  /// Skips the disabled beams and shows the beam of the current phase.
  void ApplySequence();
  void SetBeams(bool top, bool right, bool bottom, bool left);
  static void SetBeam(const bq::Ref<Lazer>& beam, bool on);

  float sequenceTimer = 0.25f;
  int sequenceCounter_ = 0;  // phase 0..7: even numbers show a beam, odd ones are dark
  float strobeTimer = 0.25f;
  bool strobeIsActive_ = true;
};

BQ_ENUM_NAMES(LazerControllerMode, {{"On", LazerControllerMode::On},
                                    {"Sequence", LazerControllerMode::Sequence},
                                    {"Strobe", LazerControllerMode::Strobe},
                                    {"Off", LazerControllerMode::Off}});
