#pragma once
// Switches the camera's post-processing off: on the first frame, the
// post-processing component on the same entity (registered under the type
// name "PostProcessLayer"), if there is one, is disabled.
#include "platform/engine/component.h"
#include "platform/engine/type_info.h"

class SetupPostEffects : public bq::Component {
 public:
  static constexpr const char* string_PostProcessLayer = "PostProcessLayer";

  static void Describe(bq::TypeBuilder<SetupPostEffects>&) {}

  void Start() override;
};
