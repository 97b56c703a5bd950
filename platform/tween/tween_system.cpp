#include "platform/tween/tween_system.h"

#include <algorithm>

namespace bq {

TweenSystem::~TweenSystem() {
  // Nothing is called back: the engine is going away.
  for (auto& t : tweens_)
    if (t->active_) t->KillSilently();
}

TweenSystem& TweenSystem::Install(Engine& engine) {
  if (auto* s = engine.GetSystem<TweenSystem>()) return *s;
  return *engine.AddSystem(std::make_unique<TweenSystem>(engine));
}

TweenSystem& TweenSystem::Current() { return Install(Engine::Current()); }

void TweenSystem::Add(const TweenPtr& tween) {
  tween->system_ = this;
  tween->lastClock_ = Clock(tween->unscaled_);
  tweens_.push_back(tween);
}

void TweenSystem::PostUpdate(float) {
  // Index loop: callbacks may start new tweens, which join this frame at a
  // clock reading of now (so they do not move yet).
  for (size_t i = 0; i < tweens_.size(); ++i) {
    TweenPtr t = tweens_[i];
    if (!t->active_ || t->parent_) continue;
    if (t->OwnerGone()) {
      t->KillSilently();
      continue;
    }
    int64_t now = Clock(t->unscaled_);
    int64_t step = now - t->lastClock_;
    t->lastClock_ = now;
    if (!t->playing_ || t->complete_) continue;
    t->GoTo(t->elapsedMicros_ + step);
    if (t->active_ && t->complete_ && t->autoKill_) t->Kill();
  }
  std::erase_if(tweens_, [](const TweenPtr& t) { return !t->active_ || t->parent_; });
}

int TweenSystem::KillTweensOf(const void* target, bool complete) {
  if (!target) return 0;
  int n = 0;
  // Copy: kill callbacks may start or kill other tweens.
  auto all = tweens_;
  for (auto& t : all)
    if (t->active_ && !t->parent_ && t->target_ == target) {
      t->Kill(complete);
      ++n;
    }
  return n;
}

void TweenSystem::KillAll() {
  auto all = tweens_;
  for (auto& t : all) t->Kill();
}

int TweenSystem::ActiveCount() const {
  return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(),
                                        [](const TweenPtr& t) { return t->active_ && !t->parent_; }));
}

}  // namespace bq
