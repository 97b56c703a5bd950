/*
 * Holds a tween's settings and moves it along a timeline of one delay followed by its loops, in
 * whole microseconds. GoTo does the work: it starts the tween once, turns a time into a loop and a
 * position, calls Apply and then runs the callbacks. Restart, Complete and Kill go through it, and
 * a Sequence calls it on its parts. Any callback may kill the tween, so active_ is tested after
 * each; nothing here revives a killed tween.
 */
#include "platform/tween/tween.h"

#include "platform/engine/log.h"
#include "platform/tween/tween_params.h"
#include "platform/tween/tween_system.h"

namespace bq {

namespace {
Ease g_defaultEase = Ease::OutQuad;
}

Ease Tween::DefaultEase() { return g_defaultEase; }
void Tween::SetDefaultEase(Ease ease) { g_defaultEase = ease; }

// The default is copied at construction, so changing it later leaves existing tweens as they are.
Tween::Tween() : ease_(g_defaultEase) {}

void Tween::Launch(const TweenPtr& tween) {
  if (!Engine::HasCurrent()) {
    Log::Warning("TWEEN: no engine is running; the tween is dropped");
    // The caller still gets a usable object: setters work on it, while GoTo and the controls
    // return early.
    tween->active_ = false;
    return;
  }
  TweenSystem::Current().Add(tween);
}

TweenPtr Tween::SetEase(Ease ease) { return SetEase(ease, -1, -1); }

TweenPtr Tween::SetEase(Ease ease, float overshootOrAmplitude, float period) {
  ease_ = ease;
  shape_ = {overshootOrAmplitude, period};
  return shared_from_this();
}

TweenPtr Tween::SetDelay(float seconds) {
  // Delay, loops and relative mode are fixed once the tween has started; later calls are ignored
  // without a log.
  if (!started_) delayMicros_ = TweenMicros(seconds);
  return shared_from_this();
}

TweenPtr Tween::SetLoops(int loops, LoopType type) {
  if (!started_) {
    // Any negative count means forever and is stored as -1; 0 becomes 1, and 3 stays 3.
    loops_ = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
    loopType_ = type;
  }
  return shared_from_this();
}

TweenPtr Tween::SetRelative(bool relative) {
  if (!started_) relative_ = relative;
  return shared_from_this();
}

TweenPtr Tween::SetSnapping(bool snapping) {
  snapping_ = snapping;
  return shared_from_this();
}

TweenPtr Tween::SetUpdate(bool unscaled) {
  unscaled_ = unscaled;
  // A reading of one clock means nothing against the other, so the reference is taken again.
  if (system_) lastClock_ = system_->Clock(unscaled_);
  return shared_from_this();
}

TweenPtr Tween::SetAutoKill(bool autoKill) {
  autoKill_ = autoKill;
  return shared_from_this();
}

TweenPtr Tween::SetAs(const TweenParams& p) {
  // Only the fields that were set are applied; the rest keep the tween's present values.
  if (p.ease) SetEase(*p.ease, p.shape.overshootOrAmplitude, p.shape.period);
  if (p.delay) SetDelay(*p.delay);
  if (p.loops) SetLoops(*p.loops, p.loopType);
  if (p.relative) SetRelative(*p.relative);
  if (p.snapping) SetSnapping(*p.snapping);
  if (p.unscaled) SetUpdate(*p.unscaled);
  if (p.autoKill) SetAutoKill(*p.autoKill);
  if (p.onStart) onStart_ = p.onStart;
  if (p.onUpdate) onUpdate_ = p.onUpdate;
  if (p.onComplete) onComplete_ = p.onComplete;
  return shared_from_this();
}

TweenPtr Tween::BindTo(const Object* owner) {
  // Set even for a null owner, which keeps such a tween apart from one that was never bound.
  bound_ = true;
  ownerLife_ = owner ? owner->Life() : nullptr;
  return shared_from_this();
}

TweenPtr Tween::SetTarget(const void* target) {
  target_ = target;
  return shared_from_this();
}

TweenPtr Tween::OnStart(std::function<void()> callback) {
  onStart_ = std::move(callback);
  return shared_from_this();
}

TweenPtr Tween::OnUpdate(std::function<void()> callback) {
  onUpdate_ = std::move(callback);
  return shared_from_this();
}

TweenPtr Tween::OnComplete(std::function<void()> callback) {
  onComplete_ = std::move(callback);
  return shared_from_this();
}

TweenPtr Tween::OnKill(std::function<void()> callback) {
  onKill_ = std::move(callback);
  return shared_from_this();
}

void Tween::Play() {
  if (active_ && !parent_) playing_ = true;
}

void Tween::Pause() {
  if (active_ && !parent_) playing_ = false;
}

void Tween::Restart(bool includeDelay) {
  if (!active_ || parent_) return;
  if (OwnerGone()) return KillSilently();
  ResetToStart();
  playing_ = true;
  if (system_) lastClock_ = system_->Clock(unscaled_);
  // With a 2 s delay, skipping it jumps straight to 2 s, where the motion begins.
  int64_t at = includeDelay ? 0 : delayMicros_;
  // A tween that never started and still has a delay to wait out has nothing to show yet; it stays
  // at the 0 set by ResetToStart.
  if (started_ || at >= delayMicros_) GoTo(at);
}

void Tween::Complete() {
  if (!active_ || parent_ || loops_ < 0) return;
  GoTo(FullMicros());
  // Callbacks inside GoTo may have killed or restarted the tween, so both flags are read afresh.
  if (active_ && complete_ && autoKill_) Kill();
}

void Tween::Kill(bool complete) {
  if (!active_ || parent_) return;
  if (complete && loops_ >= 0) GoTo(FullMicros());
  if (!active_) return;  // a callback killed it already
  // Taken out first because KillSilently clears the callbacks; run last, it sees a tween that is
  // already dead.
  auto onKill = std::move(onKill_);
  KillSilently();
  if (onKill) onKill();
}

void Tween::KillSilently() {
  active_ = false;
  system_ = nullptr;
  onStart_ = onUpdate_ = onComplete_ = onKill_ = nullptr;  // drop what the callbacks hold
}

WaitAwaiter Tween::WaitForCompletion() {
  // The captured pointer keeps the tween alive while someone waits; a kill ends the wait as well
  // as completion.
  auto self = shared_from_this();
  return Until([self] { return !self->active_ || self->complete_; });
}

float Tween::EasedProgress(int64_t micros) const {
  // A zero-length tween counts as finished, which also avoids dividing by zero.
  if (durationMicros_ <= 0) return 1.f;
  // Divided as double: a float cannot hold every microsecond count beyond about 16.8 s.
  float t = static_cast<float>(static_cast<double>(micros) / static_cast<double>(durationMicros_));
  return Evaluate(ease_, t, shape_);
}

int64_t Tween::FullMicros() const {
  if (loops_ < 0) return -1;
  // The delay counts once, not per loop: 0.5 s of delay and three loops of 2 s make 6,500,000.
  return delayMicros_ + durationMicros_ * loops_;
}

void Tween::ResetToStart() {
  // started_ stays true, so a replay does not run Startup or OnStart again.
  if (started_) Rewind();
  elapsedMicros_ = 0;
  complete_ = false;
  lastLoop_ = 0;
}

void Tween::GoTo(int64_t micros) {
  if (!active_) return;
  if (OwnerGone()) return KillSilently();
  const int64_t full = FullMicros();
  if (micros < 0) micros = 0;
  if (full >= 0 && micros > full) micros = full;
  elapsedMicros_ = micros;
  if (micros < delayMicros_) return;  // still waiting out the delay
  if (!started_) {
    // Set before Startup and the callback, so a GoTo from inside them cannot start the tween
    // twice.
    started_ = true;
    Startup();
    if (onStart_) onStart_();
    if (!active_) return;
  }
  const int64_t local = micros - delayMicros_;
  const bool done = full >= 0 && micros >= full;
  int64_t loop = 0, pos = 0;
  // The end needs its own case: after three 2 s loops the division would give loop 3 at 0, but the
  // tween must rest in loop 2 at 2 s.
  if (done) {
    loop = loops_ - 1;
    pos = durationMicros_;
  } else if (durationMicros_ > 0) {
    loop = local / durationMicros_;
    pos = local % durationMicros_;
  }
  // Skipping several loops in one step still finishes and rewinds only once. For a sequence this
  // fires the remaining callbacks and then arms them again.
  if (loop != lastLoop_ && loopType_ == LoopType::Restart && loop > lastLoop_) {
    // A new loop begins: finish the old one, then start over.
    Apply(durationMicros_);
    if (!active_) return;
    Rewind();
    if (!active_) return;
  }
  lastLoop_ = static_cast<int>(loop);
  // Odd loops run backwards: with 2 s loops, 2.5 s is loop 1 at 0.5 s, which becomes 1.5 s. An
  // even loop count therefore ends at the start value.
  if (loopType_ == LoopType::Yoyo && loop % 2 == 1) pos = durationMicros_ - pos;
  Apply(pos);
  if (!active_) return;
  if (onUpdate_) onUpdate_();
  if (!active_) return;
  if (done && !complete_) {
    // Set before the callback, so OnComplete runs once per playthrough; ResetToStart allows it
    // again.
    complete_ = true;
    if (onComplete_) {
      auto onComplete = onComplete_;  // the callback may replace itself
      onComplete();
    }
  }
}

}  // namespace bq
