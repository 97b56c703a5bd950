#pragma once
// One 8-bit-per-channel pixel, laid out red, green, blue, alpha in memory, so
// a row of them is the RGBA byte layout that textures and PNG files use.
#include <cstdint>

namespace bq {

struct Rgba32 {
  uint8_t r = 0, g = 0, b = 0, a = 0;
  friend bool operator==(const Rgba32&, const Rgba32&) = default;
};
static_assert(sizeof(Rgba32) == 4, "Rgba32 must be four packed bytes");

}  // namespace bq
