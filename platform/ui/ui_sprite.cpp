#include "platform/ui/ui_sprite.h"

namespace bq {

void UISprite::Describe(TypeBuilder<UISprite>& t) {
  DescribeWidget(t);
  t.Field("sprite", &UISprite::sprite);
}

void Image::Describe(TypeBuilder<Image>& t) {
  DescribeWidget(t);
  t.Field("sprite", static_cast<std::shared_ptr<Sprite> Image::*>(&Image::sprite));
}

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
  DrawGraphic(ctx, sprite->texture.get(), sprite->uvRect(), localRect(), finalColor());
}

}  // namespace bq
