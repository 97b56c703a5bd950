#pragma once
// The robot drawn in place of a saw's plain blade. Each one is mirrored at
// random so the blade bots of a level do not all look the same.
#include "platform/engine/component.h"
#include "platform/engine/type_info.h"

class BladeBot : public bq::Component {
 public:
  bool flipX = true;
  bool flipY = false;
  bool flipZ = true;
  /// Hides the parent saw's own sprite.
  bool disableParentSpriteRenderer = true;

  static void Describe(bq::TypeBuilder<BladeBot>& t);

  void Start() override;
};
