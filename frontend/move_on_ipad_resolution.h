#pragma once
// Moves its entity to another local position on screens close to 4:3.
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/type_info.h"

class MoveOnIPadResolution : public bq::Component {
 public:
  bq::Vec3 newLocalPosition{0, 100, 0};

  static void Describe(bq::TypeBuilder<MoveOnIPadResolution>& t) {
    t.Field("newLocalPosition", &MoveOnIPadResolution::newLocalPosition);
  }

  void Start() override;
};
