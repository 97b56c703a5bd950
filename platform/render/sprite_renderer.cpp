/*
 * Draws a sprite as one textured quad and measures its box in the world. Both start from the
 * sprite's local bounds, where the pivot is the origin, and place them with DrawMatrix().
 */
#include "platform/render/sprite_renderer.h"

#include <algorithm>

#include "platform/render/draw_context.h"

namespace bq {

void SpriteRenderer::Describe(TypeBuilder<SpriteRenderer>& t) {
  Renderable::DescribeRenderable(t);
  t.Field("sprite", &SpriteRenderer::sprite);
  t.Field("color", &SpriteRenderer::color);
  t.Field("flipX", &SpriteRenderer::flipX);
  t.Field("flipY", &SpriteRenderer::flipY);
}

void SpriteRenderer::Draw(DrawContext& ctx, const Camera&) {
  if (!sprite || !sprite->texture || color.a <= 0) return;
  Rect local = sprite->localBounds();
  Rect uv = sprite->uvRect();
  // Flipping mirrors the picture about the pivot: swap the texture edges and
  // mirror the local rectangle.
  if (flipX) {
    // A rectangle from -1 to 2 becomes one from -2 to 1. The negative uv width then runs the
    // texture from its right edge to its left.
    local = {-local.xMax(), local.y, local.width, local.height};
    uv = {uv.xMax(), uv.y, -uv.width, uv.height};
  }
  if (flipY) {
    local = {local.x, -local.yMax(), local.width, local.height};
    uv = {uv.x, uv.yMax(), uv.width, -uv.height};
  }
  ctx.DrawQuad(sprite->texture.get(), uv, DrawMatrix(), local, color);
}

Rect SpriteRenderer::WorldBounds() const {
  Mat4 m = DrawMatrix();
  if (!sprite) {
    Vec3 p = m.Translation();
    return {p.x, p.y, 0, 0};
  }
  Rect l = sprite->localBounds();
  // All four corners are needed because a turn can make any of them the extreme: a 2x1 sprite
  // turned by 90 degrees has a 1x2 box.
  Vec3 c[4] = {m.MultiplyPoint({l.x, l.y, 0}), m.MultiplyPoint({l.xMax(), l.y, 0}),
               m.MultiplyPoint({l.xMax(), l.yMax(), 0}), m.MultiplyPoint({l.x, l.yMax(), 0})};
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (auto& p : c) x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace bq
