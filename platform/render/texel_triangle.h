#pragma once
// Textured triangles drawn straight into the software renderer's picture,
// pixel for pixel as SDL's software renderer draws them: the same pixels
// covered (pixel centres, top-left rule), the same texel for each (nearest,
// from the triangle's whole-texel corners), the same tint and blending sums.
// SDL draws a triangle that is not half of an upright rectangle (a sprite
// turned a little) through a general path that decodes every pixel's format
// and makes two 64-bit divisions for each; this one walks each row's span
// once with the texel position kept as a running quotient, several times
// faster for the same picture.
#include <SDL.h>

#include <cstdint>

namespace bq {

/// A texture's pixels as the blitter reads them (a locked streaming texture).
struct TexelSource {
  const uint8_t* pixels = nullptr;
  int pitch = 0, width = 0, height = 0;
  uint32_t format = 0;  ///< SDL_PIXELFORMAT_*
};

/// Whether texels of `srcFormat` drawn into `dst` take this path: both four
/// bytes a pixel with 8-bit channels, the source with alpha.
bool CanBlitTexels(uint32_t srcFormat, const SDL_Surface* dst);

/// One triangle as SDL's software renderer draws it: corners `d` in whole
/// pixels (x right, y down), their texels `s` (u and v times the texture's
/// width and height, truncated), one colour `c` for all three, blending
/// (SDL_BLENDMODE_BLEND) or copying (SDL_BLENDMODE_NONE), within `clip`.
/// False, drawing nothing, when the triangle is outside what this path
/// reproduces (texels beyond the texture, sums too large for SDL's own):
/// SDL draws those.
bool BlitTexelTriangle(const TexelSource& src, SDL_Surface* dst, const SDL_Rect& clip, const SDL_Point (&d)[3],
                       const SDL_Point (&s)[3], SDL_Color c, bool blend);

}  // namespace bq
