/*
 * Runs a button's click handlers and eases its tint and scale towards the look of its current
 * state. SetPointerState stores the two pointer flags, state() derives the state from them, and
 * Start and Update pass it through ApplyFeedback. Click is a separate path that does not touch the
 * flags or the easing.
 */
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

// isEnabled is not listed for this type, but it still gates presses through
// UIButton::IsInteractive.
void Button::Describe(TypeBuilder<Button>& t) {
  t.Field("interactable", &Button::interactable);
  DescribeButton(t);
}

Widget* UIButton::widget() const { return entity().GetComponent<Widget>(); }

UIButton::State UIButton::state() const {
  if (!IsInteractive()) return State::Disabled;
  // A press held while the pointer is off the button matches neither test and reads as Normal, so
  // sliding off shows that release will not click.
  if (pressed_ && hovered_) return State::Pressed;
  if (hovered_ && !pressed_) return State::Hover;
  return State::Normal;
}

void UIButton::SetPointerState(bool hovered, bool pressed) {
  hovered_ = hovered;
  pressed_ = pressed;
}

namespace {
// Shared by all buttons, and built on first use, so it is ready whenever a caller sets it.
std::function<void()>& ClickFeedback() {
  static std::function<void()> f;
  return f;
}
}  // namespace

void UIButton::SetClickFeedback(std::function<void()> feedback) { ClickFeedback() = std::move(feedback); }

void UIButton::Click() {
  if (!IsInteractive()) return;
  if (auto feedback = ClickFeedback()) feedback();
  // Copies: a handler may change the lists or destroy this button (its
  // memory stays until the end of the frame; handlers still all run).
  std::vector<ClickTarget> targets = onClick;
  auto actions = actions_;
  std::string name = entity().name;
  for (const ClickTarget& target : targets) {
    if (!target.target || target.message.empty()) continue;
    if (!target.target->SendMessage(target.message))
      Log::Warning("UIBUTTON: '" + name + "': no component of '" + target.target->name + "' answers '" +
                   target.message + "'");
  }
  for (auto& a : actions)
    if (a) a();
}

void UIButton::Start() { ApplyFeedback(true); }

void UIButton::Update() { ApplyFeedback(false); }

// Resets the tint at once. The scale stays as written along with currentScale_, so a later
// ApplyFeedback can still divide it out.
void UIButton::OnDisable() {
  hovered_ = pressed_ = false;
  currentTint_ = tintFrom_ = tintGoal_ = Color::White();
  progress_ = 1;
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
  // Each change of goal starts a fresh ease from where the feedback is now.
  if (!(tintGoal == tintGoal_) || scaleGoal != scaleGoal_) {
    tintGoal_ = tintGoal;
    scaleGoal_ = scaleGoal;
    tintFrom_ = currentTint_;
    scaleFrom_ = currentScale_;
    progress_ = 0;
  }
  if (immediate || duration <= 0)
    progress_ = 1;
  else
    progress_ = mathf::Clamp01(progress_ + entity().engine().unscaledDeltaTime() / duration);
  // Returns the goal itself at the end, free of rounding, so the equality tests below settle and
  // the writes stop.
  auto lerp = [this](float a, float b) { return progress_ >= 1 ? b : a + (b - a) * progress_; };
  currentTint_ = {lerp(tintFrom_.r, tintGoal.r), lerp(tintFrom_.g, tintGoal.g), lerp(tintFrom_.b, tintGoal.b),
                  lerp(tintFrom_.a, tintGoal.a)};
  if (Widget* w = widget(); w && !(w->tint() == currentTint_)) w->SetTint(currentTint_);

  // Scale feedback rides on whatever scale the entity is given elsewhere: a
  // scale set by someone else becomes the new base.
  Vec3 s = entity().localScale();
  // Divides out the feedback written last time: an entity of scale 2 hovered at 1.05 reads 2.1,
  // and 2.1 / 1.05 gives back 2. Without this the factor would compound each frame. A zero factor
  // cannot be divided out, so the scale is then taken as it is.
  Vec3 base = s == lastWrittenScale_ && currentScale_ != 0 ? s / currentScale_ : s;
  // A foreign scale carries no feedback yet, so the factor restarts from 1.
  if (!(s == lastWrittenScale_)) scaleFrom_ = currentScale_ = 1;
  currentScale_ = lerp(scaleFrom_, scaleGoal);
  lastWrittenScale_ = base * currentScale_;
  if (!(lastWrittenScale_ == s)) entity().SetLocalScale(lastWrittenScale_);
}

}  // namespace bq
