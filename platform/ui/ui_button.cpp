#include "platform/ui/ui_button.h"

#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/entity.h"
#include "platform/engine/log.h"
#include "platform/ui/widget.h"

namespace bq {

void UIButton::Describe(TypeBuilder<UIButton>& t) {
  t.Field("isEnabled", &UIButton::isEnabled);
  DescribeButton(t);
}

void Button::Describe(TypeBuilder<Button>& t) {
  t.Field("interactable", &Button::interactable);
  DescribeButton(t);
}

Widget* UIButton::widget() const { return entity().GetComponent<Widget>(); }

UIButton::State UIButton::state() const {
  if (!IsInteractive()) return State::Disabled;
  if (pressed_ && hovered_) return State::Pressed;
  if (hovered_ && !pressed_) return State::Hover;
  return State::Normal;
}

void UIButton::SetPointerState(bool hovered, bool pressed) {
  hovered_ = hovered;
  pressed_ = pressed;
}

void UIButton::Click() {
  if (!IsInteractive()) return;
  Ref<UIButton> self(this);
  for (size_t i = 0; i < onClick.size() && self; ++i) {
    ClickTarget target = onClick[i];  // a handler may change the list
    if (!target.target || target.message.empty()) continue;
    if (!target.target->SendMessage(target.message))
      Log::Warning("UIBUTTON: '" + entity().name + "': no component of '" + target.target->name + "' answers '" +
                   target.message + "'");
  }
  auto actions = actions_;
  for (auto& a : actions) {
    if (!self) break;
    if (a) a();
  }
}

void UIButton::Start() { ApplyFeedback(true); }

void UIButton::Update() { ApplyFeedback(false); }

void UIButton::OnDisable() {
  hovered_ = pressed_ = false;
  if (Widget* w = widget()) w->SetTint(Color::White());
}

void UIButton::ApplyFeedback(bool immediate) {
  Color tintGoal = Color::White();
  float scaleGoal = 1;
  switch (state()) {
    case State::Normal: break;
    case State::Hover: tintGoal = hoverColor, scaleGoal = hoverScale; break;
    case State::Pressed: tintGoal = pressedColor, scaleGoal = pressedScale; break;
    case State::Disabled: tintGoal = disabledColor; break;
  }
  float t = 1;
  if (!immediate && duration > 0) t = mathf::Clamp01(entity().engine().unscaledDeltaTime() / duration);
  auto lerp = [t](float a, float b) { return a + (b - a) * t; };
  currentTint_ = {lerp(currentTint_.r, tintGoal.r), lerp(currentTint_.g, tintGoal.g), lerp(currentTint_.b, tintGoal.b),
                  lerp(currentTint_.a, tintGoal.a)};
  if (Widget* w = widget(); w && !(w->tint() == currentTint_)) w->SetTint(currentTint_);

  // Scale feedback on top of whatever scale the entity is given elsewhere:
  // a scale set by someone else becomes the new base.
  Vec3 s = entity().localScale();
  Vec3 base = s == lastWrittenScale_ ? s / currentScale_ : s;
  if (!(s == lastWrittenScale_)) currentScale_ = 1;
  float next = lerp(currentScale_, scaleGoal);
  if (std::fabs(next - scaleGoal) < 1e-3f) next = scaleGoal;
  if (next != currentScale_ || !(s == lastWrittenScale_)) {
    currentScale_ = next;
    lastWrittenScale_ = base * currentScale_;
    if (!(lastWrittenScale_ == s)) entity().SetLocalScale(lastWrittenScale_);
  }
}

}  // namespace bq
