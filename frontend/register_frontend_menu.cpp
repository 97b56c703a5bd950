/*
 * Adds the menu, level selection and ending components to the shared type registry, pairing each
 * class with the string it is registered under.
 */
#include "frontend/ending_black_gradient.h"
#include "frontend/ending_hero_face.h"
#include "frontend/ending_text.h"
#include "frontend/level_item.h"
#include "frontend/level_record_strip.h"
#include "frontend/level_select_controller.h"
#include "frontend/logo_sway.h"
#include "frontend/save_warning.h"
#include "frontend/menu_controller.h"
#include "frontend/menu_page_spacing.h"
#include "platform/engine/type_info.h"

// This definition replaces the weak empty default that RegisterFrontendTypes would otherwise call.
// Name and signature must match it exactly, or the default runs and none of these types is
// registered.
void RegisterFrontendMenuTypes() {
  auto& r = bq::TypeRegistry::Get();
  r.Add<MenuController>("MenuController");
  r.Add<LevelSelectController>("LevelSelectController");
  r.Add<LevelItem>("LevelItem");
  r.Add<EndingBlackGradient>("EndingBlackGradient");
  r.Add<EndingText>("EndingText");
  r.Add<EndingHeroFace>("EndingHeroFace");
  r.Add<LogoSway>("LogoSway");
  r.Add<MenuPageSpacing>("MenuPageSpacing");
  r.Add<SaveWarning>("SaveWarning");
  r.Add<LevelRecordStrip>("LevelRecordStrip");
}
