// Frame cost of the tween engine and of pooled spawning.
#include <benchmark/benchmark.h>

#include "platform/engine/engine.h"
#include "platform/engine/entity.h"
#include "platform/engine/template.h"
#include "platform/pool/pool_manager.h"
#include "platform/tween/tween_system.h"
#include "platform/tween/tweens.h"

namespace {

// N entities each moving and scaling forever (yoyo), one frame per iteration.
void BM_TweenFrame(benchmark::State& state) {
  bq::Engine engine;
  bq::TweenSystem::Install(engine);
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) {
    bq::Entity* e = engine.CreateEntity("Piece");
    bq::tween::Move(e, {1, 2, 0}, 2.f)->SetEase(bq::Ease::InOutQuad)->SetLoops(-1, bq::LoopType::Yoyo);
    bq::tween::Scale(e, 2.f, 1.f)->SetEase(bq::Ease::OutElastic)->SetLoops(-1, bq::LoopType::Yoyo);
  }
  for (auto _ : state) engine.Tick(16667);
  state.SetItemsProcessed(state.iterations() * n * 2);
}
BENCHMARK(BM_TweenFrame)->Arg(100)->Arg(1000)->Arg(10000);

// Starting and finishing short tweens: the cost of creating them.
void BM_TweenStartAndFinish(benchmark::State& state) {
  bq::Engine engine;
  bq::TweenSystem::Install(engine);
  bq::Entity* e = engine.CreateEntity("Arrow");
  for (auto _ : state) {
    bq::tween::Scale(e, 1.f, 0.01f)->SetEase(bq::Ease::OutElastic);
    engine.Tick(16667);
  }
}
BENCHMARK(BM_TweenStartAndFinish);

// A spawn and a despawn of a prepared entity.
void BM_PoolSpawnDespawn(benchmark::State& state) {
  bq::Engine engine;
  auto tmpl = bq::Template::FromJson(nlohmann::json::parse(R"({ "name": "Spark", "children": [ { "name": "Glow" } ] })"),
                                     "Spark.json");
  bq::Entity* holder = engine.CreateEntity("Pool");
  auto* pool = holder->AddComponent<bq::PoolManager>();
  pool->AddPool("Spark", tmpl, 4);
  bq::Entity* level = engine.CreateEntity("Level");
  for (auto _ : state) {
    bq::Entity* s = pool->Spawn("Spark", {1, 2, 0}, bq::Quat::Identity(), level);
    pool->Despawn(s);
  }
}
BENCHMARK(BM_PoolSpawnDespawn);

}  // namespace

BENCHMARK_MAIN();
