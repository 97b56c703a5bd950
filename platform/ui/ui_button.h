#pragma once
// A pressable widget. The rectangle is the Widget on the same entity. A
// press that starts and ends on the button (the topmost interactive widget
// under the pointer both times) is a click: the button sends each `onClick`
// entry's message to its target entity (Entity::SendMessage), calls the
// actions added in code, and the UISystem then sends "OnClick" to the
// button's own entity. A disabled button is greyed, lets presses through to
// what lies beneath it, and never clicks.
//
// Feedback: the widget (and the widgets under it) is tinted and the entity
// scaled for hover and press, easing over `duration` seconds of unscaled time.
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/engine/type_info.h"

namespace bq {

class Entity;
class Widget;

class UIButton : public Component {
 public:
  enum class State { Normal, Hover, Pressed, Disabled };

  /// A data-bound click handler: a named message for an entity.
  struct ClickTarget {
    Ref<Entity> target;
    std::string message;
    static void Describe(RecordBuilder<ClickTarget>& r) {
      r.Field("target", &ClickTarget::target);
      r.Field("message", &ClickTarget::message);
    }
  };

  static void Describe(TypeBuilder<UIButton>& t);
  template <class T>
  static void DescribeButton(TypeBuilder<T>& t);
  void Start() override;
  void Update() override;
  void OnDisable() override;

  // Author-set fields.
  bool isEnabled = true;
  std::vector<ClickTarget> onClick;
  Color hoverColor{1, 1, 1, 1};
  Color pressedColor{0.8f, 0.8f, 0.8f, 1};
  Color disabledColor{0.5f, 0.5f, 0.5f, 1};
  float hoverScale = 1.05f;
  float pressedScale = 0.95f;
  float duration = 0.1f;

  /// Whether presses count now (enabled component and switched on).
  virtual bool IsInteractive() const { return isEnabled && enabled(); }
  /// Adds a click handler from code.
  void AddOnClick(std::function<void()> action) { actions_.push_back(std::move(action)); }
  void ClearOnClickActions() { actions_.clear(); }

  /// Runs the click handlers (the UISystem calls it; tests may too).
  void Click();
  /// Runs before the handlers of every click of every button: the game's
  /// click sound. Empty by default.
  static void SetClickFeedback(std::function<void()> feedback);
  /// The pointer's relation to the button, set by the UISystem.
  void SetPointerState(bool hovered, bool pressed);
  State state() const;
  Widget* widget() const;

 private:
  void ApplyFeedback(bool immediate);
  std::vector<std::function<void()>> actions_;
  bool hovered_ = false, pressed_ = false;
  Color currentTint_ = Color::White(), tintFrom_ = Color::White(), tintGoal_ = Color::White();
  float currentScale_ = 1, scaleFrom_ = 1, scaleGoal_ = 1;
  float progress_ = 1;
  Vec3 lastWrittenScale_{1, 1, 1};
};

/// The engine UI layer's button element: `interactable` switches it.
class Button : public UIButton {
 public:
  static void Describe(TypeBuilder<Button>& t);
  bool interactable = true;
  bool IsInteractive() const override { return interactable && UIButton::IsInteractive(); }
};

template <class T>
void UIButton::DescribeButton(TypeBuilder<T>& t) {
  t.Field("onClick", static_cast<std::vector<ClickTarget> T::*>(&T::onClick));
  t.Field("hoverColor", static_cast<Color T::*>(&T::hoverColor));
  t.Field("pressedColor", static_cast<Color T::*>(&T::pressedColor));
  t.Field("disabledColor", static_cast<Color T::*>(&T::disabledColor));
  t.Field("hoverScale", static_cast<float T::*>(&T::hoverScale));
  t.Field("pressedScale", static_cast<float T::*>(&T::pressedScale));
  t.Field("duration", static_cast<float T::*>(&T::duration));
}

}  // namespace bq
