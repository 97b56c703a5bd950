#pragma once
// Runs the interface each frame, right after input: brings every widget's
// size, anchor and draw order up to date, then routes touches and the
// mouse to widgets. A press goes to the topmost widget under the pointer
// that catches presses: a visible widget (final alpha above 0.01) that is a
// raycast target or carries an interactive button; disabled buttons let
// presses through. The camera used for a widget is the highest-depth camera
// that draws its layer. A press that ends on the widget it started on
// clicks it (see UIButton); one that ends elsewhere does nothing.
//
// Install after the input system (RenderSystem::Install or
// InputSystem::Install) so the frame's input is already applied.
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/engine/system.h"

namespace bq {

class Widget;
class UIButton;

class UISystem : public System {
 public:
  explicit UISystem(Engine& engine) : engine_(engine) {}
  /// Adds the system to the engine (once; later calls return the same one).
  static UISystem& Install(Engine& engine);
  /// The system of the current engine, or nullptr.
  static UISystem* Get();

  void PreUpdate() override;
  void SceneUnloading() override;

  /// Whether a screen point (pixels, lower-left origin) is over a widget
  /// that catches presses, so the game can leave such taps alone.
  bool IsPointerOverUI(Vec2 screen) const { return HitTest(screen) != nullptr; }
  /// The topmost widget catching presses at a screen point, or nullptr.
  Widget* HitTest(Vec2 screen) const;
  /// Updates sizes, anchors and draw order of every active widget now.
  void Refresh();

  // Pointer events, as PreUpdate feeds them from Input (id -1 is the mouse).
  void PointerDown(int pointer, Vec2 screen);
  void PointerMove(int pointer, Vec2 screen);
  void PointerUp(int pointer, Vec2 screen);
  void PointerCancel(int pointer);

  /// Clicks a widget as a finished press would (the keyboard's Enter).
  void ClickWidget(Widget& target) { Deliver(target); }
  /// Where a widget's centre is on screen (pixels, lower-left origin), through
  /// the deepest camera that draws its layer; false when no camera does.
  static bool ScreenCentre(const Widget& widget, Vec2& out);

  /// Clicks delivered since start (tests and diagnostics).
  int clickCount() const { return clicks_; }

 private:
  struct Press {
    int pointer;
    Ref<Widget> target;
    bool over = true;
  };
  void Collect(std::vector<Widget*>& out, std::vector<int>* panelDepths, bool refreshRoots) const;
  void Deliver(Widget& target);
  void UpdateButtonStates();
  Press* FindPress(int pointer);

  Engine& engine_;
  std::vector<Press> presses_;
  Ref<Widget> hovered_;
  std::vector<Ref<UIButton>> fed_;  // buttons whose pointer state we set
  std::vector<Widget*> scratch_;
  std::vector<int> panelDepths_;  // the nearest panel's depth for each of scratch_
  int clicks_ = 0;
  bool routing_ = false;  // inside PreUpdate: scratch_ holds this frame's widgets
  bool mouseSeen_ = false, mouseStartKnown_ = false;
  Vec2 mouseStart_;
};

}  // namespace bq
