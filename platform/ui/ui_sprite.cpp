#include "platform/ui/ui_sprite.h"

#include <algorithm>

namespace bq {

void UISprite::Describe(TypeBuilder<UISprite>& t) { DescribeSprite(t); }

void UISprite::MakePixelPerfect() {
  if (!sprite) return;
  width = sprite->rect.width;
  height = sprite->rect.height;
}

void UISprite::RefreshSize() {
  if (width <= 0 && height <= 0) MakePixelPerfect();
}

void UISprite::Draw(DrawContext& ctx, const Camera&) {
  if (!sprite || !sprite->texture) return;
  RefreshSize();
  Color c = finalColor();
  if (type == Type::Sliced && (border.left > 0 || border.right > 0 || border.bottom > 0 || border.top > 0)) {
    DrawSliced(ctx, c);
    return;
  }
  Rect uv = sprite->uvRect();
  uv = {uv.x + uv.width * crop.x, uv.y + uv.height * crop.y, uv.width * crop.width, uv.height * crop.height};
  DrawGraphic(ctx, sprite->texture.get(), uv, localRect(), c);
}

void UISprite::DrawSliced(DrawContext& ctx, Color c) {
  Rect r = localRect(), uv = sprite->uvRect();
  float sw = std::max(1.f, sprite->rect.width), sh = std::max(1.f, sprite->rect.height);
  // Borders shrink together when the widget is smaller than both of them.
  float fx = border.left + border.right > r.width ? r.width / (border.left + border.right) : 1.f;
  float fy = border.bottom + border.top > r.height ? r.height / (border.bottom + border.top) : 1.f;
  const float xs[4] = {r.x, r.x + border.left * fx, r.xMax() - border.right * fx, r.xMax()};
  const float ys[4] = {r.y, r.y + border.bottom * fy, r.yMax() - border.top * fy, r.yMax()};
  const float us[4] = {uv.x, uv.x + uv.width * border.left / sw, uv.xMax() - uv.width * border.right / sw, uv.xMax()};
  const float vs[4] = {uv.y, uv.y + uv.height * border.bottom / sh, uv.yMax() - uv.height * border.top / sh,
                       uv.yMax()};
  Vec2 pos[16], uvs[16];
  for (int j = 0; j < 4; ++j)
    for (int i = 0; i < 4; ++i) {
      pos[j * 4 + i] = {xs[i], ys[j]};
      uvs[j * 4 + i] = {us[i], vs[j]};
    }
  // The bottom-left corner comes first: its triangles tell the renderer the
  // size the art is shown at, which the corners keep. Each cell's triangles
  // go in the order of DrawContext::kQuadIndices (top-left, bottom-left,
  // bottom-right, then top-left, bottom-right, top-right), so the software
  // renderer copies every cell as a rectangle.
  int idx[54];
  int n = 0;
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      int a = j * 4 + i, b = a + 1, d = a + 4, e = a + 5;
      for (int k : {d, a, b, d, b, e}) idx[n++] = k;
    }
  DrawGraphicMesh(ctx, sprite->texture.get(), pos, uvs, idx, c);
}

}  // namespace bq
