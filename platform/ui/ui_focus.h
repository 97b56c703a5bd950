#pragma once
// Keyboard and game-controller focus for every screen, with no code per
// screen: the focusable buttons are the interactive buttons whose centre a
// tap would reach now (shown, on screen, not covered by a dialog's backdrop),
// so a dialog that comes up takes the focus and hands it back when it goes.
//
// Arrows (d-pad, stick) move to the nearest button in that direction, Tab
// and Shift+Tab step through in reading order, Enter, Space or A click the
// focused button as a tap would. A ring is drawn around the focused button
// while the keyboard or a controller was used last; a pointer hides it. An
// arrow that finds no button that way is left for the screen (a level page
// turns).
//
// A screen starts on its FocusFirst button, else on the one nearest the
// middle. Install after the UISystem. The ring's art is the game's:
// SetRingSprite.
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/system.h"
#include "platform/engine/type_info.h"
#include "platform/ui/ui_sprite.h"

namespace bq {

class Engine;
class Entity;
class Sprite;
class UIButton;
class Widget;

/// Marks the button a screen's focus starts on (else the one nearest the
/// middle of the screen), such as a pause panel's resume.
class FocusFirst : public Component {
 public:
  static void Describe(TypeBuilder<FocusFirst>&) {}
};

class UIFocus : public System {
 public:
  static UIFocus& Install(Engine& engine);
  /// The focus of the current engine, or nullptr.
  static UIFocus* Get();
  explicit UIFocus(Engine& engine);

  void PreUpdate() override;
  void SceneUnloading() override;

  /// The ring drawn around the focused button: a sliced sprite `margin`
  /// reference pixels outside the button's rectangle.
  void SetRingSprite(std::shared_ptr<Sprite> sprite, UIBorder border, float margin);
  /// While this answers true the interface leaves every move alone (a level
  /// steers its own highlight across boxes) and hides the ring.
  void SetMovesOwner(std::function<bool()> ownsMoves) { movesOwner_ = std::move(ownsMoves); }

  /// The focused button, or nullptr.
  UIButton* focused() const;
  void Focus(UIButton* button);
  /// Whether the ring shows now.
  bool ringShown() const;
  /// The buttons that can take the focus now, in reading order (top to
  /// bottom, then left to right on screen).
  std::vector<UIButton*> Focusables() const;
  /// Whether a tap at the button's centre would reach it now.
  static bool Reachable(const UIButton& button);

 private:
  struct Candidate {
    UIButton* button;
    Vec2 at;  // screen centre
  };
  std::vector<Candidate> Candidates() const;
  UIButton* Nearest(const std::vector<Candidate>& all, Vec2 from, Vec2 direction) const;
  UIButton* Default(const std::vector<Candidate>& all) const;
  void Step(const std::vector<Candidate>& all, int by);
  void UpdateRing(bool show);

  Engine& engine_;
  Ref<UIButton> focus_;
  Ref<Entity> ring_;
  std::shared_ptr<Sprite> ringSprite_;
  UIBorder ringBorder_;
  float ringMargin_ = 12;
  std::function<bool()> movesOwner_;
};

}  // namespace bq
