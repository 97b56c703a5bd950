/*
 * Shows a solution in the live level by tapping its boxes through the gameplay controller. Request
 * parks a run, which the next component's Start takes out and plays. Play restarts the level,
 * marks it as a demonstration and remembers its panel; LateUpdate then queues each tap one physics
 * step early and stops once that panel is no longer the one in play. After the win and a pause,
 * the level restarts or the caller's follow-up runs.
 */
#include "play/solution_demo.h"

#include <cmath>

#include "core/game_master.h"
#include "pieces/box_controller.h"
#include "play/gameplay_controller.h"
#include "play/tap_rings.h"
#include "platform/engine/engine.h"
#include "platform/engine/entity.h"
#include "platform/engine/log.h"
#include "platform/engine/time.h"
#include "platform/ui/ui_label.h"

bq::Ref<SolutionDemo> SolutionDemo::com;

namespace {

// Held outside the component, so a request made in one scene lasts until the next scene's
// SolutionDemo starts.
std::optional<Solution>& Pending() {
  static std::optional<Solution> pending;
  return pending;
}

// The step boundary a tap at `seconds` acts at, in microseconds of the
// level's clock (the same rule as a replay's).
int64_t LineOf(float seconds) {
  const int64_t step = bq::Time::kFixedStepMicros;
  // Rounding to 0.1 ms first keeps a float a few microseconds over a boundary from slipping a
  // whole step. With 20 ms steps, 0.05 s gives 50000 and then 60000, while 0.06 s stays at 60000.
  const int64_t at = std::llround(static_cast<double>(seconds) * 1e4) * 100;
  return (at + step - 1) / step * step;
}

}  // namespace

void SolutionDemo::Request(Solution run) { Pending() = std::move(run); }
bool SolutionDemo::requested() { return Pending().has_value(); }

void SolutionDemo::Describe(bq::TypeBuilder<SolutionDemo>& t) {
  t.Field("pauseAfterWin", &SolutionDemo::pauseAfterWin);
  t.Field("ringAhead", &SolutionDemo::ringAhead);
  t.Field("caption", &SolutionDemo::caption);
}

void SolutionDemo::Awake() { com = this; }

void SolutionDemo::OnDestroy() {
  // Another component may have taken com over in its Awake, and that one must not be cleared.
  if (com.get() == this) com.reset();
}

void SolutionDemo::Start() {
  if (!Pending()) return;
  Solution run = std::move(*Pending());
  // A moved-from optional still has a value, so without the reset requested() would stay true and
  // the next Start would play the leftovers.
  Pending().reset();
  PlayBest(run);
}

void SolutionDemo::PlayBest(const Solution& run) {
  Play(run);
  if (playing_) ShowCaption(string_bestCaption);
}

void SolutionDemo::ShowCaption(const std::string& text) {
  if (!caption) return;
  caption->text = text;
  caption->entity().SetActive(!text.empty());
}

void SolutionDemo::Play(const Solution& solution, std::function<void()> then) {
  GameplayController* gameplay = GameMaster::Gameplay.get();
  if (!gameplay) return;
  gameplay->CreateLevel();
  if (!gameplay->levelPanel) return;
  // Set after CreateLevel, which makes the attempt a player's again.
  gameplay->demonstration = true;
  gameplay->onDemonstrationWon = [self = bq::Ref<SolutionDemo>(this)] {
    if (self) self->Won();
  };
  solution_ = solution;
  next_ = 0;
  attempt_ = gameplay->levelPanel;
  then_ = std::move(then);
  playing_ = true;
  wonLast_ = false;
  starsLast_ = 0;
  ShowCaption(string_shippedCaption);
  bq::Log::Info("SOLUTION DEMO: level " + std::to_string(solution.level) + ", " +
                std::to_string(solution.taps.size()) + " taps shown");
}

void SolutionDemo::LateUpdate() {
  if (!playing_) return;
  GameplayController* gameplay = GameMaster::Gameplay.get();
  if (!gameplay || !attempt_ || gameplay->levelPanel.get() != attempt_.get()) {
    playing_ = false;  // a retry or the menu ended it
    ShowCaption("");
    return;
  }
  const bq::Engine& engine = entity().engine();
  const int64_t now = engine.timeMicros() - engine.fixedOriginMicros();
  const int64_t step = bq::Time::kFixedStepMicros;
  // At the boundary one step before a tap's own, after this frame's taps
  // went out: the level controller touches the box at the tap's boundary.
  while (next_ < solution_.taps.size() && engine.atStepBoundary() && now >= LineOf(solution_.taps[next_].time) - step) {
    // next_ moves on before the lookup, so a missing box is skipped and not tried again forever. A
    // tap at 0.06 s is queued at 0.04 s and touches its box at 0.06 s.
    const SolutionTap& tap = solution_.taps[next_++];
    bq::Entity* box = attempt_->Find(tap.box);
    BoxController* controller = box ? box->GetComponent<BoxController>() : nullptr;
    if (!controller || !box->activeInHierarchy()) {
      bq::Log::Warning("SOLUTION DEMO: level " + std::to_string(solution_.level) + " has no box '" + tap.box + "' to tap");
      continue;
    }
    gameplay->QueueTap(*controller);
    if (TapRings::com) TapRings::com->Burst(*box);
  }
  if (next_ < solution_.taps.size() && TapRings::com) {
    const SolutionTap& tap = solution_.taps[next_];
    // With ringAhead at 0.7, a tap at 2 s is ringed from about 1.3 s until it is queued, and a
    // first tap at 0.5 s from the start.
    if (now >= LineOf(tap.time) - static_cast<int64_t>(ringAhead * 1e6))
      if (bq::Entity* box = attempt_->Find(tap.box)) TapRings::com->Mark(*box);
  }
}

void SolutionDemo::Won() {
  playing_ = false;
  wonLast_ = true;
  starsLast_ = GameMaster::Gameplay ? GameMaster::Gameplay->star : 0;
  bq::Log::Info("SOLUTION DEMO: level " + std::to_string(solution_.level) + " won with " + std::to_string(starsLast_) +
                " stars");
  auto then = std::move(then_);
  then_ = nullptr;
  // A copy, as attempt_ may name a newer panel by the time the pause ends.
  bq::Ref<bq::Entity> shown = attempt_;
  bq::Ref<SolutionDemo> self = this;
  GameMaster::WaitAndRun(pauseAfterWin, [self, shown, then = std::move(then)] {
    if (self) self->ShowCaption("");
    GameplayController* gameplay = GameMaster::Gameplay.get();
    // Still the demonstration's level on screen (the player did not leave).
    if (!gameplay || !shown || gameplay->levelPanel.get() != shown.get()) return;
    if (then)
      then();
    else
      gameplay->CreateLevel();
  });
}
