/*
 * Describes and checks the fields of a circle collider and hands out its radius as geometry.
 */
#include "platform/physics/circle_collider2d.h"

#include "platform/physics/shape_builder.h"

namespace bq {

void CircleCollider2D::Describe(TypeBuilder<CircleCollider2D>& t) {
  DescribeCollider(t);
  t.Field("radius", &CircleCollider2D::radius);
  t.Validate([](CircleCollider2D& c, std::string& field, std::string& err) {
    // The shared fields are checked first, so their error is reported before one about the radius.
    if (!CheckCommon(c, field, err)) return false;
    return field = "radius", shapes::CheckRadius(c.radius, err);
  });
}

ColliderGeometry CircleCollider2D::Geometry() const { return {ColliderGeometry::Kind::Circle, {}, radius, nullptr}; }

}  // namespace bq
