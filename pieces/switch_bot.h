#pragma once
// The robot drawn on a switch box: on "RunSwitch" it throws its lever down
// ("Idle Switch Down") and stays so.
#include "platform/engine/component.h"
#include "platform/engine/type_info.h"

namespace bq {
class SkeletonAnimation;
}

class SwitchBot : public bq::Component {
 public:
  /// Hide the sprite two levels up (the switch box's own block sprite).
  bool disableParentSpriteRenderer = true;

  static constexpr const char* string_RunSwitch = "RunSwitch";
  static constexpr const char* string_IdleSwitchDown = "Idle Switch Down";

  static void Describe(bq::TypeBuilder<SwitchBot>& t);

  void Start() override;
  /// Named-message receiver.
  void RunSwitch();

 private:
  bq::Ref<bq::SkeletonAnimation> skeletalAnimation;
};
