#pragma once
// An open line of segments through `points` (local units, moved by
// `offset`); it collides on both sides.
#include <vector>

#include "platform/physics/collider2d.h"

namespace bq {

class EdgeCollider2D : public Collider2D {
 public:
  static void Describe(TypeBuilder<EdgeCollider2D>& t);
  std::vector<Vec2> points{{-0.5f, 0}, {0.5f, 0}};
  ColliderGeometry Geometry() const override;
};

}  // namespace bq
