#pragma once
// The 2D physics layer: register its component types once, install its
// system into each engine.
#include "platform/physics/area_effector2d.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/collision2d.h"
#include "platform/physics/edge_collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/polygon_collider2d.h"
#include "platform/physics/rigidbody2d.h"

namespace bq {

/// Registers Rigidbody2D, BoxCollider2D, CircleCollider2D, PolygonCollider2D,
/// EdgeCollider2D and AreaEffector2D for data files.
void RegisterPhysicsTypes();

}  // namespace bq
