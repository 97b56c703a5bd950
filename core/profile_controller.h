#pragma once
// The progress store: the level being played, the frontier, and the stars
// stored per level. Reads the preferences store at creation and on every
// scene load; writes it after each won level.
#include <map>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/type_info.h"

class ProfileController : public bq::Component {
 public:
  int maxLevel = 24;
  int totalStarsEarned = 0;
  int unlockedLevel = 1;
  /// Stars per completed level, keyed "level_" + N.
  std::map<std::string, int> starAtLevel;
  int currentLevel = 1;

  static constexpr const char* string_currentLevel = "currentLevel";
  // The frontier's key keeps the spelling saves have always stored it under.
  static constexpr const char* string_unclockedLevel = "unclockedLevel";
  static constexpr const char* string_starAtLevel = "starAtLevel_";
  static constexpr const char* string_attemptsAtLevel = "attemptsAtLevel_";

  static void Describe(bq::TypeBuilder<ProfileController>& t);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  void LoadGameData(bool getStarAtLevel);
  void CacheHowManyStarsUserHasEarned();
  /// Stores the result of the level just won, given the stars collected in
  /// it (the level controller's `star`); a win always stores at least one.
  void SaveGameData(int stars);

 private:
  int sceneLoadedHook_ = 0;
};
