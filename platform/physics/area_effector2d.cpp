/*
 * Declares the effector's fields with their checks and enters it in the physics world while it is
 * enabled. The world is found through the engine's PhysicsSystem on enabling and then remembered;
 * without that system, enabling does nothing.
 */
#include "platform/physics/area_effector2d.h"

#include "platform/engine/engine.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/physics_world.h"

namespace bq {

void AreaEffector2D::Describe(TypeBuilder<AreaEffector2D>& t) {
  t.Field("forceAngle", &AreaEffector2D::forceAngle);
  t.Field("forceMagnitude", &AreaEffector2D::forceMagnitude);
  t.Field("forceVariation", &AreaEffector2D::forceVariation);
  t.Field("useGlobalAngle", &AreaEffector2D::useGlobalAngle);
  t.Field("drag", &AreaEffector2D::drag);
  t.Field("angularDrag", &AreaEffector2D::angularDrag);
  // Each comma expression fills in the field name and message, then returns its last operand,
  // false.
  t.Validate([](AreaEffector2D& e, std::string& field, std::string& err) {
    if (e.forceVariation < 0) return field = "forceVariation", err = "must not be negative", false;
    if (e.drag < 0) return field = "drag", err = "must not be negative", false;
    if (e.angularDrag < 0) return field = "angularDrag", err = "must not be negative", false;
    return true;
  });
}

AreaEffector2D::~AreaEffector2D() {
  // OnDisable leaves world_ set, so RemoveEffector must cope with an effector that was already
  // removed.
  if (world_) world_->RemoveEffector(this);
}

void AreaEffector2D::OnEnable() {
  if (!world_)
    if (auto* system = entity().engine().GetSystem<PhysicsSystem>()) world_ = &system->world();
  if (world_) world_->AddEffector(this);
}

void AreaEffector2D::OnDisable() {
  if (world_) world_->RemoveEffector(this);
}

}  // namespace bq
