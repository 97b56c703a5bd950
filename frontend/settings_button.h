#pragma once
// A button that opens the settings panel over the screen it belongs to.
#include "platform/engine/component.h"
#include "platform/engine/entity.h"
#include "platform/engine/type_info.h"

class SettingsButton : public bq::Component {
 public:
  // Authored: the root the panel is built under (one that stays with the camera).
  bq::Ref<bq::Entity> screen;

  static void Describe(bq::TypeBuilder<SettingsButton>& t);
  void OpenSettings_OnClick();
};
