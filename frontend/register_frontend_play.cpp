/*
 * Adds the level scene's components to the shared type registry: its interface, pause and settings
 * panels, hints and screen-fitting helpers. RegisterFrontendTypes calls it after the dialog and
 * menu parts, and it overrides a weak empty function of the same name.
 */
#include "frontend/camera_ratio_scaler.h"
#include "frontend/desktop_build_new_position.h"
#include "frontend/hint_ladder.h"
#include "frontend/input_prompt.h"
#include "frontend/level_complete_dialog.h"
#include "frontend/move_on_ipad_resolution.h"
#include "frontend/pause_controller.h"
#include "frontend/settings_button.h"
#include "frontend/settings_panel.h"
#include "frontend/setup_post_effects.h"
#include "frontend/show_gizmo.h"
#include "frontend/ui_controller.h"
#include "platform/engine/type_info.h"

// The level scene's interface and the screen fitting.
void RegisterFrontendPlayTypes() {
  // Get returns the registry by reference; binding it with auto& makes the additions land in the
  // shared one.
  auto& r = bq::TypeRegistry::Get();
  r.Add<UIController>("UIController");
  r.Add<CameraAspectRatioScaler>("CameraAspectRatioScaler");
  r.Add<MoveOnIPadResolution>("MoveOnIPadResolution");
  r.Add<DesktopBuildNewPosition>("DesktopBuildNewPosition");
  r.Add<SetupPostEffects>("SetupPostEffects");
  r.Add<ShowGizmo>("ShowGizmo");
  r.Add<PauseController>("PauseController");
  r.Add<SettingsPanel>("SettingsPanel");
  r.Add<SettingsButton>("SettingsButton");
  r.Add<InputPrompt>("InputPrompt");
  r.Add<HintLadder>("HintLadder");
}
