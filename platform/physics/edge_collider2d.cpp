/*
 * Describes and checks the fields of an edge collider and hands out its line as geometry.
 */
#include "platform/physics/edge_collider2d.h"

#include "platform/physics/shape_builder.h"

namespace bq {

void EdgeCollider2D::Describe(TypeBuilder<EdgeCollider2D>& t) {
  DescribeCollider(t);
  t.Field("points", &EdgeCollider2D::points);
  t.Validate([](EdgeCollider2D& c, std::string& field, std::string& err) {
    if (!CheckCommon(c, field, err)) return false;
    return field = "points", shapes::CheckEdge(c.points, err);
  });
}

// The geometry points at this collider's own vector, so it must not outlive the collider.
ColliderGeometry EdgeCollider2D::Geometry() const { return {ColliderGeometry::Kind::Edge, {}, 0, &points}; }

}  // namespace bq
