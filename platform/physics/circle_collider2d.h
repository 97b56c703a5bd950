#pragma once
// A circle collider of `radius` around `offset`. Under a non-uniform scale
// the circle takes the larger of the two scale factors.
#include "platform/physics/collider2d.h"

namespace bq {

class CircleCollider2D : public Collider2D {
 public:
  static void Describe(TypeBuilder<CircleCollider2D>& t);
  float radius = 0.5f;
  ColliderGeometry Geometry() const override;
};

}  // namespace bq
