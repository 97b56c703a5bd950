#pragma once
// A 2D body: what moves an entity under physics. Colliders on the same
// entity and on its children (down to the next body) are its shapes.
//
// Author-set fields are plain members; a change takes effect at the next
// physics step (SetBodyType applies at once). Position, rotation and
// velocities are read and written through the methods, which act on the
// simulation directly. Angles are in degrees.
#include <cstdint>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/type_info.h"

class b2Body;

namespace bq {

class Collider2D;
class PhysicsWorld;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class RigidbodyInterpolation2D { None, Interpolate, Extrapolate };
enum class CollisionDetectionMode2D { Discrete, Continuous };
enum class RigidbodySleepMode2D { NeverSleep, StartAwake, StartAsleep };
enum class ForceMode2D { Force, Impulse };

/// A position and an angle in degrees.
struct Pose2D {
  Vec2 position;
  float rotation = 0;
};

class Rigidbody2D : public Component {
 public:
  static void Describe(TypeBuilder<Rigidbody2D>& t);
  ~Rigidbody2D() override;

  RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
  float gravityScale = 1;
  /// Mass in kg; with useAutoMass the colliders' densities decide instead.
  float mass = 1;
  bool useAutoMass = false;
  float linearDrag = 0;
  float angularDrag = 0.05f;
  bool freezeRotation = false;
  /// How drawing places the body between physics steps (see InterpolatedPose):
  /// by default part of the way from one stepped pose to the next, so that
  /// displays faster than the 50 steps a second see smooth motion.
  RigidbodyInterpolation2D interpolation = RigidbodyInterpolation2D::Interpolate;
  /// Continuous: also against other moving bodies (static ones always are).
  CollisionDetectionMode2D collisionDetection = CollisionDetectionMode2D::Discrete;
  RigidbodySleepMode2D sleepMode = RigidbodySleepMode2D::StartAwake;
  /// false: the body and its colliders take no part in the simulation.
  bool simulated = true;

  void OnEnable() override;
  void OnDisable() override;

  void SetBodyType(RigidbodyType2D type);
  bool isKinematic() const { return bodyType == RigidbodyType2D::Kinematic; }

  Vec2 velocity() const;
  void SetVelocity(Vec2 v);
  /// Degrees per second, counter-clockwise.
  float angularVelocity() const;
  void SetAngularVelocity(float degreesPerSecond);
  Vec2 position() const;
  /// Moves the body and its entity at once (a teleport).
  void SetPosition(Vec2 p);
  float rotation() const;
  void SetRotation(float degrees);
  /// Moves the body to `target` during the next step, with the velocity that
  /// takes it there, so it pushes what it meets; its velocity is restored after.
  void MovePosition(Vec2 target);
  void MoveRotation(float degrees);
  void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
  void AddForceAtPosition(Vec2 force, Vec2 point, ForceMode2D mode = ForceMode2D::Force);
  void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
  void WakeUp();
  void Sleep();
  bool IsSleeping() const;
  bool IsInSimulation() const { return body_ != nullptr; }

  /// The pose to draw at `alpha` (0..1, PhysicsSystem::StepFraction) of the
  /// way from the step before the last to the last one. None: the last
  /// stepped pose. Interpolate: the blend of the two. Extrapolate: the last
  /// pose carried back along its velocity to the same moment, so a body whose
  /// motion just changed (a bounce) is drawn from where it is now headed.
  /// The transform keeps the last stepped pose.
  Pose2D InterpolatedPose(float alpha) const;

 private:
  friend class PhysicsWorld;
  struct Applied {
    RigidbodyType2D type;
    float gravityScale, linearDrag, angularDrag, mass;
    bool useAutoMass, freezeRotation, bullet, sleepingAllowed, simulated;
  };
  PhysicsWorld* world_ = nullptr;
  b2Body* body_ = nullptr;
  std::vector<Collider2D*> attached_;
  Applied applied_{};
  bool massDirty_ = true;
  bool registered_ = false;
  bool hasMove_ = false, hasMoveRotation_ = false;
  Vec2 moveTarget_;
  float moveRotation_ = 0;
  Vec2 keptVelocity_;  // carried across deactivation
  float keptAngular_ = 0;
  Pose2D previous_, current_;
  uint64_t seenStamp_ = 0;
};

}  // namespace bq

BQ_ENUM_NAMES(bq::RigidbodyType2D, {{"Dynamic", bq::RigidbodyType2D::Dynamic},
                                    {"Kinematic", bq::RigidbodyType2D::Kinematic},
                                    {"Static", bq::RigidbodyType2D::Static}});
BQ_ENUM_NAMES(bq::RigidbodyInterpolation2D, {{"None", bq::RigidbodyInterpolation2D::None},
                                             {"Interpolate", bq::RigidbodyInterpolation2D::Interpolate},
                                             {"Extrapolate", bq::RigidbodyInterpolation2D::Extrapolate}});
BQ_ENUM_NAMES(bq::CollisionDetectionMode2D, {{"Discrete", bq::CollisionDetectionMode2D::Discrete},
                                             {"Continuous", bq::CollisionDetectionMode2D::Continuous}});
BQ_ENUM_NAMES(bq::RigidbodySleepMode2D, {{"NeverSleep", bq::RigidbodySleepMode2D::NeverSleep},
                                         {"StartAwake", bq::RigidbodySleepMode2D::StartAwake},
                                         {"StartAsleep", bq::RigidbodySleepMode2D::StartAsleep}});
