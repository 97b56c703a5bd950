/*
 * Collects tween settings in a plain struct whose setters return the struct itself, so calls chain
 * and the result can be kept and copied. Tween::SetAs then takes over what it carries. An empty
 * optional or empty callback stands for a setting nobody chose.
 */
#pragma once
// Reusable tween settings: build once, hand to many tweens with SetAs.
//
//   bq::TweenParams outElastic = bq::TweenParams().SetEase(bq::Ease::OutElastic);
//   bq::tween::To(get, set, end, 1.f)->SetAs(outElastic)->SetSnapping(true);
#include <functional>
#include <optional>

#include "platform/tween/ease.h"
#include "platform/tween/tween.h"

namespace bq {

struct TweenParams {
  std::optional<Ease> ease;
  EaseShape shape;
  std::optional<float> delay;
  std::optional<int> loops;
  // Has a value even while loops is empty, so it counts as chosen only together with loops.
  // SetLoops writes both: SetLoops(3) after SetLoops(2, LoopType::Yoyo) is back to Restart.
  LoopType loopType = LoopType::Restart;
  std::optional<bool> relative, snapping, unscaled, autoKill;
  std::function<void()> onStart, onUpdate, onComplete;

  TweenParams& SetEase(Ease e, float overshootOrAmplitude = -1, float period = -1) {
    ease = e;
    shape = {overshootOrAmplitude, period};
    return *this;
  }
  TweenParams& SetDelay(float seconds) { delay = seconds; return *this; }
  TweenParams& SetLoops(int n, LoopType type = LoopType::Restart) { loops = n; loopType = type; return *this; }
  TweenParams& SetRelative(bool on = true) { relative = on; return *this; }
  TweenParams& SetSnapping(bool on = true) { snapping = on; return *this; }
  TweenParams& SetUpdate(bool isUnscaled) { unscaled = isUnscaled; return *this; }
  TweenParams& SetAutoKill(bool on) { autoKill = on; return *this; }
  TweenParams& OnStart(std::function<void()> f) { onStart = std::move(f); return *this; }
  TweenParams& OnUpdate(std::function<void()> f) { onUpdate = std::move(f); return *this; }
  TweenParams& OnComplete(std::function<void()> f) { onComplete = std::move(f); return *this; }
};

}  // namespace bq
