/*
 * Enters the interface module's component types in the shared TypeRegistry, each under a string
 * name.
 */
#include "platform/ui/ui.h"

#include "platform/engine/type_info.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_focus.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_outline.h"
#include "platform/ui/ui_panel.h"
#include "platform/ui/ui_root.h"
#include "platform/ui/ui_sprite.h"
#include "platform/ui/ui_texture.h"

namespace bq {

// The names are typed by hand to match the classes, and nothing here checks them against each
// other. A new component type needs its own line.
void RegisterUITypes() {
  auto& r = TypeRegistry::Get();
  r.Add<Widget>("Widget");
  r.Add<UIPanel>("UIPanel");
  r.Add<UIRoot>("UIRoot");
  r.Add<FocusFirst>("FocusFirst");
  r.Add<UILabel>("UILabel");
  r.Add<UISprite>("UISprite");
  r.Add<UITexture>("UITexture");
  r.Add<UIButton>("UIButton");
  r.Add<UIOutline>("UIOutline");
  r.Add<Image>("Image");
  r.Add<RawImage>("RawImage");
  r.Add<Text>("Text");
  r.Add<Button>("Button");
  r.Add<Outline>("Outline");
  r.Add<BoxOutline>("BoxOutline");
}

}  // namespace bq
