#pragma once
// The bomb robot drawn on a box. It can keep the box's body kinematic after
// the box's own first-frame set-up has made it dynamic.
#include "platform/engine/component.h"
#include "platform/engine/type_info.h"

class BoomBot : public bq::Component {
 public:
  /// Make the entity's 2D body kinematic one frame after start.
  bool isKinematic = false;

  static void Describe(bq::TypeBuilder<BoomBot>& t);

  void Start() override;

 private:
  bq::Routine SetUp();
};
