/*
 * Describes and checks the fields of a box collider and hands out its size as geometry.
 */
#include "platform/physics/box_collider2d.h"

#include "platform/physics/shape_builder.h"

namespace bq {

void BoxCollider2D::Describe(TypeBuilder<BoxCollider2D>& t) {
  DescribeCollider(t);
  t.Field("size", &BoxCollider2D::size);
  t.Validate([](BoxCollider2D& c, std::string& field, std::string& err) {
    if (!CheckCommon(c, field, err)) return false;
    // The comma operator names the field first, then returns the result of the size check.
    return field = "size", shapes::CheckSize(c.size, err);
  });
}

ColliderGeometry BoxCollider2D::Geometry() const { return {ColliderGeometry::Kind::Box, size, 0, nullptr}; }

}  // namespace bq
