#pragma once
// Advances every playing tween once per frame, after the frame hooks and
// routines, in scaled game time (or unscaled time for tweens that ask).
#include <memory>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/system.h"
#include "platform/tween/tween.h"

namespace bq {

class TweenSystem : public System {
 public:
  explicit TweenSystem(Engine& engine) : engine_(engine) {}
  ~TweenSystem() override;

  /// The engine's tween system, added on first use.
  static TweenSystem& Install(Engine& engine);
  /// The tween system of the current engine (installed if missing).
  static TweenSystem& Current();

  void PostUpdate(float dt) override;

  /// Kills every tween whose target is `target`. Returns how many.
  int KillTweensOf(const void* target, bool complete = false);
  /// Kills every tween.
  void KillAll();
  /// Tweens that are still alive (not counting the parts of sequences).
  int ActiveCount() const;

  /// The clock a tween runs on, in microseconds.
  int64_t Clock(bool unscaled) const { return unscaled ? engine_.realtimeMicros() : engine_.timeMicros(); }
  void Add(const TweenPtr& tween);

 private:
  Engine& engine_;
  std::vector<TweenPtr> tweens_;
};

}  // namespace bq
