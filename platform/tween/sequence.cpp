/*
 * Plays a list of tweens and callbacks as one tween. The building calls adopt a part, give it a
 * start time and stretch the duration; they have no effect once the sequence has started or died.
 * Tween::GoTo then calls Apply with a position on the timeline, and Apply moves each part to its
 * own local time. Parts can run user callbacks that kill the sequence, so active_ is tested again
 * after each one.
 */
#include "platform/tween/sequence.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/log.h"

namespace bq {

Sequence::Sequence() { ease_ = Ease::Linear; }  // a timeline plays evenly unless told otherwise

Sequence::Ptr Sequence::Create() {
  // The constructor is protected, which rules out make_shared.
  Ptr s(new Sequence());
  Launch(s);
  return s;
}

Sequence::Ptr Sequence::Self() { return std::static_pointer_cast<Sequence>(shared_from_this()); }

bool Sequence::Adopt(const TweenPtr& tween) {
  if (!tween || tween.get() == this) return false;
  if (started_ || !active_) {
    Log::Warning("TWEEN: a sequence cannot change once it has started or was killed");
    return false;
  }
  if (!tween->active_ || tween->parent_ || tween->started_) {
    Log::Warning("TWEEN: only a fresh, live tween can join a sequence");
    return false;
  }
  // An endless part has no length, and Place needs one to set its end.
  if (tween->loops_ < 0) {
    Log::Warning("TWEEN: a tween looping forever plays once inside a sequence");
    tween->loops_ = 1;
  }
  // A set parent_ also makes Play, Pause, Restart, Complete and Kill on the part do nothing.
  tween->parent_ = this;
  tween->system_ = nullptr;  // the sequence drives it now
  return true;
}

void Sequence::Place(Item item) {
  // FullMicros includes the part's delay and loops. A 2 s part placed at 1 s ends at 3 s, so a
  // shorter sequence grows to 3 s; a longer one keeps its length.
  int64_t end = item.at + (item.tween ? item.tween->FullMicros() : 0);
  SetDurationMicros(std::max(durationMicros_, end));
  items_.push_back(std::move(item));
}

Sequence::Ptr Sequence::Append(TweenPtr tween) {
  if (!Adopt(tween)) return Self();
  // Must be read before Place extends the duration. Appending 2 s and then 1 s puts the second
  // part at 2 s, and a Join after it starts at 2 s too.
  lastStart_ = durationMicros_;
  Place({std::move(tween), nullptr, lastStart_});
  return Self();
}

Sequence::Ptr Sequence::Join(TweenPtr tween) {
  if (!Adopt(tween)) return Self();
  Place({std::move(tween), nullptr, lastStart_});
  return Self();
}

Sequence::Ptr Sequence::Insert(float atSeconds, TweenPtr tween) {
  if (!Adopt(tween)) return Self();
  // Insert moves the Join point as well, so a following Join starts at this time.
  lastStart_ = TweenMicros(atSeconds);
  Place({std::move(tween), nullptr, lastStart_});
  return Self();
}

Sequence::Ptr Sequence::AppendInterval(float seconds) {
  // lastStart_ stays put: a Join after the gap still goes beside the last tween.
  if (!started_ && active_) SetDurationMicros(durationMicros_ + TweenMicros(seconds));
  return Self();
}

Sequence::Ptr Sequence::AppendCallback(std::function<void()> callback) {
  if (!started_ && active_ && callback) Place({nullptr, std::move(callback), durationMicros_});
  return Self();
}

Sequence::Ptr Sequence::InsertCallback(float atSeconds, std::function<void()> callback) {
  if (!started_ && active_ && callback) Place({nullptr, std::move(callback), TweenMicros(atSeconds)});
  return Self();
}

void Sequence::Apply(int64_t micros) {
  int64_t p = micros;
  // A linear timeline skips the float conversion and keeps its exact microseconds.
  if (ease_ != Ease::Linear && durationMicros_ > 0)
    p = static_cast<int64_t>(std::llround(static_cast<double>(EasedProgress(micros)) * static_cast<double>(durationMicros_)));
  // Parts are visited in the order they were added, so a later part that
  // animates the same value as an earlier one has the last word.
  for (size_t i = 0; i < items_.size(); ++i) {
    Item& it = items_[i];
    if (it.tween) {
      Tween& t = *it.tween;
      if (t.OwnerGone()) return KillSilently();  // a part's entity is gone: the whole timeline ends quietly
      if (p < it.at) {
        // Not reached yet; a part that already played (we are going back) rests at its start.
        if (t.started_ && t.elapsedMicros_ > 0) t.GoTo(0);
        if (!active_) return;
        continue;
      }
      // A finished part is left alone while the timeline stays past its end, so its OnUpdate is
      // not repeated.
      if (t.complete_ && p - it.at >= t.FullMicros()) continue;
      t.GoTo(p - it.at);
    } else if (!it.fired && p >= it.at) {
      // Marked before the call, so a callback that re-enters the timeline does not fire itself
      // again; Rewind clears the mark.
      it.fired = true;
      auto callback = it.callback;
      callback();
    }
    if (!active_) return;
  }
}

void Sequence::Rewind() {
  // Backwards, so that when several parts animate one value, the earliest part's start value is
  // restored last and remains.
  for (size_t i = items_.size(); i-- > 0;) {
    Item& it = items_[i];
    it.fired = false;
    if (it.tween) it.tween->ResetToStart();
  }
}

void Sequence::KillSilently() {
  for (auto& it : items_)
    if (it.tween) {
      it.tween->KillSilently();
      // parent_ is a raw pointer, and a part may outlive the sequence if someone else holds it.
      it.tween->parent_ = nullptr;
    }
  Tween::KillSilently();
}

}  // namespace bq
