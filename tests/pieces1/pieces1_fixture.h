#pragma once
// A headless level stage for the piece tests: the hub, a progress store, a
// sound controller without a pool (so every sound is played on demand and
// lands in the audio system's play log), an effects controller without a
// pool (so effects are loaded by path under "GamePlay Root"), and a level
// controller that is never started (its first frame would build a level).
#include <string>
#include <vector>

#include "core/effect_controller.h"
#include "core/game_master.h"
#include "core/profile_controller.h"
#include "core/sound_controller.h"
#include "platform/audio/audio.h"
#include "platform/physics/physics.h"
#include "play/gameplay_controller.h"
#include "tests/support/game_fixture.h"

namespace pieces1 {

/// A sound as it was heard: clip name and volume.
struct Heard {
  std::string clip;
  float volume;
};

class PiecesTest : public bq::test::GameTest {
 protected:
  PiecesTest() {
    bq::Entity* hub = engine.CreateEntity("GameMaster");
    hub->AddComponent<GameMaster>();
    profile = hub->AddComponent<ProfileController>();

    bq::Entity* sound = engine.CreateEntity("SoundController");
    sound->AddComponent<bq::AudioSource>();
    sound->AddComponent<bq::AudioSource>();
    soundController = sound->AddComponent<SoundController>();

    gameplayRoot = engine.CreateEntity("GamePlay Root");
    gameplayRoot->layer = bq::layers::Gameplay;
    uiRoot = engine.CreateEntity("UI Root");
    bq::Entity* effects = engine.CreateEntity("EffectController");
    auto* ec = effects->AddComponent<EffectController>();
    ec->gameplayRoot = gameplayRoot;
    ec->uiRoot = uiRoot;

    bq::Entity* level = engine.CreateEntity("GameplayController");
    gameplay = level->AddComponent<GameplayController>();
    gameplay->SetEnabled(false);  // registered in the hub, but no level is built
  }

  /// Builds a fixture template (tests/fixtures/pieces1/<name>.json).
  bq::Entity* Fixture(const std::string& name, bq::Entity* parent = nullptr) {
    auto t = bq::Template::FromFile(std::string(BRISQUEL_TEST_FIXTURES) + "/pieces1/" + name + ".json", name);
    return t ? engine.Instantiate(*t, parent ? parent : gameplayRoot) : nullptr;
  }
  /// Builds a template of the game's assets ("Prefabs/Pieces/Saw").
  bq::Entity* Asset(const std::string& path, bq::Entity* parent = nullptr) {
    auto t = bq::Resources::Load<bq::Template>(path);
    return t ? engine.Instantiate(*t, parent ? parent : gameplayRoot) : nullptr;
  }
  bq::Entity* Find(const std::string& name) const { return engine.Find(name); }

  /// Every sound heard so far, oldest first.
  std::vector<Heard> Sounds() const {
    std::vector<Heard> out;
    for (const auto& r : audio->Recording()) out.push_back({r.clip, r.volume});
    return out;
  }
  std::vector<std::string> SoundNames() const {
    std::vector<std::string> out;
    for (const auto& r : audio->Recording()) out.push_back(r.clip);
    return out;
  }
  int CountSound(const std::string& name) const {
    int n = 0;
    for (const auto& r : audio->Recording()) n += r.clip == name;
    return n;
  }
  /// Effects placed under the gameplay root, by name.
  std::vector<bq::Entity*> Effects(const std::string& name) const {
    std::vector<bq::Entity*> out;
    for (bq::Entity* e : gameplayRoot->children())
      if (e->IsAlive() && e->name == name) out.push_back(e);
    return out;
  }
  int CountEffects(const std::string& prefix = "Effect_") const {
    int n = 0;
    for (bq::Entity* e : gameplayRoot->children()) n += e->IsAlive() && e->name.rfind(prefix, 0) == 0;
    return n;
  }

  ProfileController* profile = nullptr;
  SoundController* soundController = nullptr;
  GameplayController* gameplay = nullptr;
  bq::Entity* gameplayRoot = nullptr;
  bq::Entity* uiRoot = nullptr;
};

}  // namespace pieces1
