/*
 * Connects a collider to the physics world as it is enabled, disabled and destroyed, and answers
 * bounds and point queries. Bounds come from the Box2D fixtures in fixtures_, while point tests
 * are passed to the world.
 */
#include "platform/physics/collider2d.h"

#include <box2d/box2d.h>

#include "platform/engine/engine.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/physics_world.h"

namespace bq {

Collider2D::~Collider2D() {
  if (world_) world_->Forget(this);
}

void Collider2D::OnEnable() {
  if (!world_)
    if (auto* system = entity().engine().GetSystem<PhysicsSystem>()) world_ = &system->world();
  if (world_) world_->AddCollider(this);
}

void Collider2D::OnDisable() {
  if (world_) world_->RemoveCollider(this);
}

Bounds2D Collider2D::bounds() const {
  if (fixtures_.empty()) {
    Vec2 p = entity().position().xy();
    return {p, p};
  }
  b2AABB box;
  // The box starts inside out so that the first Combine replaces it: a part from 1 to 3 gives
  // min(max, 1) = 1 and max(-max, 3) = 3.
  box.lowerBound.Set(b2_maxFloat, b2_maxFloat);
  box.upperBound.Set(-b2_maxFloat, -b2_maxFloat);
  // A collider can have several fixtures, and a chain shape has one child per segment, each with
  // its own box.
  for (const b2Fixture* f : fixtures_)
    for (int k = 0; k < f->GetShape()->GetChildCount(); ++k) {
      b2AABB part;
      f->GetShape()->ComputeAABB(&part, f->GetBody()->GetTransform(), k);
      box.Combine(part);
    }
  return {{box.lowerBound.x, box.lowerBound.y}, {box.upperBound.x, box.upperBound.y}};
}

bool Collider2D::OverlapPoint(Vec2 point) const { return world_ && world_->ColliderOverlapsPoint(*this, point); }

bool Collider2D::CheckCommon(const Collider2D& c, std::string& field, std::string& err) {
  if (c.density < 0) return field = "density", err = "must not be negative", false;
  if (c.friction < 0) return field = "friction", err = "must not be negative", false;
  if (c.bounciness < 0 || c.bounciness > 1) return field = "bounciness", err = "must be between 0 and 1", false;
  return true;
}

}  // namespace bq
