#pragma once
// A tween: a value animated over time, or a sequence of them. Tweens are
// advanced once per frame in game time by the TweenSystem; the handle
// (std::shared_ptr) stays safe to keep after the tween is gone: a killed
// tween answers IsActive() == false and ignores further calls.
//
//   auto t = bq::tween::Scale(entity, 1.f, 1.f);
//   t->SetEase(bq::Ease::OutElastic)->OnComplete([] { ... });
//   co_await t->WaitForCompletion();
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/engine/object.h"
#include "platform/engine/routine.h"
#include "platform/tween/ease.h"

namespace bq {

class Tween;
class TweenSystem;
class Sequence;
struct TweenParams;
using TweenPtr = std::shared_ptr<Tween>;

enum class LoopType { Restart, Yoyo };

class Tween : public std::enable_shared_from_this<Tween> {
 public:
  virtual ~Tween() = default;
  Tween(const Tween&) = delete;
  Tween& operator=(const Tween&) = delete;

  // Settings. Each returns the tween so calls chain.
  TweenPtr SetEase(Ease ease);
  TweenPtr SetEase(Ease ease, float overshootOrAmplitude, float period = -1);
  TweenPtr SetDelay(float seconds);
  /// Plays `loops` times (-1: forever); Yoyo plays every other loop backwards.
  TweenPtr SetLoops(int loops, LoopType type = LoopType::Restart);
  /// Makes the end value an offset from the start value.
  TweenPtr SetRelative(bool relative = true);
  /// Rounds the animated values to whole units.
  TweenPtr SetSnapping(bool snapping = true);
  /// Runs in unscaled time (unaffected by the time scale).
  TweenPtr SetUpdate(bool unscaled);
  /// false keeps the tween alive after it completes, so it can be restarted.
  TweenPtr SetAutoKill(bool autoKill);
  /// Takes every setting the params carry.
  TweenPtr SetAs(const TweenParams& params);
  /// Ties the tween to an entity or component: once that is destroyed the
  /// tween is killed without any callback.
  TweenPtr BindTo(const Object* owner);
  /// What KillTweensOf matches against (the entity of the convenience tweens).
  TweenPtr SetTarget(const void* target);

  TweenPtr OnStart(std::function<void()> callback);
  TweenPtr OnUpdate(std::function<void()> callback);
  TweenPtr OnComplete(std::function<void()> callback);
  /// Called when the tween is killed (not when its owner vanished).
  TweenPtr OnKill(std::function<void()> callback);

  // Control.
  void Play();
  void Pause();
  /// Back to the start (and its delay) and playing again.
  void Restart(bool includeDelay = true);
  /// Jumps to the end and completes (no effect with infinite loops).
  void Complete();
  /// Stops the tween for good. With `complete` it first jumps to its end.
  void Kill(bool complete = false);

  // State.
  bool IsActive() const { return active_; }
  bool IsPlaying() const { return active_ && playing_ && !complete_; }
  bool IsComplete() const { return complete_; }
  /// Seconds played, including the delay.
  float Elapsed() const { return static_cast<float>(elapsedMicros_) / 1e6f; }
  float Duration() const { return static_cast<float>(durationMicros_) / 1e6f; }
  const void* target() const { return target_; }
  Ease ease() const { return ease_; }

  /// For a routine: `co_await t->WaitForCompletion();` resumes once the tween
  /// has completed or was killed.
  WaitAwaiter WaitForCompletion();

  /// The curve new tweens start with (OutQuad unless changed).
  static Ease DefaultEase();
  static void SetDefaultEase(Ease ease);

 protected:
  Tween();
  /// Hands a new tween to the current engine's TweenSystem.
  static void Launch(const TweenPtr& tween);
  /// Reads the start values (first time the tween plays).
  virtual void Startup() {}
  /// Shows the tween at `micros` into one loop of its duration.
  virtual void Apply(int64_t micros) = 0;
  /// Goes back to the state before the first frame (sequences rewind their parts).
  virtual void Rewind() {}
  virtual void KillSilently();
  float EasedProgress(int64_t micros) const;
  /// Total length with delay and loops; -1 when it loops forever.
  int64_t FullMicros() const;
  void SetDurationMicros(int64_t micros) { durationMicros_ = micros; }
  bool snapping() const { return snapping_; }
  bool relative() const { return relative_; }
  bool started() const { return started_; }

 private:
  friend class TweenSystem;
  friend class Sequence;
  /// Moves the tween to `micros` from its very start (delay included),
  /// firing the callbacks it passes.
  void GoTo(int64_t micros);
  bool OwnerGone() const { return bound_ && (!ownerLife_ || !ownerLife_->alive); }
  /// Back to before its first frame, keeping its start values.
  void ResetToStart();

  TweenSystem* system_ = nullptr;  // null once killed or inside a sequence
  Sequence* parent_ = nullptr;
  Ease ease_;
  EaseShape shape_;
  int64_t durationMicros_ = 0, delayMicros_ = 0, elapsedMicros_ = 0, lastClock_ = 0;
  int loops_ = 1, lastLoop_ = 0;
  LoopType loopType_ = LoopType::Restart;
  bool relative_ = false, snapping_ = false, unscaled_ = false, autoKill_ = true;
  bool active_ = true, playing_ = true, started_ = false, complete_ = false;
  bool bound_ = false;
  std::shared_ptr<Liveness> ownerLife_;
  const void* target_ = nullptr;
  std::function<void()> onStart_, onUpdate_, onComplete_, onKill_;
};

/// Seconds to whole microseconds, the clock's unit.
inline int64_t TweenMicros(float seconds) {
  return seconds <= 0 ? 0 : static_cast<int64_t>(static_cast<double>(seconds) * 1e6 + 0.5);
}

}  // namespace bq
