#pragma once
// Rocks a logo gently from side to side: still for the first 1.5 s of the
// scene, easing into the swing until 4 s, then swinging on a triangle wave
// between -swayStrength/2 and +swayStrength/2 degrees.
#include "platform/engine/component.h"
#include "platform/engine/type_info.h"

class LogoSway : public bq::Component {
 public:
  float swayStrength = 4;
  float speed = 2;
  /// Greatest turn per frame while the sway eases in, degrees.
  float rotateTowardsSpeed = 0.25f;

  static void Describe(bq::TypeBuilder<LogoSway>& t);

  void Update() override;

  float rot() const { return rot_; }

 private:
  float rot_ = 0;
};
