#pragma once
// How each animated value type is blended, offset and snapped.
#include <cmath>

#include "platform/engine/math.h"

namespace bq {

template <class T>
struct TweenValue;

// Blends are written a*(1-t) + b*t so that t = 0 and t = 1 give the ends
// exactly, whatever the rounding in between.
template <>
struct TweenValue<float> {
  static float Lerp(float a, float b, float t) { return a * (1 - t) + b * t; }
  static float Add(float a, float b) { return a + b; }
  static float Snap(float v) { return std::round(v); }
};

template <>
struct TweenValue<Vec2> {
  static Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a * (1 - t) + b * t; }
  static Vec2 Add(Vec2 a, Vec2 b) { return a + b; }
  static Vec2 Snap(Vec2 v) { return {std::round(v.x), std::round(v.y)}; }
};

template <>
struct TweenValue<Vec3> {
  static Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a * (1 - t) + b * t; }
  static Vec3 Add(Vec3 a, Vec3 b) { return a + b; }
  static Vec3 Snap(Vec3 v) { return {std::round(v.x), std::round(v.y), std::round(v.z)}; }
};

template <>
struct TweenValue<Color> {
  static Color Lerp(Color a, Color b, float t) {
    float s = 1 - t;
    return {a.r * s + b.r * t, a.g * s + b.g * t, a.b * s + b.b * t, a.a * s + b.a * t};
  }
  static Color Add(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
  static Color Snap(Color v) { return v; }  // colours live in [0, 1]: nothing to round
};

/// Rotations blend along the shortest arc (spherical interpolation).
template <>
struct TweenValue<Quat> {
  static Quat Lerp(Quat a, Quat b, float t);
  static Quat Add(Quat a, Quat b) { return a * b; }  // relative: turn further by b
  static Quat Snap(Quat v) { return v; }
};

}  // namespace bq
