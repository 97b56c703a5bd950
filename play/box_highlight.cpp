/*
 * Each update rebuilds the list of boxes a tap can reach, drops a target that has left it, turns
 * navigation actions into a new target or an injected touch, and then places or hides the ring.
 * Choices between boxes are made in screen coordinates, while the reach test and the ring work in
 * world units. The target outlives the ring's visibility: hiding the ring for the pointer or a
 * pause leaves current_ set, so the keys can resume from the same box. Nearest and Step rely on
 * Update having checked current_ against the list they are given.
 */
#include "play/box_highlight.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "core/game_master.h"
#include "pieces/box_controller.h"
#include "play/gameplay_controller.h"
#include "platform/engine/engine.h"
#include "platform/engine/entity.h"
#include "platform/engine/resources.h"
#include "platform/engine/time.h"
#include "platform/input/navigation.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/render/camera.h"
#include "platform/render/input.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/ui_focus.h"
#include "platform/ui/ui_system.h"

namespace {

bool Tappable(const BoxController& b) {
  return b.boxType == BoxController::BoxType::CanBeDestroy || b.boxType == BoxController::BoxType::CanMakeExplosion;
}

// Without a main camera the world point comes back unchanged, so ordering and direction still
// work, but in world units.
bq::Vec2 ScreenOf(bq::Vec2 world) {
  bq::Camera* cam = bq::Camera::main();
  if (!cam) return world;
  bq::Vec3 s = cam->WorldToScreenPoint({world.x, world.y, 0});
  return {s.x, s.y};
}

// The collider's centre comes first because the reach test casts at this point and the entity's
// origin may lie off the collider.
bq::Vec2 Centre(const BoxController& b) {
  if (auto* c = b.entity().GetComponent<bq::Collider2D>()) return c->bounds().center();
  bq::Vec3 p = b.entity().position();
  return {p.x, p.y};
}

bool KeysLast() { return bq::Input::lastDevice() != bq::InputDevice::Pointer; }

}  // namespace

void BoxHighlight::Describe(bq::TypeBuilder<BoxHighlight>&) {}

bool BoxHighlight::LevelTakesTaps() {
  return GameMaster::Gameplay && GameMaster::Gameplay->isEnableTouchGamePlay && GameMaster::isGameStart &&
         bq::Time::timeScale() > 0;
}

void BoxHighlight::Awake() {
  sprite_ = bq::Resources::Load<bq::Sprite>(string_highlightSprite);
  if (auto* focus = bq::UIFocus::Get()) {
    bq::Ref<BoxHighlight> self(this);
    // The focus calls this later, so it holds a Ref and tests it before use. Sharing
    // LevelTakesTaps with Update keeps both agreed on who has the moves.
    focus->SetMovesOwner([self] { return self && self->enabled() && LevelTakesTaps(); });
  }
}

void BoxHighlight::OnDestroy() {
  if (auto* focus = bq::UIFocus::Get()) focus->SetMovesOwner(nullptr);
}

bool BoxHighlight::shown() const { return ring_ && ring_->activeSelf(); }

std::vector<BoxController*> BoxHighlight::Tappable() const {
  std::vector<std::pair<BoxController*, bq::Vec2>> found;
  bq::Camera* cam = bq::Camera::main();
  bq::UISystem* ui = bq::UISystem::Get();
  // The same capacity as the results array in GameplayController, so both consider equally many
  // colliders at a point.
  std::array<bq::RaycastHit2D, 5> hits{};
  for (BoxController* b : entity().engine().FindObjectsOfType<BoxController>()) {
    if (!::Tappable(*b) || !b->entity().IsAlive()) continue;
    bq::Vec2 world = Centre(*b);
    bq::Vec2 at = ScreenOf(world);
    if (cam && !cam->pixelRect().Contains(at)) continue;
    if (ui && ui->IsPointerOverUI(at)) continue;  // a tap there would go to the header
    // The box a tap at its centre reaches must be this one (the dispatch
    // takes the first box under the finger).
    int n = bq::Physics2D::RaycastNonAlloc(world, {0, 0}, hits);
    BoxController* first = nullptr;
    for (int i = 0; i < n && !first; ++i) {
      bq::Collider2D* c = hits[static_cast<size_t>(i)].collider;
      // Colliders without a box leave first null and the search goes on, as HandleTap does with
      // the cage.
      if (c && c->IsAlive()) first = c->entity().GetComponent<BoxController>();
    }
    if (first == b) found.emplace_back(b, at);
  }
  std::sort(found.begin(), found.end(), [](auto& a, auto& b) {
    if (std::fabs(a.second.y - b.second.y) > 24) return a.second.y > b.second.y;
    return a.second.x < b.second.x;
  });
  std::vector<BoxController*> out;
  for (auto& f : found) out.push_back(f.first);
  return out;
}

// Needs a non-null current_. For a unit direction, along is the distance that way and side the
// distance off the line. Moving right, a box at (100, 40) scores 100 + 40 * 2.5 = 200 and loses to
// one at (150, 0) with 150.
BoxController* BoxHighlight::Nearest(const std::vector<BoxController*>& all, bq::Vec2 dir) const {
  bq::Vec2 from = ScreenOf(Centre(*current_));
  BoxController* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  for (BoxController* b : all) {
    if (b == current_.get()) continue;
    bq::Vec2 d = ScreenOf(Centre(*b)) - from;
    float along = d.x * dir.x + d.y * dir.y;
    float side = std::fabs(d.x * dir.y - d.y * dir.x);
    // Drops boxes behind or level with the current one, and those more than about 61 degrees off
    // the direction.
    if (along <= 1 || side > along * 1.8f) continue;
    float score = along + side * 2.5f;
    if (score < bestScore) bestScore = score, best = b;
  }
  return best;
}

void BoxHighlight::Step(const std::vector<BoxController*>& all, int by) {
  if (all.empty()) return;
  int n = static_cast<int>(all.size());
  auto it = std::find(all.begin(), all.end(), current_.get());
  int at = it == all.end() ? -1 : static_cast<int>(it - all.begin());
  // With no current box, forward starts at the first and backward at the last. The second modulo
  // keeps the index positive: from 0 by -1 among 3, (-1 + 3) % 3 gives 2.
  int next = at < 0 ? (by > 0 ? 0 : n - 1) : ((at + by) % n + n) % n;
  current_ = all[static_cast<size_t>(next)];
}

void BoxHighlight::Tap(BoxController& box) {
  // A finger down and up at the box's place: the level's dispatch reads it
  // on the next frame exactly as a touch.
  bq::Vec2 at = ScreenOf(Centre(box));
  bq::Input::InjectTouchDown(kKeyboardFinger, at);
  bq::Input::InjectTouchUp(kKeyboardFinger, at);
}

void BoxHighlight::Update() {
  if (!LevelTakesTaps()) {
    ShowOn(nullptr);
    return;
  }
  bool keys = KeysLast();
  std::vector<BoxController*> all;
  bool valid = current_ && current_->entity().IsAlive();
  // The list costs a physics query per candidate, so it is skipped when there is no target to
  // check and no key input to serve.
  if (valid || keys) all = Tappable();
  // A living box can still drop out, for instance by moving off screen or under the interface.
  if (valid && std::find(all.begin(), all.end(), current_.get()) == all.end()) valid = false;
  if (!valid) current_.reset();
  if (keys) {
    bool moved = false;
    if (!current_ && !all.empty() && bq::Navigation::AnyMove()) {
      // The first move only shows where the highlight is.
      current_ = all.front();
      // Next, Previous and Press are tested below without looking at moved, so they must be used
      // up here too.
      for (bq::NavAction a : {bq::NavAction::Up, bq::NavAction::Down, bq::NavAction::Left, bq::NavAction::Right,
                              bq::NavAction::Next, bq::NavAction::Previous, bq::NavAction::Press})
        bq::Navigation::Use(a);
      moved = true;
    }
    if (!moved && current_) {
      struct Move {
        bq::NavAction action;
        bq::Vec2 direction;
      };
      // A direction with no box that way is left unused.
      for (Move m : {Move{bq::NavAction::Up, {0, 1}}, Move{bq::NavAction::Down, {0, -1}},
                     Move{bq::NavAction::Left, {-1, 0}}, Move{bq::NavAction::Right, {1, 0}}})
        if (bq::Navigation::Pressed(m.action))
          if (BoxController* to = Nearest(all, m.direction)) current_ = to, bq::Navigation::Use(m.action);
    }
    if (bq::Navigation::Take(bq::NavAction::Next)) Step(all, 1);
    if (bq::Navigation::Take(bq::NavAction::Previous)) Step(all, -1);
    // Comes last, so a move and a press in one frame tap the newly chosen box.
    if (current_ && bq::Navigation::Take(bq::NavAction::Press)) Tap(*current_);
  }
  ShowOn(keys ? current_.get() : nullptr);
}

void BoxHighlight::ShowOn(BoxController* box) {
  if (!box || !sprite_) {
    if (ring_) ring_->SetActive(false);
    return;
  }
  if (!ring_) {
    ring_ = entity().engine().CreateEntity("Box Highlight", &entity());
    auto* r = ring_->AddComponent<bq::SpriteRenderer>();
    r->sprite = sprite_;
    r->sortingLayerName = "Foreground";
    r->sortingOrder = 50;
  }
  // Around the box's bounds with a margin, pulsing gently in real time.
  bq::Vec2 centre = Centre(*box);
  bq::Vec2 size{0.5f, 0.5f};
  if (auto* c = box->entity().GetComponent<bq::Collider2D>()) size = c->bounds().size();
  bq::Vec2 spriteSize = sprite_->worldSize();
  float margin = 0.12f;
  ring_->SetPosition({centre.x, centre.y, box->entity().position().z - 0.01f});
  ring_->SetLocalRotation(bq::Quat::Identity());
  // Stretches the sprite to the box plus the margin on both sides: a box 1 wide with a sprite 2
  // wide gives 1.24 / 2 = 0.62.
  ring_->SetLocalScale({(size.x + 2 * margin) / spriteSize.x, (size.y + 2 * margin) / spriteSize.y, 1});
  // The remainder is taken on integers, before float could lose precision on a long run. Alpha
  // swings between 0.5 and 1 every 0.9 seconds.
  float t = static_cast<float>(entity().engine().realtimeMicros() % 900000) / 900000.f;
  ring_->GetComponent<bq::SpriteRenderer>()->color = {1, 1, 1, 0.75f + 0.25f * std::sin(t * 6.2831853f)};
  // Activated only after placing, so the ring never appears at its previous box.
  if (!ring_->activeSelf()) ring_->SetActive(true);
}
