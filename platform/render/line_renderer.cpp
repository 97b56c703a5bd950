/*
 * Turns a list of points into a coloured band, one quad per segment. Draw measures the whole path
 * first, then walks it again, and each segment takes its width and colour from the share of the
 * path covered before and after it, so neighbouring quads agree in both where they meet. A list
 * shorter than two points, or one with no length, draws nothing.
 */
#include "platform/render/line_renderer.h"

#include "platform/engine/entity.h"
#include "platform/render/draw_context.h"

namespace bq {

LineRenderer::LineRenderer() : positions(2) {}

void LineRenderer::Describe(TypeBuilder<LineRenderer>& t) {
  Renderable::DescribeRenderable(t);
  t.Field("positions", &LineRenderer::positions);
  t.Field("startWidth", &LineRenderer::startWidth);
  t.Field("endWidth", &LineRenderer::endWidth);
  t.Field("startColor", &LineRenderer::startColor);
  t.Field("endColor", &LineRenderer::endColor);
  t.Field("useWorldSpace", &LineRenderer::useWorldSpace);
}

void LineRenderer::SetPosition(int index, Vec3 position) {
  if (index < 0) return;
  // Setting index 4 in a two-point list makes five points, with 2 and 3 value-initialised.
  if (index >= positionCount()) positions.resize(index + 1);
  positions[index] = position;
}

Vec3 LineRenderer::GetPosition(int index) const {
  return index >= 0 && index < positionCount() ? positions[index] : Vec3{};
}

void LineRenderer::Draw(DrawContext& ctx, const Camera&) {
  const int n = positionCount();
  if (n < 2) return;
  Mat4 m = DrawMatrix();
  auto world = [&](int i) { return useWorldSpace ? positions[i] : m.MultiplyPoint(positions[i]); };
  // Total length, so width and colour run evenly from start to end.
  float total = 0;
  for (int i = 1; i < n; ++i) total += (world(i) - world(i - 1)).Length();
  if (total <= 0) return;
  float along = 0;
  for (int i = 1; i < n; ++i) {
    Vec3 a = world(i - 1), b = world(i);
    Vec3 d = b - a;
    float len = d.Length();
    // Repeated points give a zero length, which side would divide by.
    if (len <= 0) continue;
    // With points (0,0), (3,0) and (3,1) total is 4, so the first segment runs from t 0 to 0.75
    // and the second from 0.75 to 1.
    float t0 = along / total, t1 = (along + len) / total;
    along += len;
    Vec3 side{-d.y / len, d.x / len, 0};
    float w0 = mathf::LerpUnclamped(startWidth, endWidth, t0) / 2, w1 = mathf::LerpUnclamped(startWidth, endWidth, t1) / 2;
    auto mix = [&](float t) {
      return Color{mathf::LerpUnclamped(startColor.r, endColor.r, t), mathf::LerpUnclamped(startColor.g, endColor.g, t),
                   mathf::LerpUnclamped(startColor.b, endColor.b, t), mathf::LerpUnclamped(startColor.a, endColor.a, t)};
    };
    const DrawVertex v[4] = {{a - side * w0, {0, 0}, mix(t0)},
                             {b - side * w1, {1, 0}, mix(t1)},
                             {b + side * w1, {1, 1}, mix(t1)},
                             {a + side * w0, {0, 1}, mix(t0)}};
    ctx.DrawTriangles(nullptr, v, DrawContext::kQuadIndices);
  }
}

}  // namespace bq
