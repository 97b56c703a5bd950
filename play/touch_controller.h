#pragma once
// A plain click reader: a click on an entity whose tag holds "box" sends it
// the named message "OnClick". Level pieces do not answer it (they get taps
// through GameplayController's dispatch); it serves authored scenes that
// give some entity an "OnClick" handler. No scene of the game carries it.
#include "platform/engine/component.h"
#include "platform/engine/type_info.h"

class TouchController : public bq::Component {
 public:
  static constexpr const char* string_OnClick = "OnClick";

  static void Describe(bq::TypeBuilder<TouchController>&) {}

  void Update() override;
};
