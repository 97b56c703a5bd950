/*
 * Gives game code static access to the physics of the current PhysicsSystem. Each call looks the
 * system up anew and forwards to it or its world. With no current system, setters do nothing,
 * queries find nothing and getters return defaults.
 */
#include "platform/physics/physics2d.h"

#include "platform/physics/physics_system.h"
#include "platform/physics/physics_world.h"

namespace bq {

Vec2 Physics2D::gravity() {
  PhysicsSystem* s = PhysicsSystem::Current();
  return s ? s->gravity() : Vec2{0, -9.81f};
}

void Physics2D::SetGravity(Vec2 g) {
  // A value set before a system exists is dropped, not kept for later.
  if (PhysicsSystem* s = PhysicsSystem::Current()) s->SetGravity(g);
}

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask) {
  RaycastHit2D hit;
  // The single hit is passed as a span of one; if the ray meets nothing, its collider stays null
  // and it tests false.
  if (PhysicsSystem* s = PhysicsSystem::Current()) s->world().Raycast(origin, direction, distance, layerMask, {&hit, 1});
  return hit;
}

int Physics2D::RaycastNonAlloc(Vec2 origin, Vec2 direction, std::span<RaycastHit2D> results, float distance,
                               uint32_t layerMask) {
  PhysicsSystem* s = PhysicsSystem::Current();
  return s ? s->world().Raycast(origin, direction, distance, layerMask, results) : 0;
}

Collider2D* Physics2D::OverlapPoint(Vec2 point, uint32_t layerMask) {
  // A point is asked for as a circle of radius 0, so both queries share one path.
  return OverlapCircle(point, 0, layerMask);
}

Collider2D* Physics2D::OverlapCircle(Vec2 center, float radius, uint32_t layerMask) {
  Collider2D* first = nullptr;
  // The one-slot span limits the result to a single collider; `first` stays null when none is
  // found.
  OverlapCircleNonAlloc(center, radius, {&first, 1}, layerMask);
  return first;
}

int Physics2D::OverlapCircleNonAlloc(Vec2 center, float radius, std::span<Collider2D*> results, uint32_t layerMask) {
  PhysicsSystem* s = PhysicsSystem::Current();
  return s ? s->world().OverlapCircle(center, radius, layerMask, results) : 0;
}

void Physics2D::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  if (PhysicsSystem* s = PhysicsSystem::Current()) s->world().IgnoreLayerCollision(layerA, layerB, ignore);
}

bool Physics2D::GetIgnoreLayerCollision(int layerA, int layerB) {
  PhysicsSystem* s = PhysicsSystem::Current();
  return s && s->world().GetIgnoreLayerCollision(layerA, layerB);
}

bool Physics2D::queriesHitTriggers() {
  PhysicsSystem* s = PhysicsSystem::Current();
  // Without a system the answer is true, whereas GetIgnoreLayerCollision answers false.
  return !s || s->world().queriesHitTriggers;
}

void Physics2D::SetQueriesHitTriggers(bool hit) {
  if (PhysicsSystem* s = PhysicsSystem::Current()) s->world().queriesHitTriggers = hit;
}

}  // namespace bq
