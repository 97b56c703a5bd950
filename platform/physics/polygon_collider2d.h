#pragma once
// A convex polygon collider of 3 to 8 points (local units, moved by
// `offset`), in either winding.
#include <vector>

#include "platform/physics/collider2d.h"

namespace bq {

class PolygonCollider2D : public Collider2D {
 public:
  static constexpr int kMaxPoints = 8;
  static void Describe(TypeBuilder<PolygonCollider2D>& t);
  std::vector<Vec2> points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
  ColliderGeometry Geometry() const override;
};

}  // namespace bq
