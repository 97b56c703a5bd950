/*
 * Keeps two lists of foreground sprites, standing marks and short-lived bursts. Callers only add
 * entries; LateUpdate does the rest, laying each mark round its box's current bounds while a burst
 * stays where it was made and only swells and fades. Level time turns the dial's hand, but real
 * time drives the pulse and the bursts. level_ remembers the panel the entries belong to, and a
 * different panel empties both lists. Awake must have loaded the ring sprite first, since without
 * it marks and bursts are not made.
 */
#include "play/tap_rings.h"

#include <algorithm>
#include <cmath>

#include "core/game_master.h"
#include "play/gameplay_controller.h"
#include "platform/engine/engine.h"
#include "platform/engine/entity.h"
#include "platform/engine/resources.h"
#include "platform/engine/time.h"
#include "platform/physics/collider2d.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"

bq::Ref<TapRings> TapRings::com;

namespace {

constexpr float kMargin = 0.04f;        // world units between the box and the ring's band
constexpr float kBand = 100.f / 128.f;  // the band's diameter in the ring sprite, as a share of its size
constexpr float kBurstSeconds = 0.45f;  // real time
constexpr float kDialSize = 0.24f;      // world units
// The playfield, in level units: the timing cue stays inside it, clear of the header.
constexpr float kFieldRight = 1.4f, kFieldTop = 0.7f, kFieldBottom = -0.8f;

// The ring's sprite size for a box of that bounding size: its band runs
// just round the box (a turned box's corners may reach over it).
float RingSize(bq::Vec2 box) { return (std::max(box.x, box.y) * 0.92f + 2 * kMargin) / kBand; }

struct Bounds {
  bq::Vec2 centre, size;
};

Bounds BoundsOf(const bq::Entity& box) {
  if (auto* c = box.GetComponent<bq::Collider2D>()) return {c->bounds().center(), c->bounds().size()};
  bq::Vec3 p = box.position();
  // Without a collider the box counts as a 0.4 square about its position. RingSize makes that (0.4
  // * 0.92 + 0.08) / 0.78125, about 0.573, whose band is 0.448 across.
  return {{p.x, p.y}, {0.4f, 0.4f}};
}

bool Shown(const bq::Ref<bq::Entity>& e) { return e && e->IsAlive() && e->activeInHierarchy(); }

// Accepts an empty reference, so a mark that never got a dial or hand can be dropped like a full
// one.
void Drop(bq::Ref<bq::Entity>& e) {
  if (e) e->engine().Destroy(e.get());
  e.reset();
}

}  // namespace

void TapRings::Awake() {
  com = this;
  ring_ = bq::Resources::Load<bq::Sprite>(string_ring);
  dial_ = bq::Resources::Load<bq::Sprite>(string_dial);
  hand_ = bq::Resources::Load<bq::Sprite>(string_hand);
}

void TapRings::OnDestroy() {
  // Only the published instance withdraws itself: if another one's Awake has replaced com since,
  // that one stays.
  if (com.get() == this) com.reset();
}

float TapRings::LevelSeconds() const {
  const bq::Engine& engine = entity().engine();
  return static_cast<float>(static_cast<double>(engine.timeMicros() - engine.fixedOriginMicros()) / 1e6);
}

bq::Entity* TapRings::NewSprite(const char* name, const std::shared_ptr<bq::Sprite>& sprite, int order) {
  bq::Entity* e = entity().engine().CreateEntity(name, &entity());
  auto* r = e->AddComponent<bq::SpriteRenderer>();
  r->sprite = sprite;
  r->sortingLayerName = "Foreground";
  r->sortingOrder = order;
  return e;
}

// -1 is below every real tap time, so on a box already marked it leaves the existing cue alone.
void TapRings::Mark(bq::Entity& box) { MarkWithTime(box, -1); }

void TapRings::MarkWithTime(bq::Entity& box, float tapSeconds) {
  if (!ring_) return;
  GameplayController* gameplay = GameMaster::Gameplay.get();
  // Recorded now, so that the next LateUpdate does not take the new mark for one of an earlier
  // panel and clear it.
  level_ = gameplay ? gameplay->levelPanel.get() : nullptr;
  for (Marking& m : marks_)
    if (m.box.get() == &box) {
      // One mark per box, and the later time wins: with 2.5 stored, a call with 3 moves the cue to
      // 3, while 2 or -1 changes nothing.
      m.tapSeconds = std::max(m.tapSeconds, tapSeconds);
      Place(m);
      return;
    }
  Marking m;
  m.box = &box;
  m.ring = NewSprite("Tap Ring", ring_, 60);
  m.tapSeconds = tapSeconds;
  marks_.push_back(m);
  // Placed through the stored entry, not the local copy, because Place may write a new dial and
  // hand into the mark it is given.
  Place(marks_.back());
}

void TapRings::Burst(bq::Entity& box) {
  if (!ring_) return;
  Bounds b = BoundsOf(box);
  Burst_ burst;
  burst.ring = NewSprite("Tap Burst", ring_, 61);
  burst.size = RingSize(b.size);
  burst.ring->SetPosition({b.centre.x, b.centre.y, box.position().z - 0.02f});
  bursts_.push_back(burst);
}

void TapRings::Clear() {
  for (Marking& m : marks_) {
    Drop(m.ring);
    Drop(m.dial);
    Drop(m.hand);
  }
  marks_.clear();
  for (Burst_& b : bursts_) Drop(b.ring);
  bursts_.clear();
}

// Needs a live box and a loaded ring sprite, as it dereferences both. The dial and hand are
// created on the first call that has a time to show, then reused.
void TapRings::Place(Marking& m) {
  Bounds b = BoundsOf(*m.box);
  const float z = m.box->position().z - 0.02f;
  const float size = RingSize(b.size);
  // A gentle pulse in real time, so a paused level still shows where to tap.
  const float t = static_cast<float>(entity().engine().realtimeMicros() % 1000000) / 1e6f;
  // One whole sine per second, so the wrap of t from 1 to 0 causes no jump; the size swings
  // between 0.94 and 1.06 of its rest value.
  const float pulse = 1.f + 0.06f * std::sin(t * 6.2831853f);
  const float ringWorld = ring_->worldSize().x;
  m.ring->SetPosition({b.centre.x, b.centre.y, z});
  m.ring->SetLocalRotation(bq::Quat::Identity());
  m.ring->SetLocalScale({size * pulse / ringWorld, size * pulse / ringWorld, 1});
  if (m.tapSeconds < 0 || !dial_ || !hand_) return;
  if (!m.dial) m.dial = NewSprite("Tap Timing Dial", dial_, 62);
  if (!m.hand) m.hand = NewSprite("Tap Timing Hand", hand_, 63);
  // Up and to the right of the box, on the band; below it when that would
  // reach under the header, left of it at the right edge.
  const float reach = size * kBand * 0.5f * 0.7071f, half = kDialSize / 2;
  // A ring of size 0.573 gives a reach of about 0.158, which puts the dial's centre on the band at
  // 45 degrees. With half at 0.12, a centre above 0.58 flips below the box and one beyond 1.28
  // flips to its left. The pulse is left out, so the dial holds still.
  float x = b.centre.x + reach, y = b.centre.y + reach;
  if (y + half > kFieldTop) y = b.centre.y - reach;
  if (x + half > kFieldRight) x = b.centre.x - reach;
  y = std::max(y, kFieldBottom + half);
  const bq::Vec3 at{x, y, z - 0.01f};
  const float k = kDialSize / dial_->worldSize().x;
  for (bq::Ref<bq::Entity>* e : {&m.dial, &m.hand}) {
    (*e)->SetPosition(at);
    (*e)->SetLocalScale({k, k, 1});
  }
  // A time of 0 counts as already due, which also avoids dividing by zero. For a tap at 4 s, level
  // second 1 gives 0.25, a hand turned 90 degrees clockwise.
  const float turn = m.tapSeconds > 0 ? std::clamp(LevelSeconds() / m.tapSeconds, 0.f, 1.f) : 1.f;
  m.hand->SetLocalRotation(bq::Quat::Euler(0, 0, -360.f * turn));
  // At the moment the dial glows gold: tap now.
  auto* face = m.dial->GetComponent<bq::SpriteRenderer>();
  face->color = turn >= 1.f ? bq::Color{1.f, 0.95f, 0.55f, 1.f} : bq::Color::White();
}

void TapRings::LateUpdate() {
  GameplayController* gameplay = GameMaster::Gameplay.get();
  bq::Entity* level = gameplay ? gameplay->levelPanel.get() : nullptr;
  if (level != level_.get() && (!marks_.empty() || !bursts_.empty())) Clear();
  level_ = level;
  for (auto it = marks_.begin(); it != marks_.end();) {
    // A box that is merely inactive loses its mark too, and does not get it back when it is shown
    // again.
    if (!Shown(it->box)) {
      Drop(it->ring);
      Drop(it->dial);
      Drop(it->hand);
      it = marks_.erase(it);
      continue;
    }
    Place(*it);
    ++it;
  }
  const float dt = bq::Time::unscaledDeltaTime();
  for (auto it = bursts_.begin(); it != bursts_.end();) {
    it->age += dt;
    if (!it->ring || it->age >= kBurstSeconds) {
      Drop(it->ring);
      it = bursts_.erase(it);
      continue;
    }
    // Halfway, at 0.225 s, f is 0.5: the ring is 1.4 times its first size and half transparent.
    const float f = it->age / kBurstSeconds;
    const float s = it->size * (1.f + 0.8f * f) / ring_->worldSize().x;
    it->ring->SetLocalScale({s, s, 1});
    it->ring->GetComponent<bq::SpriteRenderer>()->color = {1, 1, 1, 1.f - f};
    ++it;
  }
}

// Filters again because a box may have gone since the last LateUpdate, with its mark still in the
// list.
std::vector<bq::Entity*> TapRings::marked() const {
  std::vector<bq::Entity*> out;
  for (const Marking& m : marks_)
    if (Shown(m.box)) out.push_back(m.box.get());
  return out;
}

bool TapRings::timingShown() const {
  for (const Marking& m : marks_)
    if (m.tapSeconds >= 0 && Shown(m.box) && m.dial) return true;
  return false;
}

float TapRings::timingTurn() const {
  for (const Marking& m : marks_)
    if (m.tapSeconds > 0 && Shown(m.box)) return std::clamp(LevelSeconds() / m.tapSeconds, 0.f, 1.f);
  return 0;
}
