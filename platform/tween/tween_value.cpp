#include "platform/tween/tween_value.h"

namespace bq {

Quat TweenValue<Quat>::Lerp(Quat a, Quat b, float t) {
  if (t <= 0) return a;
  if (t >= 1) return b;
  float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  Quat c = b;
  if (dot < 0) {  // the other way round is shorter
    dot = -dot;
    c = {-b.x, -b.y, -b.z, -b.w};
  }
  float wa, wb;
  if (dot > 0.9995f) {  // nearly the same: a straight blend is exact enough
    wa = 1 - t;
    wb = t;
  } else {
    float theta = std::acos(dot);
    float s = std::sin(theta);
    wa = std::sin((1 - t) * theta) / s;
    wb = std::sin(t * theta) / s;
  }
  Quat q{a.x * wa + c.x * wb, a.y * wa + c.y * wb, a.z * wa + c.z * wb, a.w * wa + c.w * wb};
  float len = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
  if (len > 0) q = {q.x / len, q.y / len, q.z / len, q.w / len};
  return q;
}

}  // namespace bq
