#pragma once
// Pictures of the face room turned into things that can be drawn: textures
// for the face preview (the captured face, the saved face, the live camera)
// and sprites for the hero's face renderer.
//
// Row order: a FaceImage and a camera picture keep the camera's first scan
// line in their first row; textures are filled so that this row is the
// texture's bottom row. The picture therefore stands upside down in the
// texture, and every display mirrors it vertically (the preview through a
// negative vertical scale, the hero through a vertical flip of the sprite).
#include <memory>

#include "faceroom/face_image/face_image.h"
#include "platform/render/sprite.h"
#include "platform/render/texture.h"

namespace bq {
class CameraImage;
}

/// A texture holding `image` (bottom row first), or nullptr for an empty one.
std::shared_ptr<bq::Texture> TextureFromFaceImage(const FaceImage& image);

/// The texture a face view shows the live camera through. Refresh() copies
/// the camera's newest picture in (a new texture when the size changed).
class CameraPreview {
 public:
  /// Brings the texture up to date with the camera; returns the texture,
  /// nullptr before the camera has any picture.
  const std::shared_ptr<bq::Texture>& Refresh(const bq::CameraImage& camera);
  const std::shared_ptr<bq::Texture>& texture() const { return texture_; }

 private:
  std::shared_ptr<bq::Texture> texture_;
  int64_t frames_ = -1;
};

/// The width, in world units, at which a face sprite is made: the face
/// canvas (1280 x 960 pixels) shown at the size of the face and hair art,
/// which is drawn on that canvas at a tenth (128 x 96 pixels at 100 per
/// unit). Captured faces and the default face thus take the same place on
/// a head that is scaled for the art.
constexpr float kFaceSpriteWorldWidth = 1.28f;

/// A sprite over the whole texture, pivot in the centre, kFaceSpriteWorldWidth wide.
std::shared_ptr<bq::Sprite> FaceSpriteFromTexture(std::shared_ptr<bq::Texture> texture);
