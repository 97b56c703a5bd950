#pragma once
// The tweens that carry a moving platform or a waypoint mover to a marker.
// A piece with a 2D body glides through the body (so what it carries and
// pushes feels its speed); a piece without one, or one told to, through its
// transform.
#include "platform/tween/ease.h"

namespace bq {
class Entity;
class Rigidbody2D;
class Sequence;
}  // namespace bq

struct Glide {
  bq::Entity* self = nullptr;
  /// The body to move; null: the transform is tweened instead.
  bq::Rigidbody2D* body = nullptr;
  float seconds = 1;
  bq::Ease moveEase = bq::Ease::InOutQuad;
  bq::Ease turnEase = bq::Ease::InOutQuad;

  /// Joins a move to the marker's position (read now).
  void JoinMove(bq::Sequence& sequence, const bq::Entity& marker) const;
  /// Joins a turn to the marker's rotation; a body turns to `bodyEndAngle`
  /// degrees instead.
  void JoinTurn(bq::Sequence& sequence, const bq::Entity& marker, float bodyEndAngle) const;
};
