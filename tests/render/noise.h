#pragma once

#include <cstdint>

namespace bq::test {

// A small deterministic sequence for the noisy pictures and random shapes
// the drawing tests compare against SDL's own drawing.
struct Lcg {
  uint32_t state;
  uint32_t Next() { return state = state * 1664525u + 1013904223u; }
  int In(int lo, int hi) { return lo + static_cast<int>((Next() >> 8) % static_cast<uint32_t>(hi - lo + 1)); }
  float Unit() {  // in [0, 1], the ends now and then exactly
    const uint32_t k = Next() >> 8;
    if (k % 7 == 0) return (k >> 3) % 2 ? 1.f : 0.f;
    return static_cast<float>(k % 100001) / 100000.f;
  }
};

}  // namespace bq::test
