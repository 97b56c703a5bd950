/*
 * Decides when a level offers hints and which one a press gives. Update reads the level's record
 * each frame, shows or hides the button and brings back a rung taken earlier; a press records the
 * next rung, then marks a box or starts the demonstration. Both paths take the solution from
 * Shipped, which keeps it until the level number changes.
 */
#include "frontend/hint_ladder.h"

#include <algorithm>
#include <system_error>

#include "core/game_master.h"
#include "core/profile_controller.h"
#include "play/gameplay_controller.h"
#include "play/play_record.h"
#include "play/solution_demo.h"
#include "play/tap_rings.h"
#include "platform/engine/entity.h"
#include "platform/engine/log.h"

void HintLadder::Describe(bq::TypeBuilder<HintLadder>& t) {
  t.Field("hintButton", &HintLadder::hintButton);
  t.Field("failsBeforeHints", &HintLadder::failsBeforeHints);
  t.Message("HintButton_OnClick", &HintLadder::HintButton_OnClick);
}

const Solution* HintLadder::Shipped() {
  // Without a profile the level counts as 0, for which nothing is loaded. A non-null result
  // therefore also means that a profile exists, which HintButton_OnClick relies on.
  const int level = GameMaster::Profile ? GameMaster::Profile->currentLevel : 0;
  if (level != shippedLevel_) {
    shippedLevel_ = level;
    shipped_.reset();
    std::error_code ec;
    std::filesystem::path file = Solution::FileFor(level);
    if (level > 0 && std::filesystem::is_regular_file(file, ec)) shipped_ = Solution::Load(file);
  }
  return shipped_ && !shipped_->taps.empty() ? &*shipped_ : nullptr;
}

void HintLadder::Update() {
  GameplayController* gameplay = GameMaster::Gameplay.get();
  if (!gameplay || !GameMaster::Profile) return;
  // A different level panel means a new attempt, so the shown rung goes back to 0 and the stored
  // one can be shown again.
  if (gameplay->levelPanel.get() != attempt_.get()) {
    attempt_ = gameplay->levelPanel;
    rungShown_ = 0;
  }
  const int level = GameMaster::Profile->currentLevel;
  const LevelRecord record = LevelRecord::Load(level);
  // With the default of 2, one failure offers nothing, but a single hint already used keeps the
  // offer open whatever the failure count.
  offered_ = Shipped() && (record.failsSinceWin >= failsBeforeHints || record.hintsUsed > 0);
  const bool inPlay = attempt_ && GameMaster::isGameStart && !gameplay->demonstration;
  if (hintButton && hintButton->activeSelf() != (offered_ && inPlay)) hintButton->SetActive(offered_ && inPlay);
  // A rung taken before shows again in every attempt, once the level takes taps.
  if (offered_ && inPlay && rungShown_ == 0 && record.hintsUsed > 0 && gameplay->isEnableTouchGamePlay)
    ShowRung(std::min(record.hintsUsed, 2));
}

void HintLadder::HintButton_OnClick() {
  GameplayController* gameplay = GameMaster::Gameplay.get();
  const Solution* shipped = Shipped();
  if (!gameplay || !shipped || !offered_ || gameplay->demonstration) return;
  const int level = GameMaster::Profile->currentLevel;
  // With 1 stored and 1 shown the press gives rung 2; with 3 stored the sum 4 is capped to 3, so
  // the demonstration plays again.
  const int rung = std::min(std::max(LevelRecord::Load(level).hintsUsed, rungShown_) + 1, 3);
  RecordOfPlay::HintTaken(level, rung);
  bq::Log::Info("HINT LADDER: level " + std::to_string(level) + ", hint " + std::to_string(rung));
  if (rung < 3) {
    ShowRung(rung);
  } else if (SolutionDemo::com) {
    SolutionDemo::com->Play(*shipped);
  }
}

void HintLadder::ShowRung(int rung) {
  // Set before the checks below, so that Update does not try again every frame when there is
  // nothing to mark.
  rungShown_ = rung;
  const Solution* shipped = Shipped();
  if (!shipped || !attempt_ || !TapRings::com) return;
  // The first box of the solution still standing (the player may have tapped it already).
  for (const SolutionTap& tap : shipped->taps) {
    bq::Entity* box = attempt_->Find(tap.box);
    if (!box || !box->activeInHierarchy()) continue;
    if (rung >= 2)
      TapRings::com->MarkWithTime(*box, tap.time);
    else
      TapRings::com->Mark(*box);
    return;
  }
}
