#pragma once
// A headless game for a test: an engine with physics, input, tweens and a
// silent audio system that records what plays; every game type registered;
// resources from the real assets (or a fixture folder); preferences in
// memory; the hub's statics cleared. Nothing is drawn unless a test asks.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "core/game_master.h"
#include "frontend/game_types.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/preferences.h"
#include "platform/engine/resources.h"
#include "platform/engine/template.h"
#include "platform/physics/physics_system.h"
#include "platform/render/input.h"
#include "platform/render/screen.h"
#include "platform/tween/tween_system.h"

namespace bq::test {

class GameTest : public ::testing::Test {
 protected:
  explicit GameTest(const std::string& assets = BRISQUEL_SOURCE_ASSETS) {
    GameMaster::ResetRun();
    Log::SetConsole(false, false);  // tests read the log through LogCapture
    Preferences::OpenInMemory();
    Resources::SetAssetsRoot(assets);
    Template::RegisterResourceLoader();
    RegisterGameTypes();
    Input::Reset();
    Screen::SetSize(1920, 1080);
    PhysicsSystem::Install(engine);
    TweenSystem::Install(engine);
    audio = &AudioSystem::Install(engine, AudioBackend::Silent);
  }
  ~GameTest() override { GameMaster::ResetRun(); }

  /// Advances `seconds` in frames of 1/60 s (or `frameMicros`).
  void Run(double seconds, int64_t frameMicros = 16667) { engine.RunFor(seconds, frameMicros); }
  void Frame(int64_t frameMicros = 16667) { engine.Tick(frameMicros); }
  /// Builds a template from JSON text under `parent`.
  Entity* Spawn(const char* json, Entity* parent = nullptr) {
    auto t = Template::FromJson(nlohmann::json::parse(json), "test.json");
    return engine.Instantiate(*t, parent);
  }

  Engine engine;
  AudioSystem* audio = nullptr;
};

}  // namespace bq::test
