/*
 * Finds the centred 4:3 part in whole pixels, then divides by the picture size for texture
 * coordinates.
 */
#include "faceroom/face_image/centre_crop.h"

#include <cstdint>

PixelRect CentreCrop4x3(int width, int height) {
  if (width <= 0 || height <= 0) return {};
  // 64 bits keep the products by 3 and 4 from overflowing int.
  const int64_t w = width, h = height;
  // 1920 x 1080 compares 5760 with 4320, giving cw = 1440 and x = 240.
  if (w * 3 > h * 4) {  // wider than 4:3: keep the height, cut the sides
    const int cw = static_cast<int>(h * 4 / 3);
    return {(width - cw) / 2, 0, cw, height};
  }
  const int ch = static_cast<int>(w * 3 / 4);  // taller: keep the width
  return {0, (height - ch) / 2, width, ch};
}

bq::Rect CentreCrop4x3Uv(int width, int height) {
  if (width <= 0 || height <= 0) return {0, 0, 1, 1};
  const PixelRect r = CentreCrop4x3(width, height);
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  return {static_cast<float>(r.x) / w, static_cast<float>(r.y) / h, static_cast<float>(r.width) / w,
          static_cast<float>(r.height) / h};
}
