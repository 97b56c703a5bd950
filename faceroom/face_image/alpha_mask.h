#pragma once
// Cutting the face shape out of a picture with an alpha mask: the mask's
// alpha replaces the picture's alpha, pixel for pixel; its colours are unused.
#include "faceroom/face_image/face_image.h"

/// Whether `mask` is set and exactly width x height. Logs "Applying alpha
/// from horizontal mask ..." when it fits, else "The texture and the
/// horizontal mask were not the same size (or horizontalMask was not set)!".
bool CheckAlphaMask(const FaceImage* mask, int width, int height);

/// Gives each pixel (x, y) of `face` the alpha of mask pixel (x, y) when the
/// mask fits (CheckAlphaMask, logged); otherwise leaves `face` unchanged.
/// Returns whether the mask was applied.
bool ApplyAlphaMask(FaceImage& face, const FaceImage* mask);
