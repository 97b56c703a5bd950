#pragma once
// A sprite: an area of a texture, a pivot and a scale from pixels to world
// units. Sprites load as resources from ".svg" and ".png" files: the whole
// image, the pivot at the centre, 100 pixels per world unit (an SVG's width
// and height attributes are its pixel size).
#include <memory>
#include <string>

#include "platform/engine/math.h"
#include "platform/render/rect.h"
#include "platform/render/texture.h"

namespace bq {

class Sprite {
 public:
  /// A sprite over `rect` (texture pixels, lower-left origin) of `texture`;
  /// `pivot` is normalized within the rect ((0.5, 0.5) is its centre).
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect rect, Vec2 pivot = {0.5f, 0.5f},
                                        float pixelsPerUnit = 100.f);
  /// The whole texture, pivot centre, 100 pixels per unit.
  static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture> texture);

  std::string name;
  std::shared_ptr<Texture> texture;
  Rect rect;                  ///< in texture pixels
  Vec2 pivot{0.5f, 0.5f};     ///< normalized within rect
  float pixelsPerUnit = 100;

  /// Size in world units.
  Vec2 worldSize() const { return rect.size() / pixelsPerUnit; }
  /// The sprite's corners in its local space (pivot at the origin).
  Rect localBounds() const;
  /// The rect as normalized texture coordinates (lower-left origin).
  Rect uvRect() const;
};

/// Registers the resource loaders for sprites and textures (".svg", ".png").
void RegisterSpriteLoaders();

}  // namespace bq
