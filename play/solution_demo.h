#pragma once
// Plays a solution in the live level for the player to watch: the level
// starts afresh as a demonstration (the player's taps are left alone, the win
// stores nothing), each tap touches its box at the step boundary the solution
// names, exactly as a replay does, and is shown as a ring (the next box is
// ringed a moment before). Once the demonstration is won, and a short pause
// has let the player see the rescue, the level starts again for the player.
//
// Used by the hint ladder's last rung (the level's shipped solution) and by
// the level page's "watch your best" (the player's best run), which asks
// through Request before it loads the level scene.
#include <functional>
#include <optional>

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/type_info.h"
#include "play/solution_replay.h"

namespace bq {
class UILabel;
}

class SolutionDemo : public bq::Component {
 public:
  static bq::Ref<SolutionDemo> com;

  /// The next level scene opens by playing `run` (its level must be the current one).
  static void Request(Solution run);
  static bool requested();

  /// Seconds of game time between the demonstration's win and the player's attempt.
  float pauseAfterWin = 1.5f;
  /// Seconds of game time for which the next box is ringed before its tap.
  float ringAhead = 0.7f;
  /// A caption shown while a demonstration plays (optional), with what it shows.
  bq::Ref<bq::UILabel> caption;
  static constexpr const char* string_shippedCaption = "Watch: the solution";
  static constexpr const char* string_bestCaption = "Watch: your best run";

  static void Describe(bq::TypeBuilder<SolutionDemo>& t);

  void Awake() override;
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

  /// Starts the level in play afresh and plays `solution` in it. After its
  /// win and the pause, `then` runs (by default the level starts again for
  /// the player). A retry or leaving the level ends the demonstration.
  void Play(const Solution& solution, std::function<void()> then = {});
  /// The same for the player's best run (only the caption differs).
  void PlayBest(const Solution& run);
  bool playing() const { return playing_; }
  /// Whether the last demonstration was won, with the stars the level counted.
  bool wonLast() const { return wonLast_; }
  int starsLast() const { return starsLast_; }

 private:
  void Won();
  void ShowCaption(const std::string& text);

  Solution solution_;
  size_t next_ = 0;
  bq::Ref<bq::Entity> attempt_;
  std::function<void()> then_;
  bool playing_ = false, wonLast_ = false;
  int starsLast_ = 0;
};
