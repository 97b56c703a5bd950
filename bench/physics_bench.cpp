// Stepping a 300-body world through the engine (transform sync, trigger
// overlaps and notifications included) against raw Box2D stepping the same
// world. The goal is a ratio of at most 1.10.
#include <benchmark/benchmark.h>

#include <box2d/box2d.h>

#include <algorithm>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/time.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"

namespace {

struct Piece {
  b2BodyType type;
  bool circle;
  bool trigger;
  float x, y, w, h;  // circle: w is the diameter
};

// A floor and walls, 270 small boxes and saws in a pile, 10 kinematic
// sweepers going back and forth through it, 10 trigger areas (portals, sun
// bots) and 10 more static blocks: 300 bodies with fixtures.
std::vector<Piece> MakeLevel() {
  std::vector<Piece> p;
  p.push_back({b2_staticBody, false, false, 0, -0.1f, 8, 0.2f});
  p.push_back({b2_staticBody, false, false, -4, 2, 0.2f, 4});
  p.push_back({b2_staticBody, false, false, 4, 2, 0.2f, 4});
  for (int i = 0; i < 7; ++i) p.push_back({b2_staticBody, false, false, -3 + static_cast<float>(i), 1.2f, 0.4f, 0.1f});
  for (int i = 0; i < 270; ++i) {
    float x = -3.5f + 0.13f * static_cast<float>(i % 54), y = 0.15f + 0.3f * static_cast<float>(i / 54);
    p.push_back({b2_dynamicBody, i % 3 == 0, false, x, y, i % 3 == 0 ? 0.16f : 0.1f, 0.1f});
  }
  for (int i = 0; i < 10; ++i) p.push_back({b2_kinematicBody, false, false, -3.5f + 0.7f * static_cast<float>(i), 0.4f, 0.1f, 0.3f});
  for (int i = 0; i < 10; ++i) p.push_back({i % 2 ? b2_kinematicBody : b2_staticBody, i % 2 == 1, true, -3 + 0.6f * static_cast<float>(i), 0.6f, 0.3f, 0.3f});
  return p;
}

float SweepSpeed(int step, int i) { return ((step / 60 + i) % 2 ? 0.6f : -0.6f); }

class Counter : public bq::Component {
 public:
  int* count = nullptr;
  void OnTriggerStay2D(bq::Collider2D&) override { ++*count; }
  void OnCollisionEnter2D(const bq::Collision2D&) override { ++*count; }
};

struct EngineLevel {
  EngineLevel() : physics(bq::PhysicsSystem::Install(engine)) {
    for (const Piece& p : MakeLevel()) {
      bq::Entity* e = engine.CreateEntity("Piece");
      e->SetPosition({p.x, p.y});
      if (p.type != b2_staticBody) {
        auto* rb = e->AddComponent<bq::Rigidbody2D>();
        rb->SetBodyType(p.type == b2_dynamicBody ? bq::RigidbodyType2D::Dynamic : bq::RigidbodyType2D::Kinematic);
        if (p.type == b2_kinematicBody && !p.trigger) sweepers.push_back(rb);
      }
      bq::Collider2D* c;
      if (p.circle) {
        auto* cc = e->AddComponent<bq::CircleCollider2D>();
        cc->radius = p.w / 2;
        c = cc;
      } else {
        auto* bc = e->AddComponent<bq::BoxCollider2D>();
        bc->size = {p.w, p.h};
        c = bc;
      }
      c->isTrigger = p.trigger;
      if (p.trigger) e->AddComponent<Counter>()->count = &notified;
    }
    engine.Tick(0);  // Start hooks; the world takes in the new colliders at the first step
    physics.world().Flush(true);
  }
  bq::Engine engine;
  bq::PhysicsSystem& physics;
  std::vector<bq::Rigidbody2D*> sweepers;
  int notified = 0;
};

// The raw world is a copy of the engine's: the same bodies, masses, shapes
// (with the same skins) and sensors, built straight on Box2D.
void BM_RawBox2D(benchmark::State& state) {
  bq::RegisterPhysicsTypes();
  EngineLevel level;
  b2World world({0, -9.81f});
  std::vector<b2Body*> sweepers;
  for (b2Body* src = level.physics.world().b2().GetBodyList(); src; src = src->GetNext()) {
    b2BodyDef bd;
    bd.type = src->GetType();
    bd.position = src->GetPosition();
    bd.angle = src->GetAngle();
    b2Body* b = world.CreateBody(&bd);
    for (b2Fixture* f = src->GetFixtureList(); f; f = f->GetNext()) {
      b2FixtureDef fd;
      fd.shape = f->GetShape();
      fd.density = f->GetDensity();
      fd.friction = f->GetFriction();
      fd.isSensor = f->IsSensor();
      b->CreateFixture(&fd);
    }
    b2MassData md;
    src->GetMassData(&md);
    if (bd.type == b2_dynamicBody) b->SetMassData(&md);
    if (bd.type == b2_kinematicBody && !src->GetFixtureList()->IsSensor()) sweepers.push_back(b);
  }
  std::reverse(sweepers.begin(), sweepers.end());  // Box2D lists bodies newest first
  int step = 0;
  for (auto _ : state) {
    for (size_t i = 0; i < sweepers.size(); ++i) sweepers[i]->SetLinearVelocity({SweepSpeed(step, static_cast<int>(i)), 0});
    world.Step(0.02f, 8, 3);
    ++step;
  }
  state.counters["bodies"] = world.GetBodyCount();
}

void BM_EngineStep(benchmark::State& state) {
  bq::RegisterPhysicsTypes();
  EngineLevel level;
  int step = 0;
  for (auto _ : state) {
    for (size_t i = 0; i < level.sweepers.size(); ++i)
      level.sweepers[i]->SetVelocity({SweepSpeed(step, static_cast<int>(i)), 0});
    if (state.range(0)) level.engine.Tick(bq::Time::kFixedStepMicros);  // the whole frame around one step
    else level.physics.FixedStep(0.02f);
    ++step;
  }
  state.counters["notified"] = level.notified;
  state.counters["bodies"] = level.physics.world().b2().GetBodyCount();
}

BENCHMARK(BM_RawBox2D)->Iterations(1500)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EngineStep)->Arg(0)->Arg(1)->Iterations(1500)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
