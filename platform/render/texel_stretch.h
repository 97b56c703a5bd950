#pragma once
// An opaque texture's upright quad drawn smoothly scaled straight into the
// software renderer's picture, with the colours SDL's software renderer gives
// it: the same rectangles (its rounding and clipping, step for step) and the
// same sums as its SSE2 linear stretch, pixel for pixel. SDL makes the whole
// stretched quad in a surface of its own first whenever the texture's format
// is not the picture's or the quad reaches past the picture (a background
// under a zoom: a full-screen surface allocated, cleared, filled and copied
// every frame); this one works out only the pixels on screen, in bands on a
// few threads. The fourth byte of a picture without alpha is left as the
// sums give it (SDL's own blitters leave it so too): nothing reads it.
#include <SDL.h>

#include "platform/render/texel_triangle.h"

namespace bq {

/// The quad with its top-left corner at `xyA` showing texture point `uvA`
/// and its bottom-right at `xyB` showing `uvB` (pixels; u and v in [0, 1]
/// from the texture's top-left), copied without blending or tint, smoothly
/// scaled, within `clip`. False, drawing nothing, where SDL takes another
/// way (no scaling, a mirrored quad, formats this does not take): SDL draws
/// those.
bool StretchOpaqueQuad(const TexelSource& src, SDL_Surface* dst, const SDL_Rect& clip, const float (&xyA)[2],
                       const float (&xyB)[2], const float (&uvA)[2], const float (&uvB)[2]);

/// Whether SDL stretches that quad (of a texture texelW x texelH into a
/// picture pictureW x pictureH): false for a plain copy or a mirrored quad.
bool StretchesQuad(int texelW, int texelH, int pictureW, int pictureH, const float (&xyA)[2], const float (&xyB)[2],
                   const float (&uvA)[2], const float (&uvB)[2]);

/// Rows [top, top + rows) and columns [left, left + cols) of the src_w x src_h
/// texels at `src` stretched to dstW x dstH, written at `out` (tests compare
/// it with SDL_SoftStretchLinear).
void StretchWindow(const uint8_t* src, int srcPitch, int srcW, int srcH, int dstW, int dstH, int left, int top,
                   int cols, int rows, uint8_t* out, int outPitch);

}  // namespace bq
