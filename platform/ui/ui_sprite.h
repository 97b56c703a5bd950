#pragma once
// A widget showing a sprite stretched over its rectangle. A widget with no
// size takes the sprite's size in reference pixels (its texture pixels).
#include <memory>

#include "platform/render/sprite.h"
#include "platform/ui/widget.h"

namespace bq {

class UISprite : public Widget {
 public:
  static void Describe(TypeBuilder<UISprite>& t);
  void Draw(DrawContext& ctx, const Camera& camera) override;
  void RefreshSize() override;

  std::shared_ptr<Sprite> sprite;

  /// Sets the size to the sprite's own size in pixels.
  void MakePixelPerfect();
};

/// The engine UI layer's image element.
class Image : public UISprite {
 public:
  static void Describe(TypeBuilder<Image>& t);
};

}  // namespace bq
