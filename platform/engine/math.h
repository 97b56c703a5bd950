/*
 * Defines plain value types for vectors, rotations, colours and matrices, plus scalar helpers. The
 * types own nothing and can be copied freely. Their defaults differ in meaning: vectors start at
 * zero, Quat and Mat4 start as the identity, and Color starts as opaque white. Angles are in
 * degrees at the interface and are turned into radians only for the trigonometric calls.
 */
#pragma once
// Small value types for positions, rotations and colours.
#include <cmath>
#include <cstdint>

namespace bq {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
  Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
  Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
  // Compares exactly, as do the other types here; use Approximately on the components when the
  // values come from calculation.
  constexpr bool operator==(const Vec2&) const = default;
  float Length() const { return std::sqrt(x * x + y * y); }
  float SqrLength() const { return x * x + y * y; }
  // A vector too short to have a reliable direction gives zero rather than a division by almost
  // nothing.
  Vec2 Normalized() const { float l = Length(); return l > 1e-12f ? Vec2{x / l, y / l} : Vec2{}; }
  static float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
  static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
};
inline Vec2 operator*(float s, Vec2 v) { return v * s; }

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  // Implicit on purpose, so a Vec2 can be passed wherever a Vec3 is expected, with z = 0. Going
  // back needs an explicit xy(), because it drops z.
  constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}  // NOLINT: Vec2 widens freely
  constexpr Vec2 xy() const { return {x, y}; }
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  constexpr bool operator==(const Vec3&) const = default;
  float Length() const { return std::sqrt(x * x + y * y + z * z); }
  static Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
  static Vec3 Cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
  static float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
};
inline Vec3 operator*(float s, Vec3 v) { return v * s; }

/// Rotation as a unit quaternion. Euler angles are in degrees and follow the
/// usual game-engine order: a turn about z, then about x, then about y.
struct Quat {
  float x = 0, y = 0, z = 0, w = 1;
  static Quat Identity() { return {}; }
  static Quat AngleAxis(float degrees, Vec3 axis);
  static Quat Euler(float xDeg, float yDeg, float zDeg);
  static Quat Euler(Vec3 e) { return Euler(e.x, e.y, e.z); }
  Vec3 EulerAngles() const;  ///< each in [0, 360)
  Quat operator*(const Quat& o) const;
  Vec3 Rotate(Vec3 v) const;
  // This is the conjugate, which equals the inverse only while the quaternion has unit length.
  Quat Inverse() const { return {-x, -y, -z, w}; }
  // q and -q describe the same rotation but do not compare equal.
  bool operator==(const Quat&) const = default;
};

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr bool operator==(const Color&) const = default;
  // Multiplies channel by channel, alpha included, so white leaves a colour unchanged and Clear()
  // turns it fully transparent.
  constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

/// Column-major affine 4x4 matrix, used for world transforms.
struct Mat4 {
  // The element at row r and column c is m[c * 4 + r], which puts the translation in m[12] to
  // m[14].
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  static Mat4 TRS(Vec3 t, const Quat& r, Vec3 s);
  Mat4 operator*(const Mat4& o) const;
  Vec3 MultiplyPoint(Vec3 p) const;
  Vec3 MultiplyVector(Vec3 v) const;
  Vec3 Translation() const { return {m[12], m[13], m[14]}; }
  Mat4 InverseAffine() const;
};

namespace mathf {
inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Clamp01(float v) { return Clamp(v, 0.f, 1.f); }
// t is limited to 0..1, so Lerp(0, 10, 1.5) gives 10 where LerpUnclamped gives 15.
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// floor, unlike truncation, also wraps negative input upwards: Repeat(-30, 360) is -30 + 360 =
// 330. The length must be positive. Rounding can make the result equal to length itself, for
// instance with a tiny negative t, so do not count on it being strictly smaller.
inline float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.f, length); }
/// Shortest signed difference from a to b in degrees, in (-180, 180].
float DeltaAngle(float a, float b);
// Zero counts as positive, so the result is 1 or -1 and never 0.
inline float Sign(float v) { return v >= 0 ? 1.f : -1.f; }
// The tolerance grows with the larger magnitude but never falls below 1e-5. At 1000 it is 0.01, so
// 1000 and 1000.005 match, while 0 and 0.005 do not.
inline bool Approximately(float a, float b) { return std::fabs(a - b) < 1e-5f * std::fmax(1.f, std::fmax(std::fabs(a), std::fabs(b))); }
}  // namespace mathf

}  // namespace bq
