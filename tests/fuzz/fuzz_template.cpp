// The template and scene loader on any JSON: an entity tree is built whole
// or refused with one message, with every game type registered, and nothing
// half-built stays behind. The first byte picks template or scene.
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "core/game_master.h"
#include "frontend/game_types.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/engine.h"
#include "platform/engine/preferences.h"
#include "platform/engine/resources.h"
#include "platform/engine/template.h"
#include "platform/physics/physics_system.h"
#include "platform/render/screen.h"
#include "platform/tween/tween_system.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = [] {
    bq::fuzz::QuietLog();
    bq::Preferences::OpenInMemory();
    // Our own assets folder: the game's resources, and a Scenes folder that
    // holds the input.
    std::filesystem::path assets = bq::fuzz::ScratchDir() / "assets";
    std::filesystem::create_directories(assets / "Scenes");
    std::filesystem::create_directory_symlink(std::filesystem::path(BRISQUEL_SOURCE_ASSETS) / "Resources",
                                              assets / "Resources");
    bq::Resources::SetAssetsRoot(assets);
    bq::Template::RegisterResourceLoader();
    RegisterGameTypes();
    bq::Screen::SetSize(1280, 720);
    return true;
  }();
  (void)ready;
  if (size < 1) return 0;
  bool scene = data[0] & 1;
  nlohmann::json json;
  if (scene) {
    bq::fuzz::WriteScratch("assets/Scenes/Fuzz.json", data + 1, size - 1);
  } else {
    json = nlohmann::json::parse(data + 1, data + size, nullptr, false);
    if (json.is_discarded()) return 0;
  }
  GameMaster::ResetRun();
  bq::Engine engine;
  bq::PhysicsSystem::Install(engine);
  bq::TweenSystem::Install(engine);
  bq::AudioSystem::Install(engine, bq::AudioBackend::Silent);
  if (scene) {
    engine.LoadSceneNow("Fuzz");
  } else {
    auto t = bq::Template::FromJson(std::move(json), "fuzz.json");
    size_t before = engine.entities().size();
    if (!engine.Instantiate(*t) && engine.entities().size() != before) std::abort();
  }
  GameMaster::ResetRun();
  return 0;
}
