#pragma once
// The game's random numbers. Seedable so that tests and recorded solutions
// repeat exactly.
#include <cstdint>
#include <random>

class GameRandom {
 public:
  static void Seed(uint32_t seed) { Engine() = std::mt19937(seed); }
  /// Uniform in [0, 1].
  static float Value() { return std::uniform_real_distribution<float>(0.f, 1.f)(Engine()); }
  /// Uniform in [lo, hi], both ends included.
  static float Range(float lo, float hi) { return lo + (hi - lo) * Value(); }
  /// Uniform integer in [lo, hi).
  static int Range(int lo, int hi) { return hi <= lo ? lo : lo + static_cast<int>(Engine()() % static_cast<uint32_t>(hi - lo)); }

 private:
  static std::mt19937& Engine() {
    static std::mt19937 e(20261222);
    return e;
  }
};
