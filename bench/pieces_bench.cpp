// Level pieces at work: one frame of a busy level (sliding and turning boxes,
// walking zombies re-skinned every frame, falling saws, stars), and one
// explosion among 49 bodies, which queries into a preallocated buffer.
#include <benchmark/benchmark.h>

#include <string>

#include "frontend/game_types.h"
#include "pieces/box_controller.h"
#include "platform/engine/engine.h"
#include "platform/engine/preferences.h"
#include "platform/engine/resources.h"
#include "platform/engine/template.h"
#include "platform/physics/physics.h"
#include "platform/tween/tween_system.h"

namespace {

// Sets up an engine with physics and tweens but no render system, so the timings here hold no
// drawing. The asset root, template loader and game types must be in place before the first Add,
// which loads a prefab.
struct Stage {
  Stage() {
    bq::Preferences::OpenInMemory();
    bq::Resources::SetAssetsRoot(BRISQUEL_SOURCE_ASSETS);
    bq::Template::RegisterResourceLoader();
    RegisterGameTypes();
    bq::PhysicsSystem::Install(engine);
    bq::TweenSystem::Install(engine);
  }
  // The loaded template is dereferenced unchecked, so the name must match a prefab under
  // Prefabs/Pieces.
  bq::Entity* Add(const std::string& name, float x, float y) {
    auto t = bq::Resources::Load<bq::Template>("Prefabs/Pieces/" + name);
    bq::Entity* e = engine.Instantiate(*t);
    e->SetPosition({x, y, 0});
    return e;
  }
  bq::Engine engine;
};

void BM_BusyLevelFrame(benchmark::State& state) {
  Stage s;
  bq::Entity* ground = s.engine.CreateEntity("Ground");
  ground->SetPosition({0, -1, 0});
  ground->AddComponent<bq::BoxCollider2D>()->size = {8, 0.2f};
  const char* boxes[] = {"Box_Fixed", "Box_Wood", "Box_Moving", "Box_Rotating", "Box_Switch", "Box_Cardboard"};
  // Rows of 24, 0.25 apart: i = 30 lands in column 6, row 1, at (-1.5, 0.3). As 24 is a multiple
  // of 6, each column repeats one kind of box.
  for (int i = 0; i < 60; ++i) s.Add(boxes[i % 6], -3 + 0.25f * static_cast<float>(i % 24), 0.3f * static_cast<float>(i / 24));
  for (int i = 0; i < 10; ++i) s.Add("Zombie_Walk", -3 + 0.6f * static_cast<float>(i), -0.78f);
  for (float x : {-3.4f, 3.4f}) s.Add("BlockZombieMove", x, -0.78f);
  for (int i = 0; i < 5; ++i) s.Add("Saw_BladeBot", -2 + static_cast<float>(i), 1.5f);
  for (int i = 0; i < 6; ++i) s.Add("Star", -2.5f + static_cast<float>(i), 1.1f);
  // One frame runs untimed, so first-frame work on the new pieces stays out of the measurement.
  s.engine.Tick(16667);
  for (auto _ : state) s.engine.Tick(16667);
}
// Ten seconds of play: the zombies pace between their blockers, the saws land.
BENCHMARK(BM_BusyLevelFrame)->Unit(benchmark::kMicrosecond)->Iterations(600);

void BM_ExplosionAmong49Bodies(benchmark::State& state) {
  Stage s;
  // Without gravity the 7 x 7 grid, spaced 0.12 around the origin, does not fall between
  // explosions.
  bq::Physics2D::SetGravity({0, 0});
  for (int i = 0; i < 49; ++i) s.Add("Box_Normal", -0.36f + 0.12f * static_cast<float>(i % 7), -0.36f + 0.12f * static_cast<float>(i / 7));
  s.engine.Tick(16667);
  for (auto _ : state) {
    state.PauseTiming();
    // Each iteration needs a new bomb, set just off the middle box at (0, 0). Spawning it and the
    // frames either side are untimed; only MakeExplosion is measured.
    bq::Entity* bomb = s.Add("Box_Explosive", 0.01f, 0.01f);
    s.engine.Tick(16667);
    auto* box = bomb->GetComponent<BoxController>();
    state.ResumeTiming();
    box->MakeExplosion();
    state.PauseTiming();
    s.engine.Tick(16667);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ExplosionAmong49Bodies)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
