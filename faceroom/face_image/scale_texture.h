#pragma once
// Bilinear resampling of pictures, as used to bring a camera frame to the
// fixed face size.
//
// Sampling convention at normalized coordinates (u, v), (0, 0) the bottom-left
// corner and (1, 1) the top-right: u = i / width lands exactly on column i,
// a position between columns i and i + 1 blends them by the fraction, and
// positions past the last column or row clamp to it (no wrap-around, so the
// top row never bleeds into the bottom one). Rows likewise with v and height.
// With this, ScaleTexture to the source's own width copies columns unchanged,
// and the last result row samples v = (h - 1) / h, below the top edge.
#include "faceroom/face_image/face_image.h"

/// The source's bilinear sample at normalized (u, v), rounded to 8 bits.
bq::Rgba32 SampleBilinear(const FaceImage& source, double u, double v);

/// A new targetWidth x targetHeight image whose pixel (x, y) is the source's
/// bilinear sample at (x / targetWidth, y / targetHeight), with no half-pixel
/// offset. Logs "Resizing Texture to: W x H". An empty source or a target
/// size below 1 gives an empty image.
FaceImage ScaleTexture(const FaceImage& source, int targetWidth, int targetHeight);

/// The same resampling without logging, from `sourceWidth` x `sourceHeight`
/// pixels stored bottom row first, into `out` (its storage is reused). When
/// `alphaMask` is given and is exactly targetWidth x targetHeight, each result
/// pixel takes its alpha from the mask pixel at the same place; otherwise the
/// alpha is resampled like the colours. Row by row with precomputed column
/// taps and 8-bit fixed-point weights (results within 1 of SampleBilinear).
/// `sourceStride` is the distance between source rows in pixels (0: the
/// width), so that a rectangle inside a larger picture can be the source.
void ResampleInto(const bq::Rgba32* source, int sourceWidth, int sourceHeight, int targetWidth, int targetHeight,
                  const FaceImage* alphaMask, FaceImage& out, int sourceStride = 0);
