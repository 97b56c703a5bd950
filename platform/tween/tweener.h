#pragma once
// A tween of one value read and written through a getter and a setter.
// The start value is read when the tween first plays (after its delay),
// unless it was given with From or ChangeStartValue.
#include <functional>
#include <memory>

#include "platform/tween/tween.h"
#include "platform/tween/tween_value.h"

namespace bq {

template <class T>
class Tweener : public Tween {
 public:
  using Getter = std::function<T()>;
  using Setter = std::function<void(T)>;
  using Ptr = std::shared_ptr<Tweener<T>>;

  /// A playing tween from the getter's value to `end` over `duration` seconds.
  static Ptr Create(Getter getter, Setter setter, T end, float duration) {
    Ptr t(new Tweener<T>(std::move(getter), std::move(setter), end, duration));
    Launch(t);
    return t;
  }

  /// Starts from `start` instead of the getter's value.
  Ptr From(T start) { return ChangeStartValue(start); }
  /// A new end; with `snapStartValue` the start is read again from the getter.
  /// Meant for reusable tweens (SetAutoKill(false)) before Restart().
  Ptr ChangeEndValue(T end, bool snapStartValue = false) {
    end_ = end;
    if (snapStartValue) ChangeStartValue(getter_());
    return Self();
  }
  Ptr ChangeStartValue(T start) {
    start_ = start;
    hasStart_ = true;
    return Self();
  }
  Ptr ChangeValues(T start, T end) {
    ChangeStartValue(start);
    return ChangeEndValue(end);
  }
  T startValue() const { return start_; }
  T endValue() const { return end_; }

 protected:
  Tweener(Getter getter, Setter setter, T end, float duration)
      : getter_(std::move(getter)), setter_(std::move(setter)), end_(end) {
    SetDurationMicros(TweenMicros(duration));
  }
  void Startup() override {
    if (!hasStart_) start_ = getter_();
    hasStart_ = true;
    if (relative()) end_ = TweenValue<T>::Add(start_, end_);
  }
  void Apply(int64_t micros) override {
    T v = TweenValue<T>::Lerp(start_, end_, EasedProgress(micros));
    if (snapping()) v = TweenValue<T>::Snap(v);
    setter_(v);
  }
  void Rewind() override {
    if (started()) Apply(0);
  }

 private:
  Ptr Self() { return std::static_pointer_cast<Tweener<T>>(shared_from_this()); }
  Getter getter_;
  Setter setter_;
  T start_{}, end_;
  bool hasStart_ = false;
};

}  // namespace bq
