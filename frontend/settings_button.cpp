/*
 * Passes a click on to SettingsPanel::Open, with the authored screen as parent, or null when none
 * is set.
 */
#include "frontend/settings_button.h"

#include "frontend/settings_panel.h"

void SettingsButton::Describe(bq::TypeBuilder<SettingsButton>& t) {
  t.Field("screen", &SettingsButton::screen);
  t.Message("OpenSettings_OnClick", &SettingsButton::OpenSettings_OnClick);
}

void SettingsButton::OpenSettings_OnClick() { SettingsPanel::Open(screen ? screen.get() : nullptr, 0); }
