#pragma once
// A headless level for the piece tests: the game fixture plus a level root,
// an effect controller that loads its effects (no pool, so every effect is a
// named entity under "GamePlay Root"), and the real sound controller, whose
// plays the silent audio system records.
#include <string>
#include <vector>

#include "core/effect_controller.h"
#include "core/sound_controller.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/entity.h"
#include "tests/support/game_fixture.h"

namespace bq::test {

class PiecesTest : public GameTest {
 protected:
  PiecesTest() {
    engine.NewScene("Level");
    Spawn(R"({"template":"Prefabs/SoundController"})");
    Spawn(R"({"name":"Level Services","children":[
      {"name":"GamePlay Root","id":"root","layer":9},
      {"name":"UI Root","id":"ui","layer":5},
      {"name":"Effects","components":[{"type":"EffectController","gameplayRoot":"#root","uiRoot":"#ui"}]}]})");
    effectsRoot = engine.Find("GamePlay Root");
    Frame();
    ClearSounds();  // the sound pool's preparation
  }

  /// Runs frames of `frameMicros` until `done` holds or `seconds` have passed; whether it held.
  template <class F>
  bool RunUntil(F done, double seconds, int64_t frameMicros = 10000) {
    int64_t end = engine.timeMicros() + static_cast<int64_t>(seconds * 1e6);
    while (engine.timeMicros() < end) {
      if (done()) return true;
      Frame(frameMicros);
    }
    return done();
  }

  /// The effects of that name now shown under the gameplay root.
  std::vector<Entity*> Effects(const std::string& name) const {
    std::vector<Entity*> out;
    for (Entity* e : effectsRoot->children())
      if (e->IsAlive() && e->name == name) out.push_back(e);
    return out;
  }
  /// How many times a sound has been heard since the last ClearSounds(). A
  /// sound pool that grows prepares its new entity by starting and stopping
  /// it at once; the recording keeps that start, which nobody hears.
  int Plays(const std::string& clip) const {
    int n = 0;
    for (auto& r : audio->Recording()) n += r.clip == clip && !Prepared(r);
    return n;
  }
  static bool Prepared(const PlayRecord& r) { return r.stopped && r.endTime == r.startTime; }
  const PlayRecord* LastPlay(const std::string& clip) const {
    const PlayRecord* found = nullptr;
    for (auto& r : audio->Recording())
      if (r.clip == clip && !Prepared(r)) found = &r;
    return found;
  }
  void ClearSounds() { audio->ClearRecording(); }
  double Now() const { return engine.timeMicros() / 1e6; }

  Entity* effectsRoot = nullptr;
};

}  // namespace bq::test
