/*
 * Each frame works out which level the strip speaks of, then refreshes the label and the button
 * that plays the best run. FocusedLevel takes the page from the menu controller and the limits
 * from the world table and the profile. The search for a best run is repeated only when the level
 * changes.
 */
#include "frontend/level_record_strip.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/game_master.h"
#include "core/profile_controller.h"
#include "core/world_table.h"
#include "frontend/level_item.h"
#include "frontend/menu_controller.h"
#include "play/play_record.h"
#include "play/solution_demo.h"
#include "platform/engine/engine.h"
#include "platform/engine/entity.h"
#include "platform/engine/preferences.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_focus.h"
#include "platform/ui/ui_label.h"

namespace {
// Gives null for no button and for a button that is not a level button, such as a navigation
// arrow.
LevelItem* ItemOf(bq::UIButton* button) { return button ? button->entity().GetComponent<LevelItem>() : nullptr; }
}  // namespace

void LevelRecordStrip::Describe(bq::TypeBuilder<LevelRecordStrip>& t) {
  t.Field("label", &LevelRecordStrip::label);
  t.Field("watchBestButton", &LevelRecordStrip::watchBestButton);
  t.Message("WatchBest_OnClick", &LevelRecordStrip::WatchBest_OnClick);
}

std::string LevelRecordStrip::TextFor(int level) {
  const LevelRecord r = LevelRecord::Load(level);
  std::string text = "Level " + std::to_string(level) + ":  ";
  if (r.attempts == 0) return text + "not played yet";
  text += std::to_string(r.attempts) + (r.attempts == 1 ? " attempt" : " attempts");
  if (!r.bestTime) return text + ",  not won yet";
  char best[32];
  // Two decimals: 12.3456 becomes "12.35 s".
  std::snprintf(best, sizeof best, "%.2f s", static_cast<double>(*r.bestTime));
  return text + ",  best time " + best;
}

int LevelRecordStrip::FocusedLevel() {
  MenuController* menu = MenuController::com.get();
  ProfileController* profile = GameMaster::Profile.get();
  // Page 0 is the main menu, where no level is named.
  if (!menu || !profile || menu->currentLevelPage < 1) return 0;
  const World* world = WorldTable::Get().Page(menu->currentLevelPage);
  if (!world) return 0;
  const int first = world->firstLevel;
  // The last world may reach past the end of the game: levels 25 to 48 with a maxLevel of 30 end
  // at 30.
  const int last = std::min(world->lastLevel, profile->maxLevel);
  const int open = std::min(profile->unlockedLevel, last);
  auto onPage = [&](int n) { return n >= first && n <= last && n <= profile->unlockedLevel; };
  if (bq::UIFocus* focus = bq::UIFocus::Get(); focus && focus->ringShown())
    if (LevelItem* item = ItemOf(focus->focused())) named_ = item->level();
  for (LevelItem* item : entity().engine().FindObjectsOfType<LevelItem>())
    if (item->button && item->button->state() == bq::UIButton::State::Hover) named_ = item->level();
  // named_ outlives a page turn, so it may belong to another page and is checked here. The
  // profile's current level comes next, then the newest open one. With level 10 unlocked, a page
  // starting at 25 gives 0.
  if (onPage(named_)) return named_;
  if (onPage(profile->currentLevel)) return profile->currentLevel;
  return open >= first ? open : 0;
}

void LevelRecordStrip::Update() {
  const int level = FocusedLevel();
  if (level != level_) {
    level_ = level;
    // The best run is looked for once per level named, not every frame.
    hasBest_ = level > 0 && LevelRecord::Load(level).wins > 0 && RecordOfPlay::BestRun(level).has_value();
  }
  if (label) label->text = level_ > 0 ? TextFor(level_) : "";
  // Switches the button only on a change, not every frame.
  if (watchBestButton && watchBestButton->activeSelf() != hasBest_) watchBestButton->SetActive(hasBest_);
}

void LevelRecordStrip::WatchBest_OnClick() {
  if (level_ <= 0) return;
  auto run = RecordOfPlay::BestRun(level_);
  if (!run) return;
  // The request and the level number must both be in place before the scene loads.
  SolutionDemo::Request(*run);
  bq::Preferences::SetInt(ProfileController::string_currentLevel, level_);
  bq::Preferences::Save();
  entity().engine().LoadScene(LevelItem::string_Level);
}
