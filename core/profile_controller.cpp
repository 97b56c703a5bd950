/*
 * Holds level progress in memory and mirrors it to the preferences store. Awake loads everything,
 * each scene load refreshes the level numbers and recounts the star total, and SaveGameData merges
 * a win and writes it back.
 */
#include "core/profile_controller.h"

#include <algorithm>

#include "core/game_master.h"
#include "core/run_long.h"
#include "platform/engine/engine.h"
#include "platform/engine/entity.h"
#include "platform/engine/preferences.h"

using bq::Preferences;

void ProfileController::Describe(bq::TypeBuilder<ProfileController>& t) { t.Field("maxLevel", &ProfileController::maxLevel); }

void ProfileController::Awake() {
  RegisterRunLong(*this, GameMaster::Profile);
  LoadGameData(true);
}

void ProfileController::OnEnable() {
  // The hook captures `this`, so OnDisable must remove it before the controller goes away.
  sceneLoadedHook_ = entity().engine().AddSceneLoaded([this](bq::Scene&) {
    LoadGameData(false);
    CacheHowManyStarsUserHasEarned();
  });
}

void ProfileController::OnDisable() {
  entity().engine().RemoveSceneLoaded(sceneLoadedHook_);
  sceneLoadedHook_ = 0;
}

void ProfileController::LoadGameData(bool getStarAtLevel) {
  unlockedLevel = Preferences::GetInt(string_unclockedLevel, 1);
  // Replaces the value in memory on every scene load, and SaveGameData does not write it, so a new
  // current level must be stored separately.
  currentLevel = Preferences::GetInt(string_currentLevel, 1);
  if (!getStarAtLevel) return;
  // Levels below the frontier count as won, so a missing record reads as one star. With the
  // frontier at 4, levels 1 to 3 are loaded; entries already in the map are kept.
  for (int n = 1; n < unlockedLevel; ++n) {
    int stars = Preferences::GetInt(string_starAtLevel + std::to_string(n), 1);
    starAtLevel.try_emplace("level_" + std::to_string(n), stars);
  }
}

void ProfileController::CacheHowManyStarsUserHasEarned() {
  totalStarsEarned = 0;
  // Here a missing record counts 0, because levels not yet won are included.
  for (int n = 1; n <= maxLevel; ++n) totalStarsEarned += Preferences::GetInt(string_starAtLevel + std::to_string(n), 0);
}

void ProfileController::SaveGameData(int stars) {
  int s = stars == 0 ? 1 : stars;
  std::string key = "level_" + std::to_string(currentLevel);
  // A level keeps its best result: a replay with fewer stars stores nothing
  // lower, so the total (and the star gates it opens) never goes down.
  auto best = [&] {
    int stored = Preferences::GetInt(string_starAtLevel + std::to_string(currentLevel), 0);
    auto it = starAtLevel.find(key);
    int kept = it != starAtLevel.end() ? it->second : 0;
    // With 1 star now, 2 stored and 3 in memory, 3 is kept.
    return std::max({s, stored, kept});
  };
  // Only a win at the frontier moves it: winning level 5 with 5 unlocked opens 6, while a replay
  // of 3 leaves it alone.
  if (currentLevel == unlockedLevel) {
    unlockedLevel = currentLevel + 1;
    starAtLevel[key] = best();
  } else if (currentLevel < unlockedLevel) {
    starAtLevel[key] = best();
  }
  Preferences::SetInt(string_unclockedLevel, unlockedLevel);
  int entries = static_cast<int>(starAtLevel.size());
  for (int n = 1; n <= entries; ++n) {
    auto it = starAtLevel.find("level_" + std::to_string(n));
    // Entries run from level 1 to the frontier; a gap (never written by this
    // store) keeps whatever the store already holds.
    if (it != starAtLevel.end()) Preferences::SetInt(string_starAtLevel + std::to_string(n), it->second);
  }
  Preferences::Save();
}
