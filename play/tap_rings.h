#pragma once
// Shows taps in the level: a ring around a box the player should tap (a
// hint), a small clock beside it whose hand turns with the level's clock and
// reaches twelve at the moment to tap (the timing cue), and a ring that
// swells and fades where a shown tap lands (a demonstration's taps). Drawn
// over the level, never part of it: nothing here has a body, and every mark
// goes when its box does or when a new attempt starts.
#include <memory>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/type_info.h"

namespace bq {
class Sprite;
}

class TapRings : public bq::Component {
 public:
  static bq::Ref<TapRings> com;

  static constexpr const char* string_ring = "Textures/UI/hint_ring";
  static constexpr const char* string_dial = "Textures/UI/hint_dial";
  static constexpr const char* string_hand = "Textures/UI/hint_dial_hand";

  static void Describe(bq::TypeBuilder<TapRings>&) {}

  void Awake() override;
  void LateUpdate() override;
  void OnDestroy() override;

  /// Rings `box` until it is gone or the marks are cleared.
  void Mark(bq::Entity& box);
  /// Rings `box` with the timing cue for a tap at `tapSeconds` of the level's clock.
  void MarkWithTime(bq::Entity& box, float tapSeconds);
  /// A ring that swells and fades at `box` (a tap landing there).
  void Burst(bq::Entity& box);
  /// Takes every mark and burst away.
  void Clear();

  /// The boxes ringed now (tests).
  std::vector<bq::Entity*> marked() const;
  /// Whether a timing cue shows, and its hand's turn so far (0 at the level's
  /// start, 1 at the moment to tap).
  bool timingShown() const;
  float timingTurn() const;

 private:
  struct Marking {
    bq::Ref<bq::Entity> box, ring, dial, hand;
    float tapSeconds = -1;  // the timing cue's moment; below 0 none
  };
  struct Burst_ {
    bq::Ref<bq::Entity> ring;
    float age = 0, size = 0.5f;
  };
  bq::Entity* NewSprite(const char* name, const std::shared_ptr<bq::Sprite>& sprite, int order);
  void Place(Marking& m);
  float LevelSeconds() const;

  std::vector<Marking> marks_;
  std::vector<Burst_> bursts_;
  bq::Ref<bq::Entity> level_;  // the attempt the marks belong to
  std::shared_ptr<bq::Sprite> ring_, dial_, hand_;
};
