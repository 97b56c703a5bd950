/*
 * Gives a component the face of a Box2D body. Enabling it registers it with the PhysicsWorld of
 * the engine's PhysicsSystem, and the methods then act on body_ directly, converting between
 * degrees and Box2D's radians. While body_ is null, reads fall back to the entity's transform or
 * the kept velocities, and forces and moves are dropped. Teleports write entity, body and both
 * stored poses together, and InterpolatedPose draws from those poses.
 */
#include "platform/physics/rigidbody2d.h"

#include <box2d/box2d.h>

#include "platform/engine/engine.h"
#include "platform/engine/time.h"
#include "platform/physics/physics_convert.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/physics_world.h"

namespace bq {

void Rigidbody2D::Describe(TypeBuilder<Rigidbody2D>& t) {
  t.Field("bodyType", &Rigidbody2D::bodyType);
  t.Field("gravityScale", &Rigidbody2D::gravityScale);
  t.Field("mass", &Rigidbody2D::mass);
  t.Field("useAutoMass", &Rigidbody2D::useAutoMass);
  t.Field("linearDrag", &Rigidbody2D::linearDrag);
  t.Field("angularDrag", &Rigidbody2D::angularDrag);
  t.Field("freezeRotation", &Rigidbody2D::freezeRotation);
  t.Field("interpolation", &Rigidbody2D::interpolation);
  t.Field("collisionDetection", &Rigidbody2D::collisionDetection);
  t.Field("sleepMode", &Rigidbody2D::sleepMode);
  t.Field("simulated", &Rigidbody2D::simulated);
  t.Validate([](Rigidbody2D& rb, std::string& field, std::string& err) {
    // Written as !(mass > 0) so that NaN is refused along with zero and negatives. The comma
    // expression fills in both messages and then returns its last operand, false.
    if (!(rb.mass > 0)) return field = "mass", err = "must be positive", false;
    if (rb.linearDrag < 0) return field = "linearDrag", err = "must not be negative", false;
    if (rb.angularDrag < 0) return field = "angularDrag", err = "must not be negative", false;
    return true;
  });
}

Rigidbody2D::~Rigidbody2D() {
  if (world_) world_->Forget(this);
}

void Rigidbody2D::OnEnable() {
  // The world is looked up once and kept across disabling; without a PhysicsSystem it stays null
  // and the body is never registered.
  if (!world_)
    if (auto* system = entity().engine().GetSystem<PhysicsSystem>()) world_ = &system->world();
  if (world_) world_->AddBody(this);
}

void Rigidbody2D::OnDisable() {
  if (world_) world_->RemoveBody(this);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
  // The field is set first because ApplyBodySettings reads it. Mass comes last, since Box2D
  // recomputes a body's mass when its type changes.
  bodyType = type;
  if (!world_ || !body_) return;
  world_->ApplyBodySettings(this);
  world_->ApplyMass(this);
}

Vec2 Rigidbody2D::velocity() const {
  if (!body_) return keptVelocity_;
  b2Vec2 v = body_->GetLinearVelocity();
  return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vec2 v) {
  if (body_) body_->SetLinearVelocity(B2(v));
  else keptVelocity_ = v;
}

float Rigidbody2D::angularVelocity() const { return body_ ? body_->GetAngularVelocity() * kRad2Deg : keptAngular_; }

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  if (body_) body_->SetAngularVelocity(degreesPerSecond * kDeg2Rad);
  else keptAngular_ = degreesPerSecond;
}

Vec2 Rigidbody2D::position() const {
  if (!body_) return entity().position().xy();
  b2Vec2 p = body_->GetPosition();
  return {p.x, p.y};
}

float Rigidbody2D::rotation() const { return body_ ? body_->GetAngle() * kRad2Deg : entity().eulerAngles().z; }

void Rigidbody2D::SetPosition(Vec2 p) {
  Entity& e = entity();
  e.SetPosition({p.x, p.y, e.position().z});
  if (!body_) return;
  body_->SetTransform(B2(p), body_->GetAngle());
  // SetTransform does not wake a sleeping body, which would otherwise hang where it was put.
  if (body_->GetType() != b2_staticBody) body_->SetAwake(true);
  // Both poses get the target, so drawing does not sweep across the jump: from x = 0 to 10, a
  // blend at 0.5 would show 5.
  current_.position = previous_.position = p;
  // Read after the entity was written, so that the stamp already covers this change.
  seenStamp_ = e.TransformStamp();
}

void Rigidbody2D::SetRotation(float degrees) {
  Entity& e = entity();
  Vec3 eu = e.eulerAngles();
  e.SetRotation(Quat::Euler(eu.x, eu.y, degrees));
  if (!body_) return;
  body_->SetTransform(body_->GetPosition(), degrees * kDeg2Rad);
  if (body_->GetType() != b2_staticBody) body_->SetAwake(true);
  current_.rotation = previous_.rotation = degrees;
  seenStamp_ = e.TransformStamp();
}

void Rigidbody2D::MovePosition(Vec2 target) {
  if (!body_) return;
  // Only recorded here for the step to use; a second call before then replaces the target.
  moveTarget_ = target;
  hasMove_ = true;
}

void Rigidbody2D::MoveRotation(float degrees) {
  if (!body_) return;
  moveRotation_ = degrees;
  hasMoveRotation_ = true;
}

void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
  if (!body_) return;
  // A force acts over the step, an impulse at once: on 2 kg, 10 adds 0.1 to the speed in a 0.02 s
  // step as a force, but 5 as an impulse. Box2D ignores both on bodies that are not dynamic.
  if (mode == ForceMode2D::Force) body_->ApplyForceToCenter(B2(force), true);
  else body_->ApplyLinearImpulseToCenter(B2(force), true);
}

void Rigidbody2D::AddForceAtPosition(Vec2 force, Vec2 point, ForceMode2D mode) {
  if (!body_) return;
  if (mode == ForceMode2D::Force) body_->ApplyForce(B2(force), B2(point), true);
  else body_->ApplyLinearImpulse(B2(force), B2(point), true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
  if (!body_) return;
  if (mode == ForceMode2D::Force) body_->ApplyTorque(torque, true);
  else body_->ApplyAngularImpulse(torque, true);
}

void Rigidbody2D::WakeUp() {
  if (body_) body_->SetAwake(true);
}

void Rigidbody2D::Sleep() {
  // Box2D also zeroes the velocities and pending forces of a body put to sleep.
  if (body_) body_->SetAwake(false);
}

bool Rigidbody2D::IsSleeping() const { return body_ && !body_->IsAwake(); }

Pose2D Rigidbody2D::InterpolatedPose(float alpha) const {
  if (!body_) return {position(), rotation()};
  switch (interpolation) {
    case RigidbodyInterpolation2D::None: return current_;
    case RigidbodyInterpolation2D::Interpolate:
      // Angles blend as plain numbers without wrapping: 350 to 370 gives 360 halfway.
      return {previous_.position + (current_.position - previous_.position) * alpha,
              previous_.rotation + (current_.rotation - previous_.rotation) * alpha};
    case RigidbodyInterpolation2D::Extrapolate: {
      // With a 0.02 s step and alpha 0.25, back is 0.015 s, so a body moving at 10 is drawn 0.15
      // behind its last pose.
      float back = (1 - alpha) * Time::fixedDeltaTime();
      return {current_.position - velocity() * back, current_.rotation - angularVelocity() * back};
    }
  }
  return current_;
}

}  // namespace bq
