/*
 * Turns face images and camera frames into textures, and textures into sprites. Both pixel sources
 * pass through one row-reversing copy, so a captured face and the live preview stand the same way
 * up. The preview keeps its texture between calls and refills it only when the frame count or size
 * has changed.
 */
#include "faceroom/face_textures.h"

#include <cstring>

#include "platform/capture/camera_image.h"

namespace {

// Copies `rows` of `width` pixels into texture order: the first row given
// becomes the texture's bottom row (the last row of its top-first buffer).
std::vector<uint8_t> BottomFirstToTextureBytes(const bq::Rgba32* pixels, int width, int height) {
  std::vector<uint8_t> bytes(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  const size_t rowBytes = static_cast<size_t>(width) * 4;
  // With height 3, source row 0 lands in buffer row 2 and row 2 in row 0.
  for (int y = 0; y < height; ++y)
    std::memcpy(bytes.data() + static_cast<size_t>(height - 1 - y) * rowBytes,
                pixels + static_cast<size_t>(y) * static_cast<size_t>(width), rowBytes);
  return bytes;
}

}  // namespace

std::shared_ptr<bq::Texture> TextureFromFaceImage(const FaceImage& image) {
  // The copy reads width x height pixels unchecked, so a shorter buffer is refused here.
  if (image.empty() || image.pixels.size() < static_cast<size_t>(image.width) * static_cast<size_t>(image.height))
    return nullptr;
  auto texture =
      bq::Texture::FromPixels(image.width, image.height, BottomFirstToTextureBytes(image.pixels.data(), image.width, image.height));
  if (texture) texture->name = "FaceImage";
  return texture;
}

const std::shared_ptr<bq::Texture>& CameraPreview::Refresh(const bq::CameraImage& camera) {
  const int w = camera.width(), h = camera.height();
  auto pixels = camera.pixels();
  // Without a complete picture the previous texture, if there is one, stays in use.
  if (w <= 0 || h <= 0 || pixels.size() < static_cast<size_t>(w) * static_cast<size_t>(h)) return texture_;
  if (texture_ && frames_ == camera.frameCount() && texture_->width() == w && texture_->height() == h) return texture_;
  frames_ = camera.frameCount();
  auto bytes = BottomFirstToTextureBytes(pixels.data(), w, h);
  // At an unchanged size the same texture object is refilled, so holders of the pointer see the
  // new frame.
  if (texture_ && texture_->width() == w && texture_->height() == h) {
    texture_->SetRgba(std::move(bytes));
    texture_->Apply();
  } else {
    texture_ = bq::Texture::FromPixels(w, h, std::move(bytes));
    if (texture_) texture_->name = "WebCamTexture";
  }
  return texture_;
}

std::shared_ptr<bq::Sprite> FaceSpriteFromTexture(std::shared_ptr<bq::Texture> texture) {
  if (!texture || texture->width() <= 0 || texture->height() <= 0) return nullptr;
  const float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
  // Pixels per unit follow the width: 640 pixels give 500, 1280 give 1000, and both sprites are
  // 1.28 units wide.
  return bq::Sprite::Create(std::move(texture), bq::Rect{0, 0, w, h}, {0.5f, 0.5f}, w / kFaceSpriteWorldWidth);
}
