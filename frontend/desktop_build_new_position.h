#pragma once
// Offers an offset position for an element, used when the player's own face
// is shown on the hero (authored bindings call ApplyOffset).
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/type_info.h"

class DesktopBuildNewPosition : public bq::Component {
 public:
  bq::Vec3 desktopPosition{-0.333f, 0, 0};

  static void Describe(bq::TypeBuilder<DesktopBuildNewPosition>& t) {
    t.Field("desktopPosition", &DesktopBuildNewPosition::desktopPosition);
    t.Message("ApplyOffset", &DesktopBuildNewPosition::ApplyOffset);
  }

  void Start() override;
  /// desktopPosition with the player's own face, the origin without.
  void ApplyOffset();

 private:
  bq::Routine WaitOneFrame();
};
