#pragma once
// The controller of the "Level" scene: starts a level from its template,
// reads taps, decides the win, and advances through the worlds with the
// star gate.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "core/level_session.h"
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/type_info.h"
#include "platform/physics/collision2d.h"
#include "platform/render/input.h"

namespace bq {
class UILabel;
}

class BoxController;

class GameplayController : public LevelSession {
 public:
  // Authored in the "Level" scene.
  bool isLevelEditorScene = false;
  bq::Ref<bq::Entity> backgroundRoot;
  bq::Ref<bq::Entity> gameplayRoot;
  bq::Ref<bq::Entity> headerUI;
  bq::Ref<bq::Entity> notEnoughStarsUI;
  bq::Ref<bq::UILabel> notEnoughStarsText;
  bq::Ref<bq::Entity> backgroundInScene;
  std::string currentBackgroundPath = "ForestBackground";

  // Per level.
  bq::Ref<bq::Entity> levelPanel;
  bool isEnableTouchGamePlay = true;
  int star = 0;
  std::string updateCurrentBackgroundPath = "ForestBackground";
  std::string updateCurrentMusicPath = "Upbeat Casual Loop";
  int lastLevel = 0;
  /// The attempt in play is a demonstration (a hint or a best run played
  /// for the player to watch): the player's taps are left alone, and its win
  /// stores nothing and opens no dialog but goes to `onDemonstrationWon`.
  /// Every CreateLevel starts a player's attempt again.
  bool demonstration = false;
  std::function<void()> onDemonstrationWon;

  static constexpr const char* string_levelPrefix = "Prefabs/Levels/Level_";
  static constexpr const char* string_Zombies = "Zombies";
  static constexpr const char* string_Zombie = "Zombie";
  static constexpr const char* string_Characters = "Characters";
  static constexpr const char* string_PlayerCage = "PlayerCage";
  static constexpr const char* string_LevelComplete = "LevelComplete";

  static void Describe(bq::TypeBuilder<GameplayController>& t);

  void Awake() override;
  void Start() override;
  void Update() override;

  /// Starts (or restarts) the level Profile.currentLevel.
  void CreateLevel() override;
  /// Advances one level, holding the player at the end of a world without enough stars.
  void NextLevel() override;
  /// Wins the level when no zombie and no blocking cage is left and every
  /// hero of the level has been freed, after the last zombie fell.
  void CheckLevelComplete() override;
  int Stars() const override { return star; }
  int AddStar() override { return ++star; }
  /// Whether a zombie of the level in play still lives.
  bool ZombieAlive() const { return GroupBlocksWin(string_Zombies, string_Zombie); }
  bool IsTouchGameplayEnabled() const override { return isEnableTouchGamePlay; }
  void EnableTouchGameplay() override { isEnableTouchGamePlay = true; }
  void DisableTouchGameplay() override { isEnableTouchGamePlay = false; }
  /// Switches background and music to the current level's world.
  void UpdateBackgroundAndMusic();
  void LevelCompleteAnalytics();
  /// The level tap dispatch, run every frame: each new touch (or, without
  /// touches, a click) touches the first box under it. The box is touched at
  /// the next physics-step boundary (within 20 ms), so what a tap does
  /// depends on the step it falls in, never on the frame rate.
  void TouchController();
  /// Touches `box` at the next physics-step boundary, as a finger's tap
  /// would (a demonstration's taps).
  void QueueTap(BoxController& box);
  /// The not-enough-stars panel's way back to the menu, where earlier levels
  /// can be replayed for more stars.
  void NotEnoughStarsMenuButton_OnClick();

  /// The level template path for a level number.
  static std::string LevelPath(int level);

 private:
  void StartLevelEditorMode();
  void ResetForLevelStart();
  void FadeLevelIn();
  void HandleTap(bq::Vec2 screenPosition);
  void DeliverTaps();
  static void RefitCamera();
  bool GroupBlocksWin(const char* group, const char* tag) const;
  /// Whether a hero of the level is still in his unbroken cage, or was
  /// freed while a zombie lived (a lost level).
  bool RescueBlocksWin() const;

  bq::Touch touch;  // the touch being examined
  std::array<bq::RaycastHit2D, 5> results{};
  std::vector<bq::Ref<BoxController>> pendingTaps_;  // boxes to touch at the next step boundary
};
