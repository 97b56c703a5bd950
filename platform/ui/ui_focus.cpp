/*
 * Keeps one button focused for keyboard and controller use, and moves a ring entity to it.
 * PreUpdate drives the work: it checks the held focus with Reachable, gathers candidates when a
 * move or a lost focus calls for them, applies the navigation actions and ends in UpdateRing.
 * Actions it acts on are consumed through Navigation, and the rest stay available to other
 * readers. The focus and the ring are held as Refs and dropped when a scene unloads.
 */
#include "platform/ui/ui_focus.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/engine.h"
#include "platform/engine/entity.h"
#include "platform/input/navigation.h"
#include "platform/render/input.h"
#include "platform/render/screen.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/widget.h"

namespace bq {
namespace {

constexpr const char* kRingName = "Focus Ring";
constexpr int kRingDepth = 900;  // above the button's siblings in its panel

bool KeysLast() { return Input::lastDevice() != InputDevice::Pointer; }

// An entity counts as within itself, so a hit on the button's own widget passes as well as one on
// a child.
bool Within(const Entity* e, const Entity* root) {
  for (; e; e = e->parent())
    if (e == root) return true;
  return false;
}

}  // namespace

// A repeated call returns the system already installed, so the focus and ring settings survive it.
UIFocus& UIFocus::Install(Engine& engine) {
  if (auto* f = engine.GetSystem<UIFocus>()) return *f;
  return *engine.AddSystem(std::make_unique<UIFocus>(engine));
}

UIFocus* UIFocus::Get() { return Engine::HasCurrent() ? Engine::Current().GetSystem<UIFocus>() : nullptr; }

UIFocus::UIFocus(Engine& engine) : engine_(engine) { Navigation::Reset(); }

void UIFocus::SetRingSprite(std::shared_ptr<Sprite> sprite, UIBorder border, float margin) {
  ringSprite_ = std::move(sprite);
  ringBorder_ = border;
  ringMargin_ = margin;
}

UIButton* UIFocus::focused() const { return focus_.get(); }

void UIFocus::Focus(UIButton* button) { focus_ = button; }

bool UIFocus::ringShown() const { return ring_ && ring_->activeSelf(); }

// Asks the UISystem what lies at the button's centre and accepts the button itself or a
// descendant, such as its label. A dialog covering the centre gives a different hit, which makes
// the button unreachable.
bool UIFocus::Reachable(const UIButton& b) {
  if (!b.IsAlive() || !b.IsInteractive() || !b.entity().activeInHierarchy()) return false;
  Widget* w = b.widget();
  UISystem* ui = UISystem::Get();
  Vec2 at;
  if (!w || !ui || w->finalAlpha() <= 0.01f || !UISystem::ScreenCentre(*w, at)) return false;
  Widget* hit = ui->HitTest(at);
  return hit && Within(&hit->entity(), &b.entity());
}

std::vector<UIFocus::Candidate> UIFocus::Candidates() const {
  std::vector<Candidate> out;
  for (UIButton* b : engine_.FindObjectsOfType<UIButton>()) {
    Vec2 at;
    // Reachable has to come first: it rules out a null widget() before the dereference.
    if (!Reachable(*b) || !UISystem::ScreenCentre(*b->widget(), at)) continue;
    if (std::any_of(out.begin(), out.end(), [&](const Candidate& c) { return &c.button->entity() == &b->entity(); }))
      continue;  // two button components on one entity are one place to focus
    out.push_back({b, at});
  }
  // Reading order; rows are the same within a sixth of a typical button.
  std::sort(out.begin(), out.end(), [](const Candidate& a, const Candidate& b) {
    if (std::fabs(a.at.y - b.at.y) > 20) return a.at.y > b.at.y;
    return a.at.x < b.at.x;
  });
  return out;
}

std::vector<UIButton*> UIFocus::Focusables() const {
  std::vector<UIButton*> out;
  for (const Candidate& c : Candidates()) out.push_back(c.button);
  return out;
}

UIButton* UIFocus::Nearest(const std::vector<Candidate>& all, Vec2 from, Vec2 dir) const {
  // Ahead within 60 degrees either side, scored so that a button straight
  // ahead beats a nearer one far off to the side.
  UIButton* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  for (const Candidate& c : all) {
    if (c.button == focus_.get()) continue;
    // Splits the offset into distance along the direction and distance to the side of it; y grows
    // upward. Going right, a button at (200, 0) scores 200, while one at (100, 60) scores 100 + 60
    // * 2.5 = 250 and loses although it is nearer.
    Vec2 d = c.at - from;
    float along = d.x * dir.x + d.y * dir.y;
    float side = std::fabs(d.x * dir.y - d.y * dir.x);
    // Drops buttons behind or level with the start; 1.8 is about the tangent of 61 degrees.
    if (along <= 1 || side > along * 1.8f) continue;
    float score = along + side * 2.5f;
    if (score < bestScore) bestScore = score, best = c.button;
  }
  return best;
}

UIButton* UIFocus::Default(const std::vector<Candidate>& all) const {
  // The button nearest the middle of the screen: the main choice of most screens.
  Vec2 middle{static_cast<float>(Screen::width()) / 2, static_cast<float>(Screen::height()) / 2};
  UIButton* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  // FocusFirst beats distance; if several buttons carry it, the first in reading order wins.
  for (const Candidate& c : all)
    if (c.button->entity().GetComponent<FocusFirst>()) return c.button;
  for (const Candidate& c : all) {
    float d = (c.at - middle).Length();
    if (d < bestDistance) bestDistance = d, best = c.button;
  }
  return best;
}

void UIFocus::Step(const std::vector<Candidate>& all, int by) {
  if (all.empty()) return;
  int n = static_cast<int>(all.size());
  int at = -1;
  for (int i = 0; i < n; ++i)
    if (all[static_cast<size_t>(i)].button == focus_.get()) at = i;
  // With no current place in the list, stepping forward starts at the first button and backward at
  // the last. The second remainder handles negative sums: with n = 3, going back from 0 gives (-1
  // + 3) % 3 = 2.
  int next = at < 0 ? (by > 0 ? 0 : n - 1) : ((at + by) % n + n) % n;
  focus_ = all[static_cast<size_t>(next)].button;
}

void UIFocus::PreUpdate() {
  // Returns before any action is consumed, so the owner still sees them all; focus_ is kept for
  // later.
  if (movesOwner_ && movesOwner_()) {
    UpdateRing(false);
    return;
  }
  bool moved = Navigation::AnyMove();
  bool valid = focus_ && Reachable(*focus_);
  // Gathering candidates hit-tests the buttons, so it is skipped while a pointer was used last or
  // a valid focus has no move to make. The pointer hides the ring but leaves focus_ in place.
  if (!KeysLast() || (!moved && valid)) {
    UpdateRing(KeysLast() && valid);
    return;
  }
  std::vector<Candidate> all = Candidates();
  if (!valid) {
    // A screen came or went: start again from its main button, and let the
    // first press only show where the focus is.
    focus_ = Default(all);
    // Consuming the actions keeps Press from clicking a button the player has not yet seen
    // focused. With no button to focus they are left alone.
    if (focus_ && moved)
      for (NavAction a : {NavAction::Up, NavAction::Down, NavAction::Left, NavAction::Right, NavAction::Next,
                          NavAction::Previous, NavAction::Press})
        Navigation::Use(a);
    UpdateRing(focus_ != nullptr);
    return;
  }
  Vec2 from;
  UISystem::ScreenCentre(*focus_->widget(), from);
  struct Move {
    NavAction action;
    Vec2 direction;
  };
  // All four directions measure from the centre held at the start of the frame. If Up and Right
  // both find a button, Right is handled later and decides the focus.
  for (Move m : {Move{NavAction::Up, {0, 1}}, Move{NavAction::Down, {0, -1}}, Move{NavAction::Left, {-1, 0}},
                 Move{NavAction::Right, {1, 0}}}) {
    if (!Navigation::Pressed(m.action)) continue;
    if (UIButton* to = Nearest(all, from, m.direction)) {
      focus_ = to;
      Navigation::Use(m.action);
    }
  }
  if (Navigation::Take(NavAction::Next)) Step(all, 1);
  if (Navigation::Take(NavAction::Previous)) Step(all, -1);
  if (Navigation::Pressed(NavAction::Press) && focus_) {
    Navigation::Use(NavAction::Press);
    // A copy of the handle, because click handlers may call Focus and change focus_.
    Ref<UIButton> pressed = focus_;
    if (UISystem* ui = UISystem::Get(); ui && pressed->widget()) ui->ClickWidget(*pressed->widget());
  }
  // Tested afresh, since the click may have destroyed, disabled or covered the button.
  UpdateRing(focus_ && focus_->IsAlive() && Reachable(*focus_));
}

void UIFocus::UpdateRing(bool show) {
  if (!show || !ringSprite_ || !focus_) {
    if (ring_) ring_->SetActive(false);
    return;
  }
  Entity& target = focus_->entity();
  // Made on first use and again after SceneUnloading; otherwise the same entity moves from button
  // to button. As a child it follows the button's motion and scale.
  if (!ring_) {
    ring_ = engine_.CreateEntity(kRingName, &target);
    ring_->AddComponent<UISprite>();
  }
  if (ring_->parent() != &target) ring_->SetParent(&target, false);
  ring_->layer = target.layer;
  auto* sprite = ring_->GetComponent<UISprite>();
  Widget* w = focus_->widget();
  Rect r = w->localRect();
  sprite->sprite = ringSprite_;
  sprite->type = UISprite::Type::Sliced;
  sprite->border = ringBorder_;
  sprite->depth = kRingDepth;
  // The margin is added on both sides: a 200 by 80 button with margin 12 gets a 224 by 104 ring.
  sprite->SetSize({r.width + 2 * ringMargin_, r.height + 2 * ringMargin_});
  // A slow pulse in real time, so the ring shows even while the game is paused.
  float t = static_cast<float>(engine_.realtimeMicros() % 1200000) / 1200000.f;
  sprite->SetAlpha(0.8f + 0.2f * std::sin(t * 6.2831853f));
  // The middle of the rectangle, which differs from the button's origin when its pivot is off
  // centre.
  ring_->SetLocalPosition({r.x + r.width / 2, r.y + r.height / 2, 0});
  ring_->SetLocalScale({1, 1, 1});
  ring_->SetLocalRotation(Quat::Identity());
  if (!ring_->activeSelf()) ring_->SetActive(true);
}

void UIFocus::SceneUnloading() {
  focus_.reset();
  ring_.reset();
}

}  // namespace bq
