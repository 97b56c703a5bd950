/*
 * Computes easing curves as pure functions of normalized time. Evaluate settles both ends and the
 * shape defaults first, then picks a formula. Most in-out curves are an "in" half and an "out"
 * half, each squeezed to half the time and half the height and meeting at 0.5.
 */
#include "platform/tween/ease.h"

#include <cmath>

namespace bq {

namespace {

constexpr float kTwoPi = 2.f * kPi;

// Four parabolas of equal steepness, each shifted to its own centre and raised so that neighbours
// meet. For t = 0.5 the second applies: t becomes about -0.04545, and 7.5625 * t * t + 0.75 gives
// 0.765625.
float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1.f / d) return n * t * t;
  if (t < 2.f / d) { t -= 1.5f / d; return n * t * t + 0.75f; }
  if (t < 2.5f / d) { t -= 2.25f / d; return n * t * t + 0.9375f; }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// Elastic: a decaying sine. The phase shift s places the curve's start at 0.
float OutElastic(float t, float a, float p) {
  float s;
  // asin(1 / a) needs a of at least 1, so smaller amplitudes are raised to 1; there asin(1) is a
  // quarter turn, which makes s = p / 4.
  if (a < 1.f) { a = 1.f; s = p / 4.f; }
  else s = p / kTwoPi * std::asin(1.f / a);
  return a * std::pow(2.f, -10.f * t) * std::sin((t - s) * kTwoPi / p) + 1.f;
}

// The "in" curve is the "out" curve turned half a circle about the middle; OutPow and InBounce use
// the same trick.
float InElastic(float t, float a, float p) { return 1.f - OutElastic(1.f - t, a, p); }

float Power(float t, int n) {
  float r = 1;
  for (int i = 0; i < n; ++i) r *= t;
  return r;
}

float InPow(float t, int n) { return Power(t, n); }
float OutPow(float t, int n) { return 1.f - Power(1.f - t, n); }
// For n = 2, t = 0.25 gives 0.25 / 2 = 0.125 and t = 0.75 gives 0.5 + 0.75 / 2 = 0.875.
float InOutPow(float t, int n) { return t < 0.5f ? InPow(2 * t, n) / 2 : 0.5f + OutPow(2 * t - 1, n) / 2; }

}  // namespace

float Evaluate(Ease ease, float t, EaseShape shape) {
  // The ends are returned outright because some formulas miss them: InExpo at 0 would give 2^-10,
  // not 0.
  if (t <= 0.f) return 0.f;
  if (t >= 1.f) return 1.f;
  // One field serves both curve families. Only a negative value picks the default, so 0 is a real
  // setting: InBack then becomes plain t cubed.
  const float back = shape.overshootOrAmplitude >= 0 ? shape.overshootOrAmplitude : EaseShape::kDefaultOvershoot;
  const float amp = shape.overshootOrAmplitude >= 0 ? shape.overshootOrAmplitude : EaseShape::kDefaultAmplitude;
  // The elastic formula divides by the period, so 0 falls back to the default as well.
  const float period = shape.period > 0 ? shape.period : EaseShape::kDefaultPeriod;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1.f - std::cos(t * kPi / 2);
    case Ease::OutSine: return std::sin(t * kPi / 2);
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1.f) / 2;
    case Ease::InQuad: return InPow(t, 2);
    case Ease::OutQuad: return OutPow(t, 2);
    case Ease::InOutQuad: return InOutPow(t, 2);
    case Ease::InCubic: return InPow(t, 3);
    case Ease::OutCubic: return OutPow(t, 3);
    case Ease::InOutCubic: return InOutPow(t, 3);
    case Ease::InQuart: return InPow(t, 4);
    case Ease::OutQuart: return OutPow(t, 4);
    case Ease::InOutQuart: return InOutPow(t, 4);
    case Ease::InQuint: return InPow(t, 5);
    case Ease::OutQuint: return OutPow(t, 5);
    case Ease::InOutQuint: return InOutPow(t, 5);
    case Ease::InExpo: return std::pow(2.f, 10.f * (t - 1.f));
    case Ease::OutExpo: return 1.f - std::pow(2.f, -10.f * t);
    case Ease::InOutExpo:
      return t < 0.5f ? std::pow(2.f, 20.f * t - 10.f) / 2 : (2.f - std::pow(2.f, -20.f * t + 10.f)) / 2;
    case Ease::InCirc: return 1.f - std::sqrt(1.f - t * t);
    case Ease::OutCirc: return std::sqrt(1.f - (t - 1.f) * (t - 1.f));
    case Ease::InOutCirc:
      return t < 0.5f ? (1.f - std::sqrt(1.f - 4 * t * t)) / 2
                      : (std::sqrt(1.f - (2 * t - 2) * (2 * t - 2)) + 1.f) / 2;
    case Ease::InElastic: return InElastic(t, amp, period);
    case Ease::OutElastic: return OutElastic(t, amp, period);
    case Ease::InOutElastic:
      // The in-out curve is two halves of the same shape, each half as long.
      return t < 0.5f ? InElastic(2 * t, amp, period) / 2 : 0.5f + OutElastic(2 * t - 1, amp, period) / 2;
    // Negative while t is below back / (back + 1), about 0.63 with the default overshoot; this is
    // the pull back before the move.
    case Ease::InBack: return t * t * ((back + 1) * t - back);
    case Ease::OutBack: { float u = t - 1; return u * u * ((back + 1) * u + back) + 1; }
    case Ease::InOutBack: {
      // Each half is drawn at half height, so a larger overshoot, about 2.595 for the default
      // 1.70158, offsets part of the loss.
      float s = back * 1.525f;
      if (t < 0.5f) { float u = 2 * t; return u * u * ((s + 1) * u - s) / 2; }
      float u = 2 * t - 2;
      return (u * u * ((s + 1) * u + s) + 2) / 2;
    }
    case Ease::InBounce: return 1.f - OutBounce(1.f - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce: return t < 0.5f ? (1.f - OutBounce(1.f - 2 * t)) / 2 : (1.f + OutBounce(2 * t - 1)) / 2;
  }
  // Reached only by a value outside the enumerators, which is treated as linear.
  return t;
}

std::string_view EaseName(Ease ease) {
  for (auto& [name, value] : EnumNames<Ease>::Get())
    if (value == ease) return name;
  return "Linear";
}

}  // namespace bq
