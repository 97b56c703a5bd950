#include "platform/ui/ui_system.h"

#include <algorithm>
#include <tuple>

#include "platform/render/camera.h"
#include "platform/render/input.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_panel.h"
#include "platform/ui/text_render.h"
#include "platform/ui/ui_root.h"
#include "platform/ui/widget.h"

namespace bq {

namespace {
constexpr int kMouse = -1;

// Depth-first, parents before children, carrying the nearest panel's depth.
// The walk meets every component of the scene every frame, so it asks the
// entity's per-type cast (worked out once per type) rather than dynamic_cast.
void Visit(Entity* e, std::vector<Widget*>& out, std::vector<int>* panelDepths, int panelDepth, bool refreshRoots) {
  if (!e->IsAlive() || !e->activeSelf()) return;
  for (auto& c : e->components()) {
    if (!c->IsAlive() || !c->enabled()) continue;
    if (auto* p = detail::ComponentAs<UIPanel>(c.get())) {
      panelDepth = p->depth;
      break;
    }
  }
  for (auto& c : e->components()) {
    if (!c->IsAlive() || !c->enabled()) continue;
    if (auto* w = detail::ComponentAs<Widget>(c.get())) {
      out.push_back(w);
      if (panelDepths) panelDepths->push_back(panelDepth);
    } else if (auto* root = detail::ComponentAs<UIRoot>(c.get()); root && refreshRoots) {
      root->Refresh();
    }
  }
  for (Entity* c : e->children()) Visit(c, out, panelDepths, panelDepth, refreshRoots);
}

// Whether a widget takes presses: a raycast target or an interactive button,
// and not a button that is switched off.
bool CatchesPresses(const Widget& w) {
  bool anyButton = false, anyInteractive = false;
  for (auto& c : w.entity().components())
    if (auto* b = dynamic_cast<UIButton*>(c.get()); b && b->IsAlive()) {
      anyButton = true;
      if (b->IsInteractive()) anyInteractive = true;
    }
  // A living button overrides raycastTarget, so a widget whose buttons are all non-interactive
  // lets presses through even when it is a raycast target.
  if (anyButton) return anyInteractive;
  return w.raycastTarget;
}
}  // namespace

UISystem& UISystem::Install(Engine& engine) {
  if (UISystem* s = engine.GetSystem<UISystem>()) return *s;
  // The labels' font is read while the first scene loads, not when the first label measures.
  TextRender::ReadFontAhead(TextStyle{}.font);
  return *engine.AddSystem(std::make_unique<UISystem>(engine));
}

UISystem* UISystem::Get() { return Engine::HasCurrent() ? Engine::Current().GetSystem<UISystem>() : nullptr; }

void UISystem::Collect(std::vector<Widget*>& out, std::vector<int>* panelDepths, bool refreshRoots) const {
  out.clear();
  if (panelDepths) panelDepths->clear();
  // Starts only from entities without a parent; Visit reaches the rest, so none is listed twice.
  for (auto& e : engine_.entities())
    if (!e->parent()) Visit(e.get(), out, panelDepths, 0, refreshRoots);
}

void UISystem::Refresh() {
  Collect(scratch_, &panelDepths_, true);
  for (size_t i = 0; i < scratch_.size(); ++i) {  // parents come before their children
    Widget* w = scratch_[i];
    // Size comes before anchor: ApplyAnchor may replace the size on a stretched axis, and children
    // anchored to this widget read the result later in the loop.
    w->RefreshSize();
    w->ApplyAnchor();
    w->sortingOrder = Widget::SortingOrderFor(panelDepths_[i], w->depth);
  }
}

Widget* UISystem::HitTest(Vec2 screen) const {
  // Within PreUpdate the frame's list is fresh; at other times collect anew,
  // since widgets may have come and gone since.
  std::vector<Widget*> fresh;
  if (!routing_) Collect(fresh, nullptr, false);
  const std::vector<Widget*>& widgets = routing_ ? scratch_ : fresh;
  std::vector<Camera*> cams = Camera::allCameras();  // in order of depth
  std::vector<Vec3> worlds(cams.size());
  std::vector<bool> inside(cams.size());
  for (size_t i = 0; i < cams.size(); ++i) {
    inside[i] = cams[i]->pixelRect().Contains(screen);
    // The world point depends only on the camera, so it is computed once here and not for each
    // widget.
    worlds[i] = cams[i]->ScreenToWorldPoint({screen.x, screen.y, 0});
  }
  Widget* best = nullptr;
  std::tuple<int, int, int, float, uint64_t> bestKey{};
  for (Widget* w : widgets) {
    if (!CatchesPresses(*w)) continue;
    int layerBit = static_cast<int>(layers::Mask(w->entity().layer));
    int camIndex = -1;
    // Scans from the highest depth down and stops at the first camera that draws the layer and has
    // the point in its view.
    for (int i = static_cast<int>(cams.size()) - 1; i >= 0 && camIndex < 0; --i)
      if ((cams[i]->cullingMask & layerBit) && inside[i]) camIndex = i;
    if (camIndex < 0 || !w->ContainsWorldPoint(worlds[camIndex])) continue;
    // Drawn later is on top: camera, sorting layer, order, nearer z, creation.
    std::tuple<int, int, int, float, uint64_t> key{camIndex, w->sortingLayerRank(), w->sortingOrder,
                                                   -w->entity().position().z, w->serial()};
    // Tuples compare from the left, so order 5 beats order 3 on the same camera and sorting layer
    // whatever their z. This test precedes finalAlpha, which walks up to the top of the tree, so
    // widgets that cannot win skip that walk.
    if (best && !(key > bestKey)) continue;
    if (w->finalAlpha() <= 0.01f) continue;
    if (routing_ && !w->IsActiveAndEnabled()) continue;  // a click handler may have removed it this frame
    best = w;
    bestKey = key;
  }
  return best;
}

bool UISystem::ScreenCentre(const Widget& w, Vec2& out) {
  Camera* cam = nullptr;
  for (Camera* c : Camera::allCameras())
    if (c->cullingMask & static_cast<int>(layers::Mask(w.entity().layer))) cam = c;
  if (!cam) return false;
  // The centre comes from the rectangle because the entity's origin is the pivot: a 100 wide
  // widget with pivot x 0 has its centre at local x 50.
  Rect r = w.localRect();
  Vec3 world = w.entity().TransformPoint({r.x + r.width / 2, r.y + r.height / 2, 0});
  Vec3 s = cam->WorldToScreenPoint(world);
  out = {s.x, s.y};
  return true;
}

UISystem::Press* UISystem::FindPress(int pointer) {
  for (auto& p : presses_)
    if (p.pointer == pointer) return &p;
  return nullptr;
}

void UISystem::PointerDown(int pointer, Vec2 screen) {
  // Dropping an earlier press with this id keeps at most one per pointer, which FindPress relies
  // on.
  PointerCancel(pointer);
  // A press that hits no widget is not stored, so its later moves and release do nothing.
  if (Widget* w = HitTest(screen)) presses_.push_back({pointer, w, true});
}

void UISystem::PointerMove(int pointer, Vec2 screen) {
  // Sliding off only clears `over`; the press stays, and sliding back sets it again.
  if (Press* p = FindPress(pointer)) p->over = p->target && HitTest(screen) == p->target.get();
}

void UISystem::PointerUp(int pointer, Vec2 screen) {
  Press* p = FindPress(pointer);
  if (!p) return;
  // The target is copied out first because PointerCancel erases the entry `p` points to. The press
  // is also gone before any click handler runs.
  Ref<Widget> target = p->target;
  PointerCancel(pointer);
  if (target && HitTest(screen) == target.get()) Deliver(*target);
}

void UISystem::PointerCancel(int pointer) {
  presses_.erase(std::remove_if(presses_.begin(), presses_.end(), [&](const Press& p) { return p.pointer == pointer; }),
                 presses_.end());
}

void UISystem::Deliver(Widget& target) {
  ++clicks_;
  // Handlers may destroy the entity or its buttons, so both are held by handles and the button
  // list is complete before the first click.
  Ref<Entity> e(&target.entity());
  std::vector<Ref<UIButton>> buttons;
  for (UIButton* b : target.entity().GetComponents<UIButton>()) buttons.emplace_back(b);
  for (auto& b : buttons)
    if (b && b->IsInteractive()) b->Click();  // handles read empty once a handler destroyed them
  // Sent even when the entity has no buttons, provided it survived the clicks.
  if (e) e->SendMessage("OnClick");
}

void UISystem::UpdateButtonStates() {
  std::vector<Ref<UIButton>> now;
  auto mark = [&](Widget* w, bool hovered, bool pressed) {
    if (!w) return;
    for (UIButton* b : w->entity().GetComponents<UIButton>()) {
      bool seen = std::find(now.begin(), now.end(), b) != now.end();
      // A button already fed this frame can still become pressed through another pointer, but a
      // mere hover does not undo a press.
      if (seen) {
        if (pressed) b->SetPointerState(hovered, true);
        continue;
      }
      b->SetPointerState(hovered, pressed);
      now.push_back(b);
    }
  };
  // Presses go before the hover, so a mouse resting on a button held by a touch leaves it pressed.
  for (auto& p : presses_) mark(p.target.get(), p.over, true);
  mark(hovered_.get(), true, false);
  // Buttons fed last frame but not in this one are set back to neither hovered nor pressed.
  for (auto& b : fed_)
    if (b && std::find(now.begin(), now.end(), b) == now.end()) b->SetPointerState(false, false);
  fed_ = std::move(now);
}

void UISystem::PreUpdate() {
  // Must run before routing_ is set, because HitTest then trusts scratch_ to hold this frame's
  // widgets.
  Refresh();
  routing_ = true;
  for (const Touch& t : Input::touches()) {
    switch (t.phase) {
      case TouchPhase::Began: PointerDown(t.fingerId, t.position); break;
      case TouchPhase::Moved:
      case TouchPhase::Stationary: PointerMove(t.fingerId, t.position); break;
      case TouchPhase::Ended: PointerUp(t.fingerId, t.position); break;
      case TouchPhase::Canceled: PointerCancel(t.fingerId); break;
    }
  }
  Vec2 mouse = Input::mousePosition().xy();
  if (Input::GetMouseButtonDown(0)) PointerDown(kMouse, mouse);
  if (Input::GetMouseButtonUp(0))
    PointerUp(kMouse, mouse);
  else if (Input::GetMouseButton(0))
    PointerMove(kMouse, mouse);
  // The mouse hovers over buttons while no button of it is held, once it
  // has shown itself (a touch screen's mouse never moves from its start).
  if (!mouseSeen_) {
    // The first position read is the baseline. Once the mouse differs from it or the left button
    // is held, mouseSeen_ stays true and this block is not entered again.
    if (!mouseStartKnown_) mouseStart_ = mouse, mouseStartKnown_ = true;
    mouseSeen_ = !(mouse == mouseStart_) || Input::GetMouseButton(0);
  }
  hovered_ = mouseSeen_ && !FindPress(kMouse) ? HitTest(mouse) : nullptr;
  UpdateButtonStates();
  routing_ = false;
}

void UISystem::SceneUnloading() {
  // A click handler may load a scene at once: the frame's list is stale then.
  routing_ = false;
  // Clearing the presses too means one begun in the old scene cannot click anything in the next.
  scratch_.clear();
  panelDepths_.clear();
  presses_.clear();
  hovered_.reset();
  fed_.clear();
}

}  // namespace bq
