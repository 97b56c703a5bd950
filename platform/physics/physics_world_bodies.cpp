// The bodies' side of PhysicsWorld: creating and removing Box2D bodies,
// pushing Rigidbody2D settings and masses, and syncing with transforms.
#include <algorithm>

#include "platform/engine/entity.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics_convert.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody2d.h"

namespace bq {

// The Box2D body is created at once, while the colliders below are merely marked and change owner
// at the next Flush. A second call does nothing.
void PhysicsWorld::AddBody(Rigidbody2D* rb) {
  if (rb->registered_) return;
  rb->registered_ = true;
  bodies_.push_back(rb);
  CreateBody(rb);
  // Colliders below may have belonged to a body further up, or been static.
  for (Collider2D* c : rb->entity().GetComponentsInChildren<Collider2D>())
    if (c->registered_) c->pending_ = hasPending_ = true;
}

void PhysicsWorld::CreateBody(Rigidbody2D* rb) {
  b2BodyDef def;
  EntityPose(rb->entity(), def.position, def.angle);
  def.type = B2Type(rb->bodyType);
  // Velocities saved by RemoveBody are used again, so a body that is disabled and enabled resumes
  // its motion.
  def.linearVelocity = B2(rb->keptVelocity_);
  def.angularVelocity = rb->keptAngular_ * kDeg2Rad;
  def.linearDamping = rb->linearDrag;
  def.angularDamping = rb->angularDrag;
  def.gravityScale = rb->gravityScale;
  def.fixedRotation = rb->freezeRotation;
  def.bullet = rb->collisionDetection == CollisionDetectionMode2D::Continuous;
  def.allowSleep = rb->sleepMode != RigidbodySleepMode2D::NeverSleep;
  def.awake = rb->sleepMode != RigidbodySleepMode2D::StartAsleep;
  def.enabled = rb->simulated;
  def.userData.pointer = reinterpret_cast<uintptr_t>(rb);
  rb->body_ = world_->CreateBody(&def);
  // Records what the Box2D body now holds; ApplyBodySettings pushes only fields that differ from
  // this record.
  rb->applied_ = {rb->bodyType, rb->gravityScale, rb->linearDrag, rb->angularDrag, rb->mass, rb->useAutoMass,
                  rb->freezeRotation, def.bullet, def.allowSleep, rb->simulated};
  rb->massDirty_ = true;
  // Equal previous and current poses leave no movement to interpolate before the first step.
  rb->current_ = rb->previous_ = {{def.position.x, def.position.y}, def.angle * kRad2Deg};
  rb->seenStamp_ = rb->entity().TransformStamp();
}

void PhysicsWorld::RemoveBody(Rigidbody2D* rb) {
  if (!rb->registered_) return;
  rb->registered_ = false;
  std::erase(bodies_, rb);
  if (rb->body_) {
    // Has to happen while the Box2D body still exists, since CreateBody may need these values
    // later.
    rb->keptVelocity_ = rb->velocity();
    rb->keptAngular_ = rb->angularVelocity();
    for (Collider2D* c : rb->attached_) {
      // DestroyBody below frees the fixtures, so the colliders just drop their pointers to them.
      c->fixtures_.clear();
      c->body_ = nullptr;
      if (c->registered_) c->pending_ = hasPending_ = true;  // falls to the next body up, or static
    }
    world_->DestroyBody(rb->body_);
    rb->body_ = nullptr;
  }
  rb->attached_.clear();
  rb->hasMove_ = rb->hasMoveRotation_ = false;
}

// Unlike RemoveBody, this saves no velocity and queues no collider for rebuilding. User data is
// cleared first so that callbacks during the destruction find no collider.
void PhysicsWorld::Forget(Rigidbody2D* rb) {
  std::erase(bodies_, rb);
  for (Collider2D* c : rb->attached_) {
    for (b2Fixture* f : c->fixtures_) f->GetUserData().pointer = 0;
    c->fixtures_.clear();
    c->body_ = nullptr;
  }
  if (rb->body_) world_->DestroyBody(rb->body_);
  rb->body_ = nullptr;
  rb->attached_.clear();
  rb->registered_ = false;
}

void PhysicsWorld::ApplyBodySettings(Rigidbody2D* rb) {
  if (!rb->body_) return;
  b2Body* b = rb->body_;
  auto& a = rb->applied_;
  if (a.type != rb->bodyType) {
    b->SetType(B2Type(rb->bodyType));
    a.type = rb->bodyType;
    // Mass applies to dynamic bodies only, so a body that has just become dynamic needs it
    // computed.
    rb->massDirty_ = true;
  }
  if (a.gravityScale != rb->gravityScale) b->SetGravityScale(a.gravityScale = rb->gravityScale);
  if (a.linearDrag != rb->linearDrag) b->SetLinearDamping(a.linearDrag = rb->linearDrag);
  if (a.angularDrag != rb->angularDrag) b->SetAngularDamping(a.angularDrag = rb->angularDrag);
  if (a.freezeRotation != rb->freezeRotation) b->SetFixedRotation(a.freezeRotation = rb->freezeRotation);
  bool bullet = rb->collisionDetection == CollisionDetectionMode2D::Continuous;
  if (a.bullet != bullet) b->SetBullet(a.bullet = bullet);
  bool sleepy = rb->sleepMode != RigidbodySleepMode2D::NeverSleep;
  if (a.sleepingAllowed != sleepy) b->SetSleepingAllowed(a.sleepingAllowed = sleepy);
  if (a.simulated != rb->simulated) b->SetEnabled(a.simulated = rb->simulated);
  // The mass is only marked here, because colliders updated later in the same Flush can still
  // change the fixtures.
  if (a.mass != rb->mass || a.useAutoMass != rb->useAutoMass) {
    a.mass = rb->mass;
    a.useAutoMass = rb->useAutoMass;
    rb->massDirty_ = true;
  }
}

// Box2D gives a body the mass of its fixtures' densities; a body with a set
// mass keeps that distribution scaled to its mass.
void PhysicsWorld::ApplyMass(Rigidbody2D* rb) {
  rb->massDirty_ = false;
  b2Body* b = rb->body_;
  if (!b || b->GetType() != b2_dynamicBody) return;
  b->ResetMassData();
  if (rb->useAutoMass) return;
  b2MassData md;
  b->GetMassData(&md);
  // A mass of zero or less counts as 1.
  float mass = rb->mass > 0 ? rb->mass : 1.f;
  if (md.mass > 0 && b->GetFixtureList()) {
    // If the densities add up to 2 and the set mass is 6, k is 3: the inertia triples and the
    // center of mass stays where it was.
    float k = mass / md.mass;
    md.I *= k;
  } else {
    // With no fixtures or no density there is nothing to scale, so the body becomes a point mass
    // at its origin, without rotational inertia.
    md.center.SetZero();
    md.I = 0;
  }
  md.mass = mass;
  b->SetMassData(&md);
}

// Treats an outside move as a teleport: both poses are set to the new place, so interpolation does
// not sweep across the gap. The velocity is left alone.
void PhysicsWorld::SyncBodyFromTransform(Rigidbody2D* rb) {
  b2Vec2 p;
  float angle;
  EntityPose(rb->entity(), p, angle);
  rb->body_->SetTransform(p, angle);
  // SetTransform doesn't wake a body, and a sleeping one would hang at its new place even with
  // nothing beneath it.
  if (rb->body_->GetType() != b2_staticBody) rb->body_->SetAwake(true);
  rb->current_ = rb->previous_ = {{p.x, p.y}, angle * kRad2Deg};
  rb->seenStamp_ = rb->entity().TransformStamp();
}

void PhysicsWorld::WriteBack(Rigidbody2D* rb) {
  b2Body* b = rb->body_;
  const b2Vec2& p = b->GetPosition();
  Pose2D now{{p.x, p.y}, b->GetAngle() * kRad2Deg};
  bool moved = now.position != rb->current_.position, turned = now.rotation != rb->current_.rotation;
  rb->current_ = now;
  // Static bodies follow their transforms and are not written back. Skipping unmoved bodies, such
  // as sleeping ones, leaves their entities untouched.
  if (b->GetType() == b2_staticBody || (!moved && !turned)) return;
  Entity& e = rb->entity();
  // Physics knows no z, so the entity keeps its own depth.
  if (moved) e.SetPosition({now.position.x, now.position.y, e.position().z});
  if (turned) {
    Quat q = e.rotation();
    if (std::fabs(q.x) + std::fabs(q.y) < 1e-6f) {
      e.SetRotation(Quat::Euler(0, 0, now.rotation));
    } else {
      // An entity tilted about x or y keeps that tilt; only its z angle comes from the body.
      Vec3 eu = e.eulerAngles();
      e.SetRotation(Quat::Euler(eu.x, eu.y, now.rotation));
    }
  }
}

}  // namespace bq
