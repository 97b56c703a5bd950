#pragma once
// The service hub. It lives on an entity of the "Menu" scene, survives every
// scene change, and publishes the one live instance of each controller.
#include <functional>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/type_info.h"

class UIController;
class GameplayController;
class LevelSession;
class LevelScreen;
class ProfileController;
class SoundController;
class SocialController;

class GameMaster : public bq::Component {
 public:
  // Hub references: empty (or dead) until their controller has registered.
  static inline bq::Ref<GameMaster> instance;
  static inline bq::Ref<UIController> UI;
  static inline bq::Ref<GameplayController> Gameplay;
  static inline bq::Ref<ProfileController> Profile;
  static inline bq::Ref<SoundController> Sound;
  static inline bq::Ref<SocialController> Social;
  /// The level in play and the level scene's interface, for callers outside
  /// the level and interface folders (see level_session.h, level_screen.h).
  static inline bq::Ref<LevelSession> Session;
  static inline bq::Ref<LevelScreen> Screen;

  // Run statics, never saved.
  static inline bool isGameStart = false;
  static inline int timesLevelComplete = 0;

  // Store links, authored per build.
  std::string linkGooglePlay = "https://play.google.com/store/apps/details?id=games.brisquel";
  std::string linkAppStore = "https://apps.apple.com/app/brisquel";
  std::string linkStandalone = "https://brisquel.games";
  std::string linkAccountGooglePlay = "https://play.google.com/store/apps/developer?id=Brisquel+Games";
  std::string linkAccountAppStore = "https://apps.apple.com/developer/brisquel-games";
  std::string linkAccountStandalone = "https://brisquel.games/games";
  std::string linkGameInStore;
  std::string linkAccountInStore;

  static void Describe(bq::TypeBuilder<GameMaster>& t);

  void Awake() override;
  void Start() override;

  /// Calls `onComplete` after `seconds` of game time, on the hub's own entity:
  /// it outlives the caller and any scene change, and cannot be cancelled.
  static void WaitAndRun(float seconds, std::function<void()> onComplete);
  /// The click sound of interface buttons.
  void ButtonClickController();
  void SetLink();
  /// Keeps the configured vertical gravity on every screen and drops the sideways part.
  void SetGravityBaseScreenSize();
  /// Clears the hub statics (a new run, or a test).
  static void ResetRun();

 private:
  bq::Routine WaitAndRunRoutine(float seconds, std::function<void()> onComplete);
  void SendDeviceEvent();
};
