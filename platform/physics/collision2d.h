#pragma once
// What contact notifications and ray casts report.
#include "platform/engine/math.h"

namespace bq {

class Entity;
class Collider2D;
class Rigidbody2D;

struct ContactPoint2D {
  Vec2 point;
  /// Points from the other collider towards the receiving one.
  Vec2 normal;
  /// Negative when the shapes overlap.
  float separation = 0;
};

/// Handed to OnCollisionEnter2D / OnCollisionExit2D of each side.
struct Collision2D {
  Collider2D* collider = nullptr;       ///< the other collider
  Collider2D* otherCollider = nullptr;  ///< the receiver's own collider
  Rigidbody2D* rigidbody = nullptr;     ///< the other collider's body (nullptr when static)
  Rigidbody2D* otherRigidbody = nullptr;
  /// Velocity of the other side relative to the receiver's, at the first contact.
  Vec2 relativeVelocity;
  int contactCount = 0;  ///< 0 on exit
  ContactPoint2D contacts[2];
  /// The other entity: its body's entity, or the collider's own when static.
  Entity& entity() const;
};

struct RaycastHit2D {
  Vec2 point;
  Vec2 normal;
  float distance = 0;
  /// Distance as a fraction of the cast's length.
  float fraction = 0;
  Collider2D* collider = nullptr;
  Rigidbody2D* rigidbody = nullptr;
  /// The hit collider's body's entity, or the collider's own when static;
  /// nullptr when nothing was hit.
  Entity* entity() const;
  explicit operator bool() const { return collider != nullptr; }
};

}  // namespace bq
