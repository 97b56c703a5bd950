/*
 * Picks the entity that a contact or ray hit stands for, preferring the body's over the
 * collider's.
 */
#include "platform/physics/collision2d.h"

#include "platform/engine/entity.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"

namespace bq {

// Needs rigidbody or collider to be set; a default-built Collision2D has neither.
Entity& Collision2D::entity() const { return rigidbody ? rigidbody->entity() : collider->entity(); }

Entity* RaycastHit2D::entity() const {
  if (!collider) return nullptr;
  return rigidbody ? rigidbody->entityPtr() : collider->entityPtr();
}

}  // namespace bq
