/*
 * Keeps a Box2D world and the engine's entities matched in both directions. Adding a collider only
 * lists it as pending; Flush turns pending colliders, changed fields and moved transforms into
 * bodies and fixtures, then settles masses. Step flushes, applies effectors, runs the solver,
 * writes poses back to the transforms and looks for trigger overlaps last. Transform stamps tell
 * the world's own writes from moves made elsewhere, so they are recorded after the write-back.
 * Contact and trigger events share one queue, which Step leaves for a separate Deliver call.
 */
#include "platform/physics/physics_world.h"

#include <algorithm>
#include <cstring>

#include "platform/engine/draw_poses.h"
#include "platform/engine/entity.h"
#include "platform/engine/log.h"
#include "platform/physics/area_effector2d.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics_convert.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/physics/shape_builder.h"

namespace bq {

namespace {

// out = a * b for 2x3 affine maps (see shape_builder.h for the layout).
void Compose(const float a[6], const float b[6], float out[6]) {
  // Built in a local array because out may also be an input, as in RelativeMap's Compose(l, m, m).
  float r[6] = {a[0] * b[0] + a[2] * b[1], a[1] * b[0] + a[3] * b[1], a[0] * b[2] + a[2] * b[3],
                a[1] * b[2] + a[3] * b[3], a[0] * b[4] + a[2] * b[5] + a[4], a[1] * b[4] + a[3] * b[5] + a[5]};
  std::memcpy(out, r, sizeof r);
}

// Scale, then rotation, then translation, stored column by column: a 90 degree turn with scale (2,
// 1) gives {0, 2, -1, 0}, followed by the position.
void LocalMap(const Entity& e, float out[6]) {
  float a = e.localEulerAngles().z * kDeg2Rad, c = std::cos(a), s = std::sin(a);
  Vec3 sc = e.localScale(), p = e.localPosition();
  float m[6] = {c * sc.x, s * sc.x, -s * sc.y, c * sc.y, p.x, p.y};
  std::memcpy(out, m, sizeof m);
}

// The map from the collider's local units to its body's frame: the chain of
// local transforms below the body, under the body's own scale.
void RelativeMap(const Collider2D& c, const Rigidbody2D* rb, float out[6]) {
  float m[6] = {1, 0, 0, 1, 0, 0};
  const Entity* top = rb ? rb->entityPtr() : c.entityPtr();
  // Stops short of the top entity, whose position and rotation the Box2D body carries itself; only
  // its scale is applied below. A child at (1, 0) under a body scaled by 2 lands at (2, 0). A
  // static collider is its own top, so the loop does not run.
  for (const Entity* e = c.entityPtr(); e != top; e = e->parent()) {
    float l[6];
    LocalMap(*e, l);
    Compose(l, m, m);
  }
  Vec3 s = top->lossyScale();
  float scale[6] = {s.x, 0, 0, s.y, 0, 0};
  Compose(scale, m, out);
}

uint64_t Mix(uint64_t h, const void* data, size_t n) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
  return h;
}

// Covers the values Rebuild puts into fixtures, plus the layer that contact filtering reads.
// UpdateCollider compares it to notice fields written directly, so a new field that affects
// fixtures has to be mixed in here. Points are hashed by content, so an edit in place shows too.
uint64_t ParamHash(const Collider2D& c) {
  ColliderGeometry g = c.Geometry();
  uint64_t h = 1469598103934665603ull;
  float f[8] = {c.offset.x, c.offset.y, c.density, c.friction, c.bounciness, g.size.x, g.size.y, g.radius};
  int ints[3] = {static_cast<int>(g.kind), c.isTrigger ? 1 : 0, c.entity().layer};
  h = Mix(h, f, sizeof f);
  h = Mix(h, ints, sizeof ints);
  if (g.points && !g.points->empty()) h = Mix(h, g.points->data(), g.points->size() * sizeof(Vec2));
  return h;
}

// Searches from the collider's own entity upwards, passing over bodies that are dead or out of the
// simulation; the collider then attaches to the next one above or becomes static.
Rigidbody2D* FindBody(const Collider2D& c) {
  for (Entity* e = c.entityPtr(); e; e = e->parent())
    for (auto& comp : e->components())
      if (auto* rb = dynamic_cast<Rigidbody2D*>(comp.get()))
        if (rb->IsAlive() && rb->IsInSimulation()) return rb;
  return nullptr;
}

}  // namespace

PhysicsWorld::PhysicsWorld() : world_(std::make_unique<b2World>(b2Vec2(0, -9.81f))) {
  world_->SetContactFilter(this);
  world_->SetContactListener(&events_);
  std::fill(std::begin(collides_), std::end(collides_), 0xFFFFFFFFu);
}

// Components are gone by now (the engine removes them first); the world
// frees every body and fixture it still holds.
PhysicsWorld::~PhysicsWorld() { world_->SetContactListener(nullptr); }

// --------------------------------------------------------------- colliders

void PhysicsWorld::AddCollider(Collider2D* c) {
  if (c->registered_) return;
  c->registered_ = true;
  // Zero means no number given yet; a collider enabled again keeps its first one.
  if (c->order_ == 0) c->order_ = nextOrder_++;
  colliders_.push_back(c);
  c->pending_ = hasPending_ = true;
  c->refused_ = false;
}

void PhysicsWorld::RemoveCollider(Collider2D* c) {
  if (!c->registered_) return;
  c->registered_ = false;
  c->pending_ = false;
  std::erase(colliders_, c);
  triggers_.Remove(c, events_);
  DestroyFixtures(c);
}

// Unlike RemoveCollider, gives the tracker no event queue and clears the fixtures' user pointers
// first, so the contact-end callbacks Box2D raises while destroying them carry no pointer to this
// collider.
void PhysicsWorld::Forget(Collider2D* c) {
  std::erase(colliders_, c);
  triggers_.Forget(c);
  for (b2Fixture* f : c->fixtures_) f->GetUserData().pointer = 0;
  DestroyFixtures(c);
  c->registered_ = false;
}

void PhysicsWorld::DestroyFixtures(Collider2D* c) {
  if (Rigidbody2D* rb = c->body_) {
    if (rb->body_)
      for (b2Fixture* f : c->fixtures_) rb->body_->DestroyFixture(f);
    std::erase(rb->attached_, c);
    rb->massDirty_ = true;
  }
  // Destroying a body frees its fixtures with it, so a static collider's are not destroyed one by
  // one.
  if (c->staticBody_) world_->DestroyBody(c->staticBody_);
  c->staticBody_ = nullptr;
  c->body_ = nullptr;
  c->fixtures_.clear();
}

void PhysicsWorld::UpdateCollider(Collider2D* c, bool transforms) {
  uint64_t stamp = c->entity().TransformStamp();
  bool stampChanged = transforms && stamp != c->seenStamp_;
  // Without transforms, only pending colliders go on. With them, even an unmoved collider is
  // hashed, because its fields can change without a new stamp.
  if (!c->pending_ && !stampChanged && !transforms) return;
  uint64_t hash = ParamHash(*c);
  if (!c->pending_ && !stampChanged && hash == c->paramHash_) return;
  Rigidbody2D* target = FindBody(*c);
  float rel[6];
  RelativeMap(*c, target, rel);
  c->seenStamp_ = stamp;
  bool sameShape = hash == c->paramHash_ && std::memcmp(rel, c->relative_, sizeof rel) == 0;
  // Same shape in the same body's frame: fixtures on a rigidbody travel with it, so nothing is
  // rebuilt.
  if (!c->pending_ && sameShape && target == c->body_) {
    if (c->staticBody_) {  // a static collider moved: move its body
      b2Vec2 p;
      float angle;
      EntityPose(c->entity(), p, angle);
      c->staticBody_->SetTransform(p, angle);
    }
    return;
  }
  c->pending_ = false;
  // Keeps a refused shape from being built, and its error logged, again until it changes.
  if (c->refused_ && sameShape) return;  // still the same bad shape
  c->paramHash_ = hash;
  std::memcpy(c->relative_, rel, sizeof rel);
  Rebuild(c, target, rel);
}

void PhysicsWorld::Rebuild(Collider2D* c, Rigidbody2D* target, const float rel[6]) {
  DestroyFixtures(c);
  b2Body* body = nullptr;
  if (target) {
    body = target->body_;
    target->attached_.push_back(c);
    target->massDirty_ = true;
    c->body_ = target;
  } else {
    b2BodyDef def;
    EntityPose(c->entity(), def.position, def.angle);
    c->staticBody_ = body = world_->CreateBody(&def);
  }
  b2FixtureDef fd;
  fd.density = c->density;
  fd.friction = c->friction;
  fd.restitution = c->bounciness;
  fd.isSensor = c->isTrigger;
  fd.userData.pointer = reinterpret_cast<uintptr_t>(c);
  std::string err;
  // Each shape handed to the callback becomes one fixture. CreateFixture copies the shape, so it
  // need only live for that call.
  bool ok = shapes::Build(c->Geometry(), c->offset, rel, [&](const b2Shape& s) {
    fd.shape = &s;
    c->fixtures_.push_back(body->CreateFixture(&fd));
  }, err);
  c->refused_ = !ok;
  if (!ok) Log::Error("PHYSICS: entity '" + c->entity().name + "': " + c->TypeName() + ": " + err + "; the collider is left out");
}

// ---------------------------------------------------------------- stepping

void PhysicsWorld::Flush(bool transforms) {
  if (!transforms && !hasPending_) return;
  if (transforms) {
    for (size_t i = 0; i < bodies_.size();)  // destroyed this frame: out before they move again
      if (!bodies_[i]->IsAlive()) RemoveBody(bodies_[i]); else ++i;
    for (size_t i = 0; i < colliders_.size();)
      if (!colliders_[i]->IsAlive()) RemoveCollider(colliders_[i]); else ++i;
    for (Rigidbody2D* rb : bodies_) {
      ApplyBodySettings(rb);
      if (rb->entity().TransformStamp() != rb->seenStamp_) SyncBodyFromTransform(rb);
    }
  }
  hasPending_ = false;
  for (size_t i = 0; i < colliders_.size(); ++i) UpdateCollider(colliders_[i], transforms);
  // Masses come last, so several colliders rebuilt on one body cost a single mass update.
  for (Rigidbody2D* rb : bodies_)
    if (rb->massDirty_) ApplyMass(rb);
}

void PhysicsWorld::Step(float dt) {
  Flush(true);
  ApplyEffectors();
  for (Rigidbody2D* rb : bodies_) {
    b2Body* b = rb->body_;
    rb->previous_ = rb->current_;
    if (!(rb->hasMove_ || rb->hasMoveRotation_) || b->GetType() == b2_staticBody) continue;
    rb->keptVelocity_ = rb->velocity();
    rb->keptAngular_ = rb->angularVelocity();
    // The move becomes a velocity that covers the distance in one step: from x = 1 to 1.5 with dt
    // = 0.02 that is 25 units per second. The body's own velocity is put back after the solver has
    // run.
    if (rb->hasMove_) b->SetLinearVelocity(B2((rb->moveTarget_ - rb->current_.position) / dt));
    if (rb->hasMoveRotation_) b->SetAngularVelocity((rb->moveRotation_ - rb->current_.rotation) * kDeg2Rad / dt);
    b->SetAwake(true);
  }
  world_->Step(dt, 8, 3);
  for (Rigidbody2D* rb : bodies_) {
    if (rb->hasMove_ || rb->hasMoveRotation_) {
      if (rb->body_->GetType() != b2_staticBody) {
        if (rb->hasMove_) rb->body_->SetLinearVelocity(B2(rb->keptVelocity_));
        if (rb->hasMoveRotation_) rb->body_->SetAngularVelocity(rb->keptAngular_ * kDeg2Rad);
      }
      rb->hasMove_ = rb->hasMoveRotation_ = false;
    }
    WriteBack(rb);
  }
  // A separate pass after all write-backs, so that the next Flush does not take this step's own
  // writes for outside moves and sync them back.
  for (Rigidbody2D* rb : bodies_) rb->seenStamp_ = rb->entity().TransformStamp();
  for (Collider2D* c : colliders_) c->seenStamp_ = c->entity().TransformStamp();
  triggers_.Update(*this, events_);
}

void PhysicsWorld::AddEffector(AreaEffector2D* e) {
  if (std::find(effectors_.begin(), effectors_.end(), e) == effectors_.end()) effectors_.push_back(e);
}
void PhysicsWorld::RemoveEffector(AreaEffector2D* e) { std::erase(effectors_, e); }

void PhysicsWorld::ApplyEffectors() {
  for (AreaEffector2D* fx : effectors_) {
    if (!fx->IsAlive()) continue;
    Entity* home = fx->entityPtr();
    scratchBodies_.clear();
    // These pairs were found at the end of the previous step, so a body that enters the area is
    // first pushed one step later.
    for (const TriggerTracker::Pair& p : triggers_.pairs()) {
      Collider2D* other = p.a->isTrigger && p.a->entityPtr() == home ? p.b
                          : p.b->isTrigger && p.b->entityPtr() == home ? p.a : nullptr;
      if (!other || other->isTrigger || !other->IsAlive() || !((fx->colliderMask >> (other->entity().layer & 31)) & 1u))
        continue;
      Rigidbody2D* rb = other->attachedRigidbody();
      if (!rb || !rb->body_ || rb->body_->GetType() != b2_dynamicBody || !rb->body_->IsEnabled()) continue;
      // A body with several colliders inside is pushed once per effector.
      if (std::find(scratchBodies_.begin(), scratchBodies_.end(), rb) != scratchBodies_.end()) continue;
      scratchBodies_.push_back(rb);
      b2Body* b = rb->body_;
      float angle = fx->forceAngle + (fx->useGlobalAngle ? 0.f : home->eulerAngles().z);
      // A xorshift generator: its state must never be zero, or it would stay zero. It advances
      // once per body pushed, even without variation. The spread lies in -1 to 1, so magnitude 10
      // with variation 2 and spread -0.5 gives 9.
      random_ ^= random_ << 13, random_ ^= random_ >> 17, random_ ^= random_ << 5;
      float spread = static_cast<float>(random_) / 4294967295.f * 2.f - 1.f;
      float magnitude = fx->forceMagnitude + fx->forceVariation * spread;
      b2Vec2 force(std::cos(angle * kDeg2Rad) * magnitude, std::sin(angle * kDeg2Rad) * magnitude);
      // Scaled by mass so that heavy and light bodies slow alike: mass 2, drag 3 and speed 4 give
      // a force of 24 against the motion, a deceleration of 12.
      force -= (fx->drag * b->GetMass()) * b->GetLinearVelocity();
      b->ApplyForceToCenter(force, true);
      if (fx->angularDrag > 0) b->ApplyTorque(-fx->angularDrag * b->GetInertia() * b->GetAngularVelocity(), true);
    }
  }
}

// ---------------------------------------------------------------- settings

bool PhysicsWorld::ShouldCollide(b2Fixture* a, b2Fixture* b) {
  if (a->IsSensor() || b->IsSensor()) return false;  // trigger overlaps are found by TriggerTracker
  Collider2D* ca = ColliderOf(a);
  Collider2D* cb = ColliderOf(b);
  return ca && cb && LayersCollide(ca->entity().layer, cb->entity().layer);
}

void PhysicsWorld::SetGravity(Vec2 g) {
  world_->SetGravity(B2(g));
  // Sleeping bodies are not integrated, so without waking they would ignore the new gravity.
  for (Rigidbody2D* rb : bodies_)
    if (rb->body_ && rb->body_->GetType() == b2_dynamicBody) rb->body_->SetAwake(true);
}

Vec2 PhysicsWorld::gravity() const {
  b2Vec2 g = world_->GetGravity();
  return {g.x, g.y};
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || a > 31 || b < 0 || b > 31) return;
  // Both rows change together, which keeps the matrix symmetric: ignoring 3 and 5 clears bit 5 of
  // row 3 and bit 3 of row 5.
  if (ignore) {
    collides_[a] &= ~(1u << b);
    collides_[b] &= ~(1u << a);
  } else {
    collides_[a] |= 1u << b;
    collides_[b] |= 1u << a;
  }
  // Box2D asks ShouldCollide again only for refiltered fixtures; contacts that already exist would
  // otherwise keep the old answer.
  for (Collider2D* c : colliders_)
    for (b2Fixture* f : c->fixtures_) f->Refilter();
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
  if (a < 0 || a > 31 || b < 0 || b > 31) return false;
  return !LayersCollide(a, b);
}

void PhysicsWorld::PlaceDrawPoses(DrawPoses& poses, float alpha) const {
  for (const Rigidbody2D* rb : bodies_) {
    if (!rb->body_ || rb->body_->GetType() == b2_staticBody || rb->interpolation == RigidbodyInterpolation2D::None)
      continue;
    const Entity& e = rb->entity();
    // Something moved the entity after the step, so it is drawn where it was put.
    if (e.TransformStamp() != rb->seenStamp_) continue;
    const Pose2D drawn = rb->InterpolatedPose(alpha), stepped = rb->current_;
    if (drawn.position == stepped.position && drawn.rotation == stepped.rotation) continue;
    // Turn about the stepped position, then move it onto the drawn one.
    Mat4 correction = Mat4::TRS({drawn.position.x, drawn.position.y, 0}, Quat::Euler(0, 0, drawn.rotation - stepped.rotation),
                                {1, 1, 1}) *
                      Mat4::TRS({-stepped.position.x, -stepped.position.y, 0}, Quat::Identity(), {1, 1, 1});
    poses.Set(&e, correction);
  }
}

// Mixes the exact bits in list order, so the smallest drift, or the same bodies in another order,
// changes the result.
uint64_t PhysicsWorld::StateHash() const {
  uint64_t h = 1469598103934665603ull;
  for (const Rigidbody2D* rb : bodies_) {
    if (!rb->body_) continue;
    const b2Body* b = rb->body_;
    float f[6] = {b->GetPosition().x, b->GetPosition().y, b->GetAngle(), b->GetLinearVelocity().x,
                  b->GetLinearVelocity().y, b->GetAngularVelocity()};
    h = Mix(h, f, sizeof f);
  }
  return h;
}

}  // namespace bq
