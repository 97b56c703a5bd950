#pragma once
// Internal to the physics layer (game code includes physics.h): the Box2D
// world and the bookkeeping between it and the entities.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include <box2d/box2d.h>

#include "platform/physics/contact_events.h"
#include "platform/physics/trigger_tracker.h"

namespace bq {

class AreaEffector2D;
class Collider2D;
class DrawPoses;
class Rigidbody2D;
struct RaycastHit2D;

class PhysicsWorld : private b2ContactFilter {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;

  b2World& b2() { return *world_; }
  ContactEvents& events() { return events_; }

  // Registration from the components' hooks.
  void AddBody(Rigidbody2D* rb);
  void RemoveBody(Rigidbody2D* rb);
  void AddCollider(Collider2D* c);
  void RemoveCollider(Collider2D* c);
  void AddEffector(AreaEffector2D* e);
  void RemoveEffector(AreaEffector2D* e);
  /// From destructors that ran without hooks (engine teardown): drop pointers only.
  void Forget(Rigidbody2D* rb);
  void Forget(Collider2D* c);
  /// Pushes a body's author-set fields to the simulation.
  void ApplyBodySettings(Rigidbody2D* rb);
  void ApplyMass(Rigidbody2D* rb);

  /// Brings the world up to date with the components: new and changed
  /// colliders, body settings, and (with `transforms`) moved transforms.
  void Flush(bool transforms);
  /// One fixed step, without delivering the notifications.
  void Step(float dt);
  void Deliver() { events_.Deliver(); }

  void SetGravity(Vec2 g);
  Vec2 gravity() const;
  void IgnoreLayerCollision(int a, int b, bool ignore);
  bool GetIgnoreLayerCollision(int a, int b) const;
  bool LayersCollide(int a, int b) const { return (collides_[a & 31] >> (b & 31)) & 1u; }
  uint64_t StateHash() const;
  /// Where each moving body is drawn at `alpha` of the way between its last
  /// two steps, as corrections of its entity's matrix (DrawPoses). A body
  /// whose transform was moved since the step is drawn where it stands.
  void PlaceDrawPoses(DrawPoses& poses, float alpha) const;

  // Queries (physics_queries.cpp).
  bool queriesHitTriggers = true;
  int Raycast(Vec2 origin, Vec2 direction, float distance, uint32_t mask, std::span<RaycastHit2D> out);
  int PointQuery(Vec2 point, uint32_t mask, std::span<RaycastHit2D> out);
  int OverlapCircle(Vec2 center, float radius, uint32_t mask, std::span<Collider2D*> out);
  bool ColliderOverlapsPoint(const Collider2D& c, Vec2 point) const;
  /// Whether a query may report this fixture's collider.
  bool Queryable(const b2Fixture* f, uint32_t mask) const;

  static Collider2D* ColliderOf(const b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
  }

 private:
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
  void CreateBody(Rigidbody2D* rb);
  void SyncBodyFromTransform(Rigidbody2D* rb);
  void UpdateCollider(Collider2D* c, bool transforms);
  void Rebuild(Collider2D* c, Rigidbody2D* target, const float rel[6]);
  void DestroyFixtures(Collider2D* c);
  void ApplyEffectors();
  void WriteBack(Rigidbody2D* rb);

  std::unique_ptr<b2World> world_;
  ContactEvents events_;
  TriggerTracker triggers_;
  std::vector<Rigidbody2D*> bodies_;
  std::vector<Collider2D*> colliders_;
  std::vector<AreaEffector2D*> effectors_;
  std::vector<Rigidbody2D*> scratchBodies_;
  uint32_t collides_[32];
  uint32_t nextOrder_ = 1;
  uint32_t random_ = 0x2545F491u;  // effector force variation, the same every run
  bool hasPending_ = false;
  friend class TriggerTracker;
};

}  // namespace bq
