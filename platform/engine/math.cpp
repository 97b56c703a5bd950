/*
 * Implements quaternion rotation, conversion to and from Euler angles, and affine matrix
 * arithmetic. Products apply the right-hand operand first, for quaternions and matrices alike, so
 * a parent goes on the left of its child. Euler and EulerAngles must keep to the same axis order,
 * or angles would not survive a round trip.
 */
#include "platform/engine/math.h"

namespace bq {

Quat Quat::AngleAxis(float degrees, Vec3 axis) {
  float len = axis.Length();
  // The axis may have any length, since s divides it out, but a zero axis has no direction and
  // yields no rotation. For 90 degrees about (0, 0, 2), s is 0.7071 / 2, giving z = w = 0.7071.
  if (len < 1e-12f) return {};
  float h = degrees * kDeg2Rad * 0.5f;
  float s = std::sin(h) / len;
  return {axis.x * s, axis.y * s, axis.z * s, std::cos(h)};
}

Quat Quat::operator*(const Quat& o) const {
  return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
          w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

Quat Quat::Euler(float xDeg, float yDeg, float zDeg) {
  // z first, then x, then y: q = qy * qx * qz
  return AngleAxis(yDeg, {0, 1, 0}) * AngleAxis(xDeg, {1, 0, 0}) * AngleAxis(zDeg, {0, 0, 1});
}

static float Wrap360(float a) {
  // fmod keeps the sign, so -90 stays -90 and becomes 270 below.
  a = std::fmod(a, 360.f);
  if (a < 0) a += 360.f;
  // A tiny negative angle plus 360 can round to exactly 360, which lies outside the range.
  if (a >= 360.f) a -= 360.f;
  // Snap values that are 360 within float noise back to 0.
  if (a > 359.9999f) a = 0.f;
  return a;
}

Vec3 Quat::EulerAngles() const {
  // Inverse of Euler(): rotation matrix R = Ry * Rx * Rz.
  float sinX = 2.f * (w * x - y * z);
  // Rounding can push the sine just past 1, where asin would return NaN.
  sinX = mathf::Clamp(sinX, -1.f, 1.f);
  float ex, ey, ez;
  // With x at about 90 or -90 degrees, y and z turn about the same axis and only their combination
  // is known. z is set to 0 and y takes the whole turn.
  if (std::fabs(sinX) > 0.99999f) {
    ex = std::asin(sinX);
    ey = std::atan2(-2.f * (x * z - w * y), 1.f - 2.f * (y * y + z * z));
    ez = 0;
  } else {
    ex = std::asin(sinX);
    ey = std::atan2(2.f * (x * z + w * y), 1.f - 2.f * (x * x + y * y));
    ez = std::atan2(2.f * (x * y + w * z), 1.f - 2.f * (x * x + z * z));
  }
  return {Wrap360(ex * kRad2Deg), Wrap360(ey * kRad2Deg), Wrap360(ez * kRad2Deg)};
}

Vec3 Quat::Rotate(Vec3 v) const {
  Vec3 u{x, y, z};
  // Gives the same result as q * v * inverse(q) with fewer multiplications, but only for a unit
  // quaternion.
  Vec3 t = Vec3::Cross(u, v) * 2.f;
  return v + t * w + Vec3::Cross(u, t);
}

Mat4 Mat4::TRS(Vec3 t, const Quat& r, Vec3 s) {
  Mat4 out;
  float xx = r.x * r.x, yy = r.y * r.y, zz = r.z * r.z;
  float xy = r.x * r.y, xz = r.x * r.z, yz = r.y * r.z;
  float wx = r.w * r.x, wy = r.w * r.y, wz = r.w * r.z;
  float* m = out.m;
  // Each group of four is a column: a rotated axis multiplied by that axis's scale, so scale acts
  // before rotation.
  m[0] = (1 - 2 * (yy + zz)) * s.x; m[1] = 2 * (xy + wz) * s.x;       m[2] = 2 * (xz - wy) * s.x;       m[3] = 0;
  m[4] = 2 * (xy - wz) * s.y;       m[5] = (1 - 2 * (xx + zz)) * s.y; m[6] = 2 * (yz + wx) * s.y;       m[7] = 0;
  m[8] = 2 * (xz + wy) * s.z;       m[9] = 2 * (yz - wx) * s.z;       m[10] = (1 - 2 * (xx + yy)) * s.z; m[11] = 0;
  m[12] = t.x; m[13] = t.y; m[14] = t.z; m[15] = 1;
  return out;
}

Mat4 Mat4::operator*(const Mat4& o) const {
  Mat4 r;
  for (int c = 0; c < 4; ++c)
    for (int row = 0; row < 4; ++row) {
      float v = 0;
      for (int k = 0; k < 4; ++k) v += m[k * 4 + row] * o.m[c * 4 + k];
      r.m[c * 4 + row] = v;
    }
  return r;
}

Vec3 Mat4::MultiplyPoint(Vec3 p) const {
  return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
          m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

Vec3 Mat4::MultiplyVector(Vec3 v) const {
  return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z, m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

Mat4 Mat4::InverseAffine() const {
  // General 3x3 inverse of the linear part, then the translation.
  const float a = m[0], b = m[4], c = m[8], d = m[1], e = m[5], f = m[9], g = m[2], h = m[6], i = m[10];
  float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
  float det = a * A + b * B + c * C;
  Mat4 r;
  // A matrix with almost no volume cannot be inverted, so r is returned as it was built, the
  // identity.
  if (std::fabs(det) < 1e-20f) return r;
  float inv = 1.f / det;
  r.m[0] = A * inv; r.m[4] = -(b * i - c * h) * inv; r.m[8] = (b * f - c * e) * inv;
  r.m[1] = B * inv; r.m[5] = (a * i - c * g) * inv;  r.m[9] = -(a * f - c * d) * inv;
  r.m[2] = C * inv; r.m[6] = -(a * h - b * g) * inv; r.m[10] = (a * e - b * d) * inv;
  // The inverse must undo the translation after unscaling it: for scale 2 and offset 10, the
  // linear part is 0.5 and the offset -5, so 14 maps back to 2.
  Vec3 t = r.MultiplyVector({m[12], m[13], m[14]});
  r.m[12] = -t.x; r.m[13] = -t.y; r.m[14] = -t.z;
  return r;
}

namespace mathf {
float DeltaAngle(float a, float b) {
  // From 350 to 10, -340 wraps to 20; from 10 to 350, 340 exceeds 180 and becomes -20.
  float d = Repeat(b - a, 360.f);
  if (d > 180.f) d -= 360.f;
  return d;
}
}  // namespace mathf

}  // namespace bq
