#include "frontend/keyboard_focus.h"

#include "platform/engine/resources.h"
#include "platform/render/sprite.h"
#include "platform/ui/ui_focus.h"

void InstallKeyboardFocus(bq::Engine& engine) {
  bq::UIFocus& focus = bq::UIFocus::Install(engine);
  // The ring's corners keep their size; the sides stretch around any button.
  focus.SetRingSprite(bq::Resources::Load<bq::Sprite>("Textures/UI/focus_ring"), {44, 44, 44, 44}, 10);
}
