#pragma once
// The hint ladder of a level, from its shipped solution (read when the level
// starts, so a level that changes brings its new solution). Once the player
// has failed or retried the level twice since its last win, a hint button
// shows in the header; each press climbs one rung:
//   1. the first box to tap is ringed;
//   2. the ring also carries a timing cue: a small clock whose hand turns
//      with the level's clock and reaches twelve at the moment of the tap;
//   3. the whole solution is played as a demonstration that the player
//      watches (every tap shown as a ring), then the level starts again for
//      the player. Pressing again shows it again.
// The rungs taken are stored per level (the record of play): a rung taken
// shows again in every later attempt, the ring of rungs 1 and 2 at once.
#include <optional>

#include "platform/engine/component.h"
#include "platform/engine/type_info.h"
#include "play/solution_replay.h"

class HintLadder : public bq::Component {
 public:
  /// The header's hint button (hidden until the ladder opens).
  bq::Ref<bq::Entity> hintButton;
  /// Failed or retried attempts since the last win that open the ladder.
  int failsBeforeHints = 2;

  static void Describe(bq::TypeBuilder<HintLadder>& t);

  void Update() override;

  /// The hint button's press: the next rung.
  void HintButton_OnClick();

  /// Whether the ladder is offered in the attempt in play.
  bool offered() const { return offered_; }
  /// The rung shown in the attempt in play (0: none).
  int rungShown() const { return rungShown_; }

 private:
  void ShowRung(int rung);
  /// The level's shipped solution, when it has one with taps.
  const Solution* Shipped();

  std::optional<Solution> shipped_;
  int shippedLevel_ = 0;
  bq::Ref<bq::Entity> attempt_;
  bool offered_ = false;
  int rungShown_ = 0;
};
