/*
 * Adds move and turn tweens of equal length to a caller's sequence, driving the 2D body when there
 * is one and the transform otherwise.
 */
#include "pieces/glide.h"

#include "platform/engine/entity.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/tween/sequence.h"
#include "platform/tween/tweens.h"

void Glide::JoinMove(bq::Sequence& sequence, const bq::Entity& marker) const {
  if (!body) {
    sequence.Join(bq::tween::Move(self, marker.position(), seconds)->SetEase(moveEase));
    return;
  }
  // Copied to a local so the lambdas hold the body's pointer and not this Glide, which may be gone
  // while the tween runs.
  bq::Rigidbody2D* rb = body;
  const bq::Vec3 p = marker.position();
  sequence.Join(bq::tween::To<bq::Vec2>(
                    rb, [rb] { return rb->position(); }, [rb](bq::Vec2 v) { rb->MovePosition(v); },
                    bq::Vec2{p.x, p.y}, seconds)
                    ->SetEase(moveEase));
}

void Glide::JoinTurn(bq::Sequence& sequence, const bq::Entity& marker, float bodyEndAngle) const {
  if (!body) {
    sequence.Join(bq::tween::Rotate(self, marker.rotation(), seconds)->SetEase(turnEase));
    return;
  }
  // A body's angle is a plain number: from 350, an end of 370 turns 20 degrees forward, an end of
  // 10 turns 340 back.
  bq::Rigidbody2D* rb = body;
  sequence.Join(bq::tween::To<float>(
                    rb, [rb] { return rb->rotation(); }, [rb](float a) { rb->MoveRotation(a); }, bodyEndAngle,
                    seconds)
                    ->SetEase(turnEase));
}
