#pragma once
// Internal: turns a collider's geometry into Box2D shapes in its body's
// frame, and checks geometry before Box2D sees it (Box2D asserts on bad
// shapes). `rel` is the affine map from the collider's local units to the
// body frame: x' = rel[0] x + rel[2] y + rel[4], y' = rel[1] x + rel[3] y + rel[5].
#include <functional>
#include <string>
#include <vector>

#include <box2d/box2d.h>

#include "platform/engine/math.h"
#include "platform/physics/collider2d.h"

namespace bq::shapes {

/// Checks authored points of a polygon: 3..8, convex, not degenerate.
bool CheckPolygon(const std::vector<Vec2>& points, std::string& err);
/// Checks authored points of an edge line: 2 or more, some segment of length.
bool CheckEdge(const std::vector<Vec2>& points, std::string& err);
/// Checks a box size or circle radius.
bool CheckSize(Vec2 size, std::string& err);
bool CheckRadius(float radius, std::string& err);

/// Makes the shapes of a collider (one, or one per segment of an edge line)
/// and hands each to `emit`. False, with a reason, when the scaled shape is
/// unusable (too small, collapsed by a zero scale).
bool Build(const ColliderGeometry& g, Vec2 offset, const float rel[6], const std::function<void(const b2Shape&)>& emit,
           std::string& err);

}  // namespace bq::shapes
