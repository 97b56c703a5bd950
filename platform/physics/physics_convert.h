#pragma once
// Internal: conversions between the engine's types and Box2D's.
#include <box2d/box2d.h>

#include "platform/engine/entity.h"
#include "platform/physics/rigidbody2d.h"

namespace bq {

inline b2Vec2 B2(Vec2 v) { return {v.x, v.y}; }

/// World position and z angle (radians) of an entity.
inline void EntityPose(const Entity& e, b2Vec2& p, float& angle) {
  Vec3 w = e.position();
  p = {w.x, w.y};
  angle = e.eulerAngles().z * kDeg2Rad;
}

inline b2BodyType B2Type(RigidbodyType2D t) {
  return t == RigidbodyType2D::Dynamic ? b2_dynamicBody : t == RigidbodyType2D::Kinematic ? b2_kinematicBody : b2_staticBody;
}

}  // namespace bq
