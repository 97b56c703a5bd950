#pragma once
// A box collider: `size` wide and high, centred on `offset`.
#include "platform/physics/collider2d.h"

namespace bq {

class BoxCollider2D : public Collider2D {
 public:
  static void Describe(TypeBuilder<BoxCollider2D>& t);
  Vec2 size{1, 1};
  ColliderGeometry Geometry() const override;
};

}  // namespace bq
