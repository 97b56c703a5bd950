#pragma once
// The wind robot. Its wind is a 2D area effector on a separate entity; this
// component prepares that entity's body and staggers the robot's animations
// so that neighbouring wind bots move out of step.
#include "platform/engine/component.h"
#include "platform/engine/type_info.h"

namespace bq {
class Rigidbody2D;
class SkeletonAnimation;
}  // namespace bq

class WindBot : public bq::Component {
 public:
  /// The robot's body animation.
  bq::Ref<bq::SkeletonAnimation> skeletalAnimation;
  /// The blowing-air animation.
  bq::Ref<bq::SkeletonAnimation> skeletalAnimationWindEffect;
  /// The body of the entity that carries the wind's area effector.
  bq::Ref<bq::Rigidbody2D> areaEffector;

  static constexpr const char* string_NoEffector = "WINDBOT: References are not setup for the area Effector!";

  static void Describe(bq::TypeBuilder<WindBot>& t);

  void Start() override;

 private:
  bq::Routine SetUp();
};
