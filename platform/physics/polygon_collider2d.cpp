/*
 * Registers the point list as a field, refuses lists that fail the polygon check, and hands out
 * geometry that points at this collider's own list, without copying it.
 */
#include "platform/physics/polygon_collider2d.h"

#include "platform/physics/shape_builder.h"

namespace bq {

void PolygonCollider2D::Describe(TypeBuilder<PolygonCollider2D>& t) {
  DescribeCollider(t);
  t.Field("points", &PolygonCollider2D::points);
  t.Validate([](PolygonCollider2D& c, std::string& field, std::string& err) {
    if (!CheckCommon(c, field, err)) return false;
    return field = "points", shapes::CheckPolygon(c.points, err);
  });
}

ColliderGeometry PolygonCollider2D::Geometry() const { return {ColliderGeometry::Kind::Polygon, {}, 0, &points}; }

}  // namespace bq
