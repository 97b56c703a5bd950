/*
 * Runs a physics world on the engine's clock. A fixed step advances the world and then hands out
 * the notifications queued so far, while the draw hook asks the world for poses between steps.
 * Gravity is read from the active scene at construction and again from each scene loaded later.
 */
#include "platform/physics/physics_system.h"

#include <nlohmann/json.hpp>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/physics/physics_world.h"

namespace bq {

namespace {

// A scene's "gravity": [x, y] setting, when it has one.
void ApplySceneGravity(PhysicsWorld& world, const Scene& scene) {
  auto it = scene.settings().find("gravity");
  if (it == scene.settings().end()) return;
  const auto& g = *it;
  // A value of any other form is logged, and the gravity in force stays.
  if (!g.is_array() || g.size() != 2 || !g[0].is_number() || !g[1].is_number()) {
    Log::Error("PHYSICS: scene '" + scene.name + "': settings 'gravity': expected [x, y]");
    return;
  }
  world.SetGravity({g[0].get<float>(), g[1].get<float>()});
}

}  // namespace

PhysicsSystem& PhysicsSystem::Install(Engine& engine) {
  if (auto* existing = engine.GetSystem<PhysicsSystem>()) return *existing;
  return *engine.AddSystem(std::make_unique<PhysicsSystem>(engine));
}

PhysicsSystem* PhysicsSystem::Current() {
  return Engine::HasCurrent() ? Engine::Current().GetSystem<PhysicsSystem>() : nullptr;
}

PhysicsSystem::PhysicsSystem(Engine& engine) : engine_(engine), world_(std::make_unique<PhysicsWorld>()) {
  ApplySceneGravity(*world_, engine.activeScene());
  sceneLoadedId_ = engine.AddSceneLoaded([this](Scene& scene) { ApplySceneGravity(*world_, scene); });
}

// The callback captured this object's pointer, so it has to leave the engine first.
PhysicsSystem::~PhysicsSystem() { engine_.RemoveSceneLoaded(sceneLoadedId_); }

void PhysicsSystem::FixedStep(float dt) {
  world_->Step(dt);
  ++steps_;
  // Comes after the count, so a handler reading stepCount() sees this step included.
  world_->Deliver();
}

void PhysicsSystem::BeforeDraw() {
  if (drawBetweenSteps) world_->PlaceDrawPoses(engine_.drawPoses(), StepFraction());
}

Vec2 PhysicsSystem::gravity() const { return world_->gravity(); }
void PhysicsSystem::SetGravity(Vec2 g) { world_->SetGravity(g); }
float PhysicsSystem::StepFraction() const { return engine_.fixedStepFraction(); }
uint64_t PhysicsSystem::StateHash() const { return world_->StateHash(); }

}  // namespace bq
