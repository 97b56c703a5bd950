/*
 * Turns normalized time into eased progress with one closed formula per curve, and finds a curve
 * by looking its name up in the enum's name table.
 */
#include "platform/render/anim/anim_ease.h"

#include <cmath>

namespace bq {

float EvaluateEase(AnimEase ease, float t) {
  t = mathf::Clamp01(t);
  switch (ease) {
    case AnimEase::Linear: return t;
    case AnimEase::Stepped: return t >= 1.f ? 1.f : 0.f;
    case AnimEase::InSine: return 1.f - std::cos(t * kPi / 2);
    case AnimEase::OutSine: return std::sin(t * kPi / 2);
    case AnimEase::InOutSine: return -(std::cos(kPi * t) - 1.f) / 2;
    case AnimEase::InQuad: return t * t;
    case AnimEase::OutQuad: return 1.f - (1.f - t) * (1.f - t);
    // Two parabolas that meet at 0.5: t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
    case AnimEase::InOutQuad: return t < 0.5f ? 2 * t * t : 1.f - std::pow(-2 * t + 2, 2.f) / 2;
    case AnimEase::InCubic: return t * t * t;
    case AnimEase::OutCubic: return 1.f - std::pow(1.f - t, 3.f);
    case AnimEase::InOutCubic: return t < 0.5f ? 4 * t * t * t : 1.f - std::pow(-2 * t + 2, 3.f) / 2;
    case AnimEase::OutBack: {
      constexpr float c1 = 1.70158f, c3 = c1 + 1;
      if (t >= 1.f) return 1.f;
      return 1.f + c3 * std::pow(t - 1, 3.f) + c1 * std::pow(t - 1, 2.f);
    }
  }
  // Reached only by a value outside the enum, which then acts as Linear.
  return t;
}

bool ParseAnimEase(std::string_view name, AnimEase& out) {
  for (auto& [n, v] : EnumNames<AnimEase>::Get())
    if (n == name) return out = v, true;
  // Without a match `out` is left untouched.
  return false;
}

}  // namespace bq
