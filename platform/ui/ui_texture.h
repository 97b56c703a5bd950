#pragma once
// A widget showing a whole texture (or the `uvRect` part of it) stretched
// over its rectangle. The texture can be swapped at run time (the sound
// button's on and mute images) or updated in place every frame from pixels
// (a live camera picture): the widget draws whatever the texture holds.
// A widget with no size takes the texture's size when it first draws.
#include <memory>

#include "platform/render/texture.h"
#include "platform/ui/widget.h"

namespace bq {

class UITexture : public Widget {
 public:
  static void Describe(TypeBuilder<UITexture>& t);
  void Draw(DrawContext& ctx, const Camera& camera) override;
  void RefreshSize() override;

  std::shared_ptr<Texture> mainTexture;
  Rect uvRect{0, 0, 1, 1};  ///< normalized, lower-left origin

  /// Sets the size to the texture's own size (reference pixels).
  void MakePixelPerfect();
};

/// The engine UI layer's texture view: a UITexture whose texture is `texture`.
class RawImage : public UITexture {
 public:
  static void Describe(TypeBuilder<RawImage>& t);
  Texture* texture() const { return mainTexture.get(); }
  void SetTexture(std::shared_ptr<Texture> t) { mainTexture = std::move(t); }
};

}  // namespace bq
