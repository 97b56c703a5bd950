/*
 * Compares the label with the last used device every frame and writes text or alpha only when they
 * differ.
 */
#include "frontend/input_prompt.h"

#include "platform/engine/entity.h"
#include "platform/render/input.h"
#include "platform/ui/ui_label.h"

void InputPrompt::Describe(bq::TypeBuilder<InputPrompt>& t) {
  t.Field("keyboardText", &InputPrompt::keyboardText);
  t.Field("gamepadText", &InputPrompt::gamepadText);
  t.Field("hideForPointer", &InputPrompt::hideForPointer);
}

void InputPrompt::Update() {
  auto* label = entity().GetComponent<bq::UILabel>();
  if (!label) return;
  bq::InputDevice device = bq::Input::lastDevice();
  const std::string& text = device == bq::InputDevice::Gamepad ? gamepadText : keyboardText;
  if (label->text != text) label->text = text;
  // Hiding uses alpha and leaves the entity active, so Update keeps running and can bring the
  // label back.
  float alpha = hideForPointer && device == bq::InputDevice::Pointer ? 0.f : 1.f;
  if (label->alpha() != alpha) label->SetAlpha(alpha);
}
