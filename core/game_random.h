#pragma once
// The game's random numbers. Seedable so that tests and recorded solutions
// repeat exactly. What the play draws (a blade bot's turn, a wind bot's
// pause) comes from GameRandom; what is drawn every frame only for the look
// of it (the camera's shake) comes from LooksRandom, so that the frame rate
// never shifts the numbers the play gets.
#include <cstdint>
#include <random>

template <int Stream>
class RandomStream {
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
    static std::mt19937 e(20261222 + Stream);
    return e;
  }
};

using GameRandom = RandomStream<0>;
using LooksRandom = RandomStream<1>;
