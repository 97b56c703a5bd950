/*
 * Keeps a single hub alive across scenes and runs the start-up work on it. Awake decides which
 * instance survives and hooks the button clicks; Start then sets gravity, picks the links and
 * sends the device event, on the survivor alone. WaitAndRun borrows the same instance to run
 * delayed callbacks.
 */
#include "core/game_master.h"

#include "core/sound_controller.h"
#include "platform/engine/entity.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/time.h"
#include "platform/physics/physics2d.h"
#include "platform/services/analytics.h"
#include "platform/services/application.h"
#include "platform/services/system_info.h"
#include "platform/ui/ui_button.h"

void GameMaster::Describe(bq::TypeBuilder<GameMaster>& t) {
  t.Field("linkGooglePlay", &GameMaster::linkGooglePlay);
  t.Field("linkAppStore", &GameMaster::linkAppStore);
  t.Field("linkStandalone", &GameMaster::linkStandalone);
  t.Field("linkAccountGooglePlay", &GameMaster::linkAccountGooglePlay);
  t.Field("linkAccountAppStore", &GameMaster::linkAccountAppStore);
  t.Field("linkAccountStandalone", &GameMaster::linkAccountStandalone);
  t.Field("linkGameInStore", &GameMaster::linkGameInStore);
  t.Field("linkAccountInStore", &GameMaster::linkAccountInStore);
  t.Message("ButtonClickController", &GameMaster::ButtonClickController);
}

void GameMaster::Awake() {
  entity().DontDestroyOnLoad();
  // A second hub, as when its scene is loaded again, destroys its own entity and leaves `instance`
  // and the click hook as they were.
  if (instance && instance.get() != this) {
    entity().engine().Destroy(&entity());
  } else {
    instance = this;
    // Every button of every screen clicks.
    bq::UIButton::SetClickFeedback([] {
      // The lambda captures nothing and looks up the static at click time, so it stays valid after
      // the hub is destroyed or reset.
      if (instance) instance->ButtonClickController();
    });
  }
  bq::Time::SetTargetFrameRate(100);
}

void GameMaster::Start() {
  // Keeps a duplicate, already marked for destruction in Awake, from sending the device event a
  // second time.
  if (instance.get() != this) return;
  SetGravityBaseScreenSize();
  SetLink();
  SendDeviceEvent();
}

void GameMaster::WaitAndRun(float seconds, std::function<void()> onComplete) {
  // Without a live hub the callback is dropped, not run at once.
  if (!instance) return;
  instance->StartRoutine(instance->WaitAndRunRoutine(seconds, std::move(onComplete)));
}

// The parameters are by value because a coroutine keeps its own copies across the wait; references
// could dangle by the time it resumes.
bq::Routine GameMaster::WaitAndRunRoutine(float seconds, std::function<void()> onComplete) {
  co_await bq::Seconds(seconds);
  if (onComplete) onComplete();
}

void GameMaster::ButtonClickController() {
  // This name is not in the pooled list, so PlaySound loads it on demand and 0.7 applies. Before a
  // sound controller registers, clicks are silent.
  if (Sound) Sound->PlaySound("snd_clickButton", 0.7f);
}

void GameMaster::SetLink() {
  // A desktop player has no phone store: the game's own pages serve instead.
  const bool phone = bq::Application::isMobilePlatform();
  // Overwrites both result fields, so values authored for them directly do not last past Start.
  linkGameInStore = phone ? linkGooglePlay : linkStandalone;
  linkAccountInStore = phone ? linkAccountGooglePlay : linkAccountStandalone;
}

void GameMaster::SetGravityBaseScreenSize() {
  // Physics keeps the configured fall whatever the window's shape: a desktop
  // window may have any size, and a level must play the same on all of them
  // (the camera's fitting frames the level for the screen instead). Only
  // the sideways part is dropped.
  bq::Vec2 g = bq::Physics2D::gravity();
  // For example, (3, -9.81) becomes (0, -9.81).
  bq::Physics2D::SetGravity({0.f, g.y});
}

void GameMaster::SendDeviceEvent() {
  using bq::SystemInfo;
  // The sizes go out as text. The result is only logged, so a rejected event does not hold up the
  // start.
  bq::AnalyticsResult result = bq::Analytics::CustomEvent(
      "Device", std::map<std::string, bq::AnalyticsValue>{
                    {"platform", SystemInfo::platformName()},
                    {"operatingSystem", SystemInfo::operatingSystem()},
                    {"deviceModel", SystemInfo::deviceModel()},
                    {"deviceType", std::string(SystemInfo::DeviceTypeName(SystemInfo::deviceType()))},
                    {"processorType", SystemInfo::processorType()},
                    {"systemMemorySize", std::to_string(SystemInfo::systemMemorySize())},
                    {"graphicsDeviceType", SystemInfo::graphicsDeviceType()},
                    {"graphicsShaderLevel", std::to_string(SystemInfo::graphicsShaderLevel())},
                    {"graphicsMemorySize", std::to_string(SystemInfo::graphicsMemorySize())}});
  bq::Log::Info("GAMEMASTER: Device analytics event: " + std::string(bq::AnalyticsResultName(result)));
}

// Drops references only and destroys no entity. Controllers publish themselves when they wake, so
// the fields stay empty until new ones do.
void GameMaster::ResetRun() {
  instance.reset();
  UI.reset();
  Gameplay.reset();
  Profile.reset();
  Sound.reset();
  Social.reset();
  Session.reset();
  Screen.reset();
  isGameStart = false;
  timesLevelComplete = 0;
}
