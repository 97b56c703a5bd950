/*
 * Collects contact changes while Box2D steps and hands them to components afterwards. BeginContact
 * and EndContact count touching fixture pairs per collider pair and queue an event only for the
 * first and the last; trigger events enter through QueueTrigger. Deliver drains the queue,
 * DeliverOne checks both sides, and DeliverSide builds the receiver's view and calls the handlers.
 */
#include "platform/physics/contact_events.h"

#include <algorithm>

#include "platform/engine/entity.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/collision2d.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody2d.h"

namespace bq {

namespace {

Vec2 V(b2Vec2 v) { return {v.x, v.y}; }

// Can this collider still take part: alive, enabled, on an active entity.
bool Usable(const Collider2D* c) { return c && c->IsActiveAndEnabled(); }

}  // namespace

uint64_t ContactEvents::Key(const Collider2D* a, const Collider2D* b) {
  // Widened to 64 bits before the shift. Orders 7 and 3 give 3 in the high half and 7 in the low
  // half, whichever collider comes first.
  uint64_t x = a->order(), y = b->order();
  if (x > y) std::swap(x, y);
  return x << 32 | y;
}

void ContactEvents::BeginContact(b2Contact* contact) {
  Collider2D* a = PhysicsWorld::ColliderOf(contact->GetFixtureA());
  Collider2D* b = PhysicsWorld::ColliderOf(contact->GetFixtureB());
  if (!a || !b) return;
  if (++touching_[Key(a, b)] != 1) return;  // another fixture pair of the same colliders
  Event e{Kind::CollisionEnter, a, b, {}, {}, {}, 0, {}, {0, 0}};
  b2WorldManifold wm;
  contact->GetWorldManifold(&wm);
  e.normal = V(wm.normal);
  e.points = contact->GetManifold()->pointCount;
  for (int i = 0; i < e.points; ++i) {
    e.point[i] = V(wm.points[i]);
    e.separation[i] = wm.separations[i];
  }
  // Without contact points, the centre of mass of the first body serves as the place to measure
  // both velocities.
  b2Vec2 at = e.points > 0 ? wm.points[0] : contact->GetFixtureA()->GetBody()->GetWorldCenter();
  // Stored now because the solver may change the velocities before delivery.
  e.velocityA = V(contact->GetFixtureA()->GetBody()->GetLinearVelocityFromWorldPoint(at));
  e.velocityB = V(contact->GetFixtureB()->GetBody()->GetLinearVelocityFromWorldPoint(at));
  queue_.push_back(std::move(e));
}

void ContactEvents::EndContact(b2Contact* contact) {
  Collider2D* a = PhysicsWorld::ColliderOf(contact->GetFixtureA());
  Collider2D* b = PhysicsWorld::ColliderOf(contact->GetFixtureB());
  if (!a || !b) return;
  auto it = touching_.find(Key(a, b));
  // With two fixture pairs touching, the first end lowers the count to 1 and queues nothing; the
  // second reaches 0 and queues the exit.
  if (it == touching_.end() || --it->second > 0) return;
  touching_.erase(it);
  queue_.push_back(Event{Kind::CollisionExit, a, b, {}, {}, {}, 0, {}, {0, 0}});
}

void ContactEvents::QueueTrigger(Kind kind, Collider2D* a, Collider2D* b) {
  queue_.push_back(Event{kind, a, b, {}, {}, {}, 0, {}, {0, 0}});
}

void ContactEvents::Deliver() {
  // Handlers may cause more (a deactivation ends contacts): deliver those too.
  for (int round = 0; round < 8 && !queue_.empty(); ++round) {
    // Handlers append to queue_ while delivering_ is being walked, so the loop stays valid.
    // Whatever is left after eight rounds waits in queue_ for the next call.
    delivering_.swap(queue_);
    for (const Event& e : delivering_) DeliverOne(e);
    delivering_.clear();
  }
}

void ContactEvents::DeliverOne(const Event& e) {
  bool exit = e.kind == Kind::CollisionExit || e.kind == Kind::TriggerExit;
  for (bool sideA : {true, false}) {
    Collider2D* self = sideA ? e.a.get() : e.b.get();
    Collider2D* other = sideA ? e.b.get() : e.a.get();
    // An exit reaches the side still there; the other may have just left.
    if (!Usable(self) || !other || (!exit && !Usable(other))) continue;
    DeliverSide(e, sideA);
  }
}

void ContactEvents::DeliverSide(const Event& e, bool sideA) {
  Collider2D* self = sideA ? e.a.get() : e.b.get();
  Collider2D* other = sideA ? e.b.get() : e.a.get();
  Collision2D col;
  bool collision = e.kind == Kind::CollisionEnter || e.kind == Kind::CollisionExit;
  if (collision) {
    col.collider = other;
    col.otherCollider = self;
    col.rigidbody = other->attachedRigidbody();
    col.otherRigidbody = self->attachedRigidbody();
    // Other minus self: if A moves at (3, 0) and B rests, A is told (-3, 0) and B (3, 0).
    col.relativeVelocity = sideA ? e.velocityB - e.velocityA : e.velocityA - e.velocityB;
    col.contactCount = e.points;
    // The stored normal runs from a to b, so it is flipped for a, whose normal must point from b
    // towards a.
    for (int i = 0; i < e.points; ++i) col.contacts[i] = {e.point[i], sideA ? -e.normal : e.normal, e.separation[i]};
  }
  Entity* receivers[2] = {self->entityPtr(), nullptr};
  // The body's entity is added only if it differs from the collider's, so no component is called
  // twice.
  if (Rigidbody2D* rb = self->attachedRigidbody(); rb && rb->entityPtr() != receivers[0]) receivers[1] = rb->entityPtr();
  Ref<Collider2D> otherRef(other);
  for (Entity* target : receivers) {
    if (!target) continue;
    Ref<Entity> keep(target);
    // The size and the component are read anew on each pass because a handler may add or remove
    // components.
    for (size_t i = 0; i < target->components().size(); ++i) {
      // Stop at once when a handler destroyed or deactivated this side (or the other).
      if (!keep || !target->activeInHierarchy() || !otherRef) return;
      Component* c = target->components()[i].get();
      if (!c->IsAlive()) continue;
      switch (e.kind) {
        case Kind::CollisionEnter: c->OnCollisionEnter2D(col); break;
        case Kind::CollisionExit: c->OnCollisionExit2D(col); break;
        case Kind::TriggerEnter: c->OnTriggerEnter2D(*other); break;
        case Kind::TriggerStay: c->OnTriggerStay2D(*other); break;
        case Kind::TriggerExit: c->OnTriggerExit2D(*other); break;
      }
    }
  }
}

}  // namespace bq
