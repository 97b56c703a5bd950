#pragma once
// A sequence: tweens and callbacks laid out on one timeline and played as
// one tween. Append places after everything so far, Join alongside the last
// appended or joined tween, Insert at a given time. The parts belong to the
// sequence from then on (they are not controlled one by one), and the
// sequence's OnComplete fires once, when its whole timeline has played.
//
//   auto s = bq::Sequence::Create();
//   s->Join(bq::tween::Move(piece, marker, 2.f))->Join(bq::tween::Rotate(piece, turn, 2.f));
//   s->OnComplete([this] { PlayEventsAtEnd(); });
#include <functional>
#include <memory>
#include <vector>

#include "platform/tween/tween.h"

namespace bq {

class Sequence : public Tween {
 public:
  using Ptr = std::shared_ptr<Sequence>;
  /// A new, empty, playing sequence. An empty one completes on its first frame.
  static Ptr Create();

  Ptr Append(TweenPtr tween);
  Ptr Join(TweenPtr tween);
  Ptr Insert(float atSeconds, TweenPtr tween);
  Ptr AppendInterval(float seconds);
  Ptr AppendCallback(std::function<void()> callback);
  Ptr InsertCallback(float atSeconds, std::function<void()> callback);

  int partCount() const { return static_cast<int>(items_.size()); }

 protected:
  Sequence();
  void Apply(int64_t micros) override;
  void Rewind() override;
  void KillSilently() override;

 private:
  struct Item {
    TweenPtr tween;                   // a tween part, or
    std::function<void()> callback;   // a callback part
    int64_t at = 0;
    bool fired = false;
  };
  bool Adopt(const TweenPtr& tween);
  Ptr Self();
  void Place(Item item);

  std::vector<Item> items_;
  int64_t lastStart_ = 0;  // where Join places
};

}  // namespace bq
