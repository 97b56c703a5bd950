/*
 * Enters the component types of the physics layer in the shared TypeRegistry.
 */
#include "platform/physics/physics.h"

#include "platform/engine/type_info.h"

namespace bq {

void RegisterPhysicsTypes() {
  auto& registry = TypeRegistry::Get();
  // Data files refer to types by these strings, so changing one breaks files that use it.
  registry.Add<Rigidbody2D>("Rigidbody2D");
  registry.Add<BoxCollider2D>("BoxCollider2D");
  registry.Add<CircleCollider2D>("CircleCollider2D");
  registry.Add<PolygonCollider2D>("PolygonCollider2D");
  registry.Add<EdgeCollider2D>("EdgeCollider2D");
  registry.Add<AreaEffector2D>("AreaEffector2D");
}

}  // namespace bq
