/*
 * Checks collider geometry and turns it into Box2D shapes. Build tests the authored values, maps
 * them through the transform into the body's frame, then tests the result again, because a good
 * shape can collapse under a small scale. Boxes and polygons share one path that takes the hull
 * and shrinks it by the skin; circles and edge lines fill their shapes directly. A failure returns
 * false with the reason in err, and in Build it comes before anything was emitted.
 */
#include "platform/physics/shape_builder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace bq::shapes {

namespace {

constexpr float kMinEdge = b2_linearSlop;  // Box2D welds points closer than half of this

b2Vec2 Apply(const float r[6], Vec2 p) { return {r[0] * p.x + r[2] * p.y + r[4], r[1] * p.x + r[3] * p.y + r[5]}; }

// Twice the signed area of the triangle o, a, b: positive for a counter-clockwise turn, zero when
// the three are in line. (0,0), (1,0), (1,1) gives 1.
float Cross(b2Vec2 o, b2Vec2 a, b2Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Convex hull, counter-clockwise, of up to 8 points (monotone chain); points
// on an edge are dropped. Returns the hull's vertex count.
int Hull(const b2Vec2* in, int n, b2Vec2* out) {
  b2Vec2 p[b2_maxPolygonVertices];
  n = std::clamp(n, 0, b2_maxPolygonVertices);  // the callers never pass more; tells the compiler so
  std::copy(in, in + n, p);
  std::sort(p, p + n, [](b2Vec2 a, b2Vec2 b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
  b2Vec2 h[2 * b2_maxPolygonVertices];
  int k = 0;
  // Builds the lower chain from left to right, which relies on the sort above. A point that makes
  // a clockwise or straight turn is popped again.
  for (int i = 0; i < n; ++i) {
    while (k >= 2 && Cross(h[k - 2], h[k - 1], p[i]) <= 0) --k;
    h[k++] = p[i];
  }
  // Builds the upper chain on the way back. `lower` stops the popping from eating into the
  // finished lower chain.
  for (int i = n - 2, lower = k + 1; i >= 0; --i) {
    while (k >= lower && Cross(h[k - 2], h[k - 1], p[i]) <= 0) --k;
    h[k++] = p[i];
  }
  // The upper chain ends on the starting point again, so the last entry is dropped: a square
  // leaves k at 5 and yields 4 vertices. With no points k is 0, and max keeps the count from
  // becoming -1.
  int m = std::max(0, k - 1);
  std::copy(h, h + m, out);
  return m;
}

// The shoelace sum, positive for counter-clockwise order. Hull returns that order, so its area can
// be compared without taking the absolute value.
float Area(const b2Vec2* v, int n) {
  float a = 0;
  for (int i = 0; i < n; ++i) a += b2Cross(v[i], v[(i + 1) % n]);
  return a * 0.5f;
}

std::string Fmt(const char* f, double a) {
  char buf[96];
  std::snprintf(buf, sizeof buf, f, a);
  return buf;
}

// A convex polygon with Box2D's skin: the core is moved in by the skin
// radius so the rounded outline keeps the authored size.
bool MakePolygon(const b2Vec2* pts, int n, b2PolygonShape& shape, std::string& err) {
  b2Vec2 hull[b2_maxPolygonVertices];
  // Taking the hull again after the transform restores counter-clockwise order when the scale
  // mirrors the shape or the points were authored clockwise.
  int m = Hull(pts, n, hull);
  if (m < 3 || Area(hull, m) < kMinEdge * kMinEdge) return err = "the shape has no area (a zero scale or size?)", false;
  b2Vec2 normal[b2_maxPolygonVertices];
  b2Vec2 centroid(0, 0);
  for (int i = 0; i < m; ++i) {
    b2Vec2 e = hull[(i + 1) % m] - hull[i];
    // In counter-clockwise order, (y, -x) points out of the shape: the bottom edge (1, 0) gives
    // (0, -1).
    normal[i] = b2Vec2(e.y, -e.x);
    normal[i].Normalize();
    centroid += hull[i];
  }
  centroid *= 1.f / static_cast<float>(m);
  float inradius = b2_maxFloat;
  // Distance from the centre to the nearest edge line. The dot product is negative for a point
  // inside, hence the -1; a unit square gives 0.5.
  for (int i = 0; i < m; ++i) inradius = std::min(inradius, b2Dot(normal[i], centroid - hull[i]) * -1.f);
  // The skin is capped at a quarter of that distance so that it cannot use up a thin shape: 0.02
  // allows at most 0.005.
  float r = std::min(b2_polygonRadius, 0.25f * inradius);
  b2Vec2 core[b2_maxPolygonVertices];
  for (int i = 0; i < m; ++i) {
    b2Vec2 n1 = normal[(i + m - 1) % m], n2 = normal[i];
    // Shifting the corner by r / k along the sum of both normals moves each adjoining edge in by
    // exactly r. At a square's corner the normals are perpendicular, k is 1, and the corner moves
    // r in x and in y. At a needle-sharp corner k nears 0 and the shift would explode, so that
    // corner stays.
    float k = 1.f + b2Dot(n1, n2);
    core[i] = k > 1e-3f ? hull[i] - (r / k) * (n1 + n2) : hull[i];
  }
  // Edges are measured after the shrink, since these are the ones Box2D gets. A square's edges
  // lose 2 * r, which is why the message adds it back.
  for (int i = 0; i < m; ++i)
    if (b2Distance(core[i], core[(i + 1) % m]) < kMinEdge)
      return err = Fmt("the shape is too small (edges under %.3f units)", kMinEdge + 2 * r), false;
  shape.Set(core, m);
  // Replaces Box2D's default radius with the skin actually taken off; a capped skin would
  // otherwise leave the shape larger than authored.
  shape.m_radius = r;
  return true;
}

}  // namespace

bool CheckSize(Vec2 size, std::string& err) {
  // The negated comparisons catch NaN along with zero and negatives; isfinite then catches
  // infinity.
  if (!(size.x > 0) || !(size.y > 0) || !std::isfinite(size.x) || !std::isfinite(size.y)) {
    err = "must be positive, got [" + Fmt("%g", size.x) + ", " + Fmt("%g", size.y) + "]";
    return false;
  }
  return true;
}

bool CheckRadius(float radius, std::string& err) {
  if (!(radius > 0) || !std::isfinite(radius)) return err = "must be positive, got " + Fmt("%g", radius), false;
  return true;
}

bool CheckPolygon(const std::vector<Vec2>& points, std::string& err) {
  int n = static_cast<int>(points.size());
  if (n < 3 || n > b2_maxPolygonVertices)
    return err = "a polygon needs 3 to " + std::to_string(b2_maxPolygonVertices) + " points, got " + std::to_string(n), false;
  b2Vec2 p[b2_maxPolygonVertices], hull[b2_maxPolygonVertices];
  for (int i = 0; i < n; ++i) {
    p[i] = {points[i].x, points[i].y};
    // Compares with every earlier point, not just the neighbour, so a repeat anywhere in the list
    // is named by both indexes.
    for (int j = 0; j < i; ++j)
      if (b2Distance(p[i], p[j]) < kMinEdge)
        return err = "points " + std::to_string(j) + " and " + std::to_string(i) + " are (nearly) the same", false;
  }
  int m = Hull(p, n, hull);
  if (m < 3 || Area(hull, m) < kMinEdge * kMinEdge) return err = "the points enclose no area", false;
  // Hull drops inner and in-line points, so a lower count shows that some point was not a true
  // corner. A square with an extra point halfway along one side has n = 5 and m = 4.
  if (m != n) return err = "the polygon is not convex (or has points on its edges)", false;
  return true;
}

bool CheckEdge(const std::vector<Vec2>& points, std::string& err) {
  if (points.size() < 2) return err = "an edge line needs 2 or more points, got " + std::to_string(points.size()), false;
  // One segment of usable length is enough, because Build merges the short ones.
  for (size_t i = 1; i < points.size(); ++i)
    if (Vec2::Distance(points[i], points[i - 1]) >= kMinEdge) return true;
  return err = "the points are (nearly) all the same", false;
}

bool Build(const ColliderGeometry& g, Vec2 offset, const float rel[6], const std::function<void(const b2Shape&)>& emit,
           std::string& err) {
  for (int i = 0; i < 6; ++i)
    if (!std::isfinite(rel[i])) return err = "the transform is not finite", false;
  switch (g.kind) {
    case ColliderGeometry::Kind::Box: {
      if (!CheckSize(g.size, err)) return err = "size " + err, false;
      Vec2 h = g.size * 0.5f;
      // Each corner is mapped on its own, so rotation and shear survive; a sheared box becomes a
      // parallelogram.
      b2Vec2 c[4] = {Apply(rel, offset + Vec2{-h.x, -h.y}), Apply(rel, offset + Vec2{h.x, -h.y}),
                     Apply(rel, offset + Vec2{h.x, h.y}), Apply(rel, offset + Vec2{-h.x, h.y})};
      b2PolygonShape shape;
      if (!MakePolygon(c, 4, shape, err)) return false;
      emit(shape);
      return true;
    }
    case ColliderGeometry::Kind::Circle: {
      if (!CheckRadius(g.radius, err)) return err = "radius " + err, false;
      // The lengths of the mapped x and y axes are the two scales. A Box2D circle cannot be an
      // ellipse, so the larger one wins: radius 0.5 scaled by 2 and 1 becomes 1.
      float sx = std::hypot(rel[0], rel[1]), sy = std::hypot(rel[2], rel[3]);
      b2CircleShape shape;
      shape.m_p = Apply(rel, offset);
      shape.m_radius = g.radius * std::max(sx, sy);
      if (!(shape.m_radius >= 0.5f * kMinEdge)) return err = "the circle is too small (a zero scale?)", false;
      emit(shape);
      return true;
    }
    case ColliderGeometry::Kind::Polygon: {
      if (!g.points || !CheckPolygon(*g.points, err)) return err = "points: " + err, false;
      b2Vec2 p[b2_maxPolygonVertices];
      int n = static_cast<int>(g.points->size());
      for (int i = 0; i < n; ++i) p[i] = Apply(rel, offset + (*g.points)[static_cast<size_t>(i)]);
      b2PolygonShape shape;
      if (!MakePolygon(p, n, shape, err)) return false;
      emit(shape);
      return true;
    }
    case ColliderGeometry::Kind::Edge: {
      if (!g.points || !CheckEdge(*g.points, err)) return err = "points: " + err, false;
      int made = 0;
      b2Vec2 from = Apply(rel, offset + g.points->front());
      for (size_t i = 1; i < g.points->size(); ++i) {
        b2Vec2 to = Apply(rel, offset + (*g.points)[i]);
        if (b2Distance(from, to) < kMinEdge) continue;  // weld a too-short segment into the next
        b2EdgeShape shape;
        shape.SetTwoSided(from, to);
        emit(shape);
        ++made;
        from = to;
      }
      if (made == 0) return err = "the line is too short (a zero scale?)", false;
      return true;
    }
  }
  return err = "unknown shape", false;
}

}  // namespace bq::shapes
