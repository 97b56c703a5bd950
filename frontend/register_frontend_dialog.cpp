/*
 * Enters the level-complete dialog and the social controller in the type registry under their
 * class names.
 */
#include "frontend/level_complete_dialog.h"
#include "frontend/social_controller.h"
#include "platform/engine/type_info.h"

// The level-complete dialog and sharing.
void RegisterFrontendDialogTypes() {
  auto& r = bq::TypeRegistry::Get();
  r.Add<LevelCompleteDialog>("LevelCompleteDialog");
  r.Add<SocialController>("SocialController");
}
