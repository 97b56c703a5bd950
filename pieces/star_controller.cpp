/*
 * Slides a star along one axis and turns it back at certain entities. FixedUpdate moves the body
 * that Start cached, while contacts and triggers both reach CollisionController, which reverses
 * speedMove for the steps that follow.
 */
#include "pieces/star_controller.h"

#include "pieces/slide_step.h"

#include "platform/engine/entity.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/collision2d.h"
#include "platform/physics/rigidbody2d.h"

void StarController::Describe(bq::TypeBuilder<StarController>& t) {
  t.Field("isCanMove", &StarController::isCanMove);
  t.Field("isVerticalMove", &StarController::isVerticalMove);
  t.Field("speedMove", &StarController::speedMove);
}

void StarController::Start() { rgBody2d = entity().GetComponent<bq::Rigidbody2D>(); }

// Per physics step, like a sliding box: the speed does not depend on the frame rate.
void StarController::FixedUpdate() {
  if (isCanMove && rgBody2d) SlideOneStep(*rgBody2d, speedMove, isVerticalMove);
}

void StarController::OnCollisionEnter2D(const bq::Collision2D& collision) { CollisionController(collision.entity()); }

void StarController::OnTriggerEnter2D(bq::Collider2D& other) { CollisionController(other.entity()); }

void StarController::CollisionController(bq::Entity& obj) {
  // Only the sign changes, so 3 becomes -3 at the same pace, and the next matching touch makes it
  // 3 again.
  if (obj.name == string_BlockMoveStar) speedMove = -speedMove;
}
