#pragma once
// Draws a sprite at its entity's transform: rotation, negative scale and
// turns about y (mirroring) all show. flipX/flipY mirror the picture about
// the sprite's pivot without touching the transform.
#include <memory>

#include "platform/render/renderable.h"
#include "platform/render/sprite.h"

namespace bq {

class SpriteRenderer : public Renderable {
 public:
  static void Describe(TypeBuilder<SpriteRenderer>& t);

  void Draw(DrawContext& ctx, const Camera& camera) override;

  std::shared_ptr<Sprite> sprite;
  Color color = Color::White();
  bool flipX = false;
  bool flipY = false;

  /// The sprite's world-space bounding box corners (no sprite: empty at the position).
  Rect WorldBounds() const;
};

}  // namespace bq
