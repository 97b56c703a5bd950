/*
 * Derives a z angle from the running time each frame, applying it in limited steps while the sway
 * eases in and directly afterwards.
 */
#include "frontend/logo_sway.h"

#include <cmath>

#include "platform/engine/entity.h"
#include "platform/engine/math.h"
#include "platform/engine/time.h"

namespace {
// t bounced back and forth between 0 and length.
float PingPong(float t, float length) {
  if (length <= 0) return 0;
  t = bq::mathf::Repeat(t, length * 2);
  // With length 4, t = 1 gives 1 and t = 5 gives 3, already on the way back.
  return length - std::fabs(t - length);
}
}  // namespace

void LogoSway::Describe(bq::TypeBuilder<LogoSway>& t) {
  t.Field("swayStrength", &LogoSway::swayStrength);
  t.Field("speed", &LogoSway::speed);
  t.Field("rotateTowardsSpeed", &LogoSway::rotateTowardsSpeed);
}

void LogoSway::Update() {
  const float sinceLoad = bq::Time::timeSinceLevelLoad();
  if (sinceLoad <= 1.5f) return;
  // Subtracting half centres the swing: 0 to 4 becomes -2 to 2. At speed 2 a full cycle of 8 takes
  // 4 s.
  rot_ = PingPong(bq::Time::time() * speed, swayStrength) - swayStrength * 0.5f;
  if (sinceLoad < 4.f) {
    // The logo turns only about z: step its angle towards the target.
    float current = entity().eulerAngles().z;
    float delta = bq::mathf::DeltaAngle(current, rot_);
    // A remainder within the limit is taken whole, so the step never overshoots: 1 degree off
    // turns 0.25, 0.1 off turns 0.1.
    float step = std::fabs(delta) <= rotateTowardsSpeed ? delta : std::copysign(rotateTowardsSpeed, delta);
    entity().SetEulerAngles({0, 0, current + step});
  } else {
    entity().SetLocalEulerAngles({0, 0, rot_});
  }
}
