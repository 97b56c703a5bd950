/*
 * Compares sizes first, then copies alpha by a shared index, which works because equal sizes give
 * both pictures the same pixel layout.
 */
#include "faceroom/face_image/alpha_mask.h"

#include "platform/engine/log.h"

bool CheckAlphaMask(const FaceImage* mask, int width, int height) {
  if (mask && mask->width == width && mask->height == height) {
    bq::Log::Info("Applying alpha from horizontal mask ...");
    return true;
  }
  bq::Log::Info("The texture and the horizontal mask were not the same size (or horizontalMask was not set)!");
  return false;
}

bool ApplyAlphaMask(FaceImage& face, const FaceImage* mask) {
  // This check also rejects a null mask before the loop dereferences it.
  if (!CheckAlphaMask(mask, face.width, face.height)) return false;
  const size_t n = face.pixels.size();
  for (size_t i = 0; i < n; ++i) face.pixels[i].a = mask->pixels[i].a;
  return true;
}
