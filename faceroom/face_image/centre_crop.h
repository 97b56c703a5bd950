#pragma once
// The part of a camera picture that becomes the face: the largest 4:3
// rectangle in its centre. A wider picture loses its sides, a taller one its
// top and bottom, so the face is never stretched; the live preview shows the
// same part, so the player sees what will be saved.
#include "platform/render/rect.h"

struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

/// The centred 4:3 rectangle of a width x height picture (empty for an empty one).
PixelRect CentreCrop4x3(int width, int height);

/// The same rectangle in normalized coordinates of the picture (for a texture
/// view's uvRect); the whole picture {0, 0, 1, 1} for an empty one.
bq::Rect CentreCrop4x3Uv(int width, int height);
