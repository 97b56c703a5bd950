#pragma once
// A small deterministic random source (SplitMix64). Each particle system
// owns one, seeded from data, so a run and its screenshots repeat exactly.
#include <cstdint>
#include <string_view>

namespace bq {

class SeededRandom {
 public:
  explicit SeededRandom(uint64_t seed = 1) : state_(seed) {}
  void Seed(uint64_t seed) { state_ = seed; }

  uint64_t Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  /// Uniform in [0, 1).
  float Value() { return static_cast<float>(Next() >> 40) / static_cast<float>(1ull << 24); }
  /// Uniform in [lo, hi).
  float Range(float lo, float hi) { return lo + (hi - lo) * Value(); }

  /// FNV-1a, for seeds derived from names.
  static uint64_t Hash(std::string_view text, uint64_t h = 0xCBF29CE484222325ull) {
    for (unsigned char c : text) h = (h ^ c) * 0x100000001B3ull;
    return h;
  }

 private:
  uint64_t state_;
};

}  // namespace bq
