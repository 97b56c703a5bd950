/*
 * Draws a texture, or part of it, over the widget's rectangle, taking the size from the texture if
 * none is set.
 */
#include "platform/ui/ui_texture.h"

namespace bq {

void UITexture::Describe(TypeBuilder<UITexture>& t) {
  DescribeWidget(t);
  t.Field("mainTexture", &UITexture::mainTexture);
  t.Field("uvRect", &UITexture::uvRect);
}

void RawImage::Describe(TypeBuilder<RawImage>& t) {
  DescribeWidget(t);
  // The data name "texture" fills the inherited mainTexture.
  t.Field("texture", static_cast<std::shared_ptr<Texture> RawImage::*>(&RawImage::mainTexture));
  t.Field("uvRect", static_cast<Rect RawImage::*>(&RawImage::uvRect));
}

void UITexture::MakePixelPerfect() {
  if (!mainTexture) return;
  // A 256 pixel wide texture with a uvRect width of 0.5 gives 128.
  width = static_cast<float>(mainTexture->width()) * uvRect.width;
  height = static_cast<float>(mainTexture->height()) * uvRect.height;
}

void UITexture::RefreshSize() {
  // One positive dimension is enough to keep the size as it is.
  if (width <= 0 && height <= 0) MakePixelPerfect();
}

void UITexture::Draw(DrawContext& ctx, const Camera&) {
  if (!mainTexture) return;
  RefreshSize();
  DrawGraphic(ctx, mainTexture.get(), uvRect, localRect(), finalColor());
}

}  // namespace bq
