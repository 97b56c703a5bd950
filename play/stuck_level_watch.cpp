#include "play/stuck_level_watch.h"

#include <cmath>
#include <optional>
#include <typeinfo>
#include <vector>

#include "core/game_master.h"
#include "core/profile_controller.h"
#include "core/tags.h"
#include "pieces/box_controller.h"
#include "pieces/waypoints.h"
#include "play/gameplay_controller.h"
#include "play/player_and_cage_controller.h"
#include "platform/engine/entity.h"
#include "platform/engine/log.h"
#include "platform/engine/time.h"
#include "platform/physics/collider2d.h"
#include "platform/tween/tweens.h"

namespace {

// A piece this far outside the playfield has fallen out of the level: it can
// neither be tapped nor come back, and its fall is no motion that matters.
bool InPlay(const bq::Vec3& p) { return std::fabs(p.x) < 2.6f && p.y > -1.8f && p.y < 2.5f; }

// Motion below these per-frame steps is the jitter of a body at rest.
constexpr float kStillStep = 0.0005f;
constexpr float kStillTurn = 1e-6f;  // 1 - |cos| of half the turn: about 0.16 degrees

constexpr float kPanelPopSeconds = 0.5f;

constexpr unsigned kHero = 1, kWaypoints = 2, kCollider = 4, kBox = 8;

bool Tappable(const BoxController& box) {
  return box.boxType == BoxController::BoxType::CanBeDestroy || box.boxType == BoxController::BoxType::CanMakeExplosion;
}

}  // namespace

void StuckLevelWatch::Describe(bq::TypeBuilder<StuckLevelWatch>& t) {
  t.Field("tryAgainUI", &StuckLevelWatch::tryAgainUI);
  t.Field("confirmSeconds", &StuckLevelWatch::confirmSeconds);
  t.Field("restSeconds", &StuckLevelWatch::restSeconds);
  t.Message("HideTryAgain", &StuckLevelWatch::HideTryAgain);
}

const char* StuckLevelWatch::VerdictName(Verdict v) {
  switch (v) {
    case Verdict::Playing: return "playing";
    case Verdict::WinPending: return "win pending";
    case Verdict::HeroFreedWithZombie: return "the hero was freed while a zombie lives";
    case Verdict::NoSawLeft: return "no saw is left to break the cage";
    case Verdict::AtRest: return "nothing is left to tap and everything is at rest";
  }
  return "?";
}

void StuckLevelWatch::Start() { HideTryAgain(); }

void StuckLevelWatch::Reset() {
  poses_.clear();
  verdict_ = pending_ = Verdict::Playing;
  pendingFor_ = stillFor_ = 0;
}

void StuckLevelWatch::Update() {
  GameplayController* gameplay = GameMaster::Gameplay.get();
  bq::Entity* level = gameplay ? gameplay->levelPanel.get() : nullptr;
  if (level != judged_.get()) {
    // A new attempt or level: judged afresh, the panel of the last one goes.
    judged_ = level;
    Reset();
    HideTryAgain();
  }
  if (!level) return;
  if (!GameMaster::isGameStart) {
    // Won after all (or left): the win's dialog takes over.
    HideTryAgain();
    return;
  }
  // While the level fades in, a dialog is open or the panel shows, taps are
  // off and nothing is judged.
  if (shown_ || !gameplay->isEnableTouchGamePlay) return;

  const float dt = bq::Time::deltaTime();
  verdict_ = Judge(*level, dt);
  const bool lost = verdict_ != Verdict::Playing && verdict_ != Verdict::WinPending;
  if (!lost) {
    pending_ = Verdict::Playing;
    pendingFor_ = 0;
    return;
  }
  if (verdict_ != pending_) {
    pending_ = verdict_;
    pendingFor_ = 0;
  }
  pendingFor_ += dt;
  // A level at rest has waited out its rest already.
  if (pendingFor_ >= confirmSeconds || verdict_ == Verdict::AtRest) ShowTryAgain(verdict_);
}

// An entity on the walk down from the level, with its world transform worked
// out when first asked for, from its parent's: the very products that
// Entity::position() and rotation() compute, without climbing the hierarchy
// again for every entity.
class StuckLevelWatch::Place {
 public:
  Place(const bq::Entity& e, const Place* parent) : e_(e), parent_(parent) {}
  const bq::Entity& entity() const { return e_; }
  bq::Vec3 Position() const { return parent_ ? parent_->World().MultiplyPoint(e_.localPosition()) : e_.position(); }
  bq::Quat Rotation() const {
    if (!rotation_) rotation_ = parent_ ? parent_->Rotation() * e_.localRotation() : e_.rotation();
    return *rotation_;
  }

 private:
  const bq::Mat4& World() const {
    if (!world_)
      world_ = parent_ ? parent_->World() * bq::Mat4::TRS(e_.localPosition(), e_.localRotation(), e_.localScale())
                       : e_.localToWorld();
    return *world_;
  }
  const bq::Entity& e_;
  const Place* parent_;
  mutable std::optional<bq::Mat4> world_;  // most entities need neither
  mutable std::optional<bq::Quat> rotation_;
};

StuckLevelWatch::Verdict StuckLevelWatch::Judge(bq::Entity& level, float dt) {
  const Findings f = Look(level);
  // A level without a hero is no rescue: nothing to judge.
  if (!f.heroCaged && !f.heroFreed) return Verdict::Playing;
  const bool zombie = GameMaster::Gameplay->ZombieAlive();

  if (f.freedEarly || (f.heroFreed && zombie)) return Verdict::HeroFreedWithZombie;
  if (!f.heroCaged && !zombie) return Verdict::WinPending;

  // The rest counts from the last tap-able box gone and the last motion.
  stillFor_ = f.moved || f.tappable || f.travelling ? 0 : stillFor_ + dt;
  if (f.heroCaged && !f.killer) return Verdict::NoSawLeft;
  if (stillFor_ >= restSeconds) return Verdict::AtRest;
  return Verdict::Playing;
}

StuckLevelWatch::Findings StuckLevelWatch::Look(bq::Entity& level) {
  Findings f;
  now_.clear();
  indexed_ = false;
  const bool active = level.activeInHierarchy();
  if (active)
    for (auto& c : level.components())
      if (c->IsAlive() && (KindOf(*c) & kHero)) {
        auto* hero = static_cast<PlayerAndCageController*>(c.get());
        (hero->freed ? f.heroFreed : f.heroCaged) = true;
        f.freedEarly = f.freedEarly || hero->freedBeforeZombies;
      }
  Place root(level, nullptr);
  Visit(root, active, f);
  std::swap(poses_, now_);
  return f;
}

// Below the level: every hero in the active part (the level's own as well),
// every deadly piece in play, active or not (a saw inside a portal is
// inactive until it comes out of the exit), and in the active part the
// bodies' motion, waypoints on the move and boxes that can still be tapped.
void StuckLevelWatch::Visit(const Place& parent, bool active, Findings& f) {
  for (bq::Entity* child : parent.entity().children()) {
    const bool on = active && child->activeSelf();
    if (!child->IsAlive()) {
      // A removed piece is no piece in play; only a hero added under it since would count.
      if (on)
        for (PlayerAndCageController* hero : child->GetComponentsInChildren<PlayerAndCageController>()) {
          (hero->freed ? f.heroFreed : f.heroCaged) = true;
          f.freedEarly = f.freedEarly || hero->freedBeforeZombies;
        }
      continue;
    }
    const Place here(*child, &parent);
    if (TagHas(child->tag, "killzombie") && InPlay(here.Position())) {
      f.killer = true;
      if (!on) f.travelling = true;
    }
    if (on) {
      Waypoints* waypoints = nullptr;
      BoxController* box = nullptr;
      bool body = false;
      for (auto& c : child->components()) {
        if (!c->IsAlive()) continue;
        const unsigned kind = KindOf(*c);
        if (kind & kHero) {
          auto* hero = static_cast<PlayerAndCageController*>(c.get());
          (hero->freed ? f.heroFreed : f.heroCaged) = true;
          f.freedEarly = f.freedEarly || hero->freedBeforeZombies;
        }
        if ((kind & kWaypoints) && !waypoints) waypoints = static_cast<Waypoints*>(c.get());
        if ((kind & kBox) && !box) box = static_cast<BoxController*>(c.get());
        body = body || (kind & kCollider);
      }
      if (waypoints && waypoints->travelling()) f.moved = true;  // a pause at a marker
      if (body) {
        Pose p{here.Position(), here.Rotation()};
        if (InPlay(p.position)) {
          if (const Pose* was = PoseBefore(child, now_.size()); !was) {
            f.moved = true;  // new in play (or back from off screen)
          } else {
            const Pose& o = *was;
            const float cosHalf = std::fabs(o.rotation.x * p.rotation.x + o.rotation.y * p.rotation.y +
                                            o.rotation.z * p.rotation.z + o.rotation.w * p.rotation.w);
            if (bq::Vec3::Distance(o.position, p.position) > kStillStep || 1.f - cosHalf > kStillTurn) f.moved = true;
          }
          now_.emplace_back(child, p);
        }
      }
      if (box && !f.tappable && Tappable(*box) && InPlay(here.Position())) f.tappable = true;
    }
    Visit(here, on, f);
  }
}

// Worked out once per type (a failed dynamic_cast compares type names), as
// one lookup for all four kinds.
unsigned StuckLevelWatch::KindOf(bq::Component& c) {
  const std::type_info* type = &typeid(c);
  if (type == lastType_) return lastKind_;
  auto it = kinds_.find(type);
  if (it == kinds_.end()) {
    unsigned k = (dynamic_cast<PlayerAndCageController*>(&c) ? kHero : 0) |
                 (dynamic_cast<Waypoints*>(&c) ? kWaypoints : 0) |
                 (dynamic_cast<bq::Collider2D*>(&c) ? kCollider : 0) | (dynamic_cast<BoxController*>(&c) ? kBox : 0);
    it = kinds_.emplace(type, k).first;
  }
  lastType_ = type;
  return lastKind_ = it->second;
}

const StuckLevelWatch::Pose* StuckLevelWatch::PoseBefore(const bq::Entity* e, size_t at) {
  if (at < poses_.size() && poses_[at].first == e) return &poses_[at].second;
  if (!indexed_) {
    posesIndex_.clear();
    for (size_t i = 0; i < poses_.size(); ++i) posesIndex_.emplace(poses_[i].first, i);
    indexed_ = true;
  }
  auto it = posesIndex_.find(e);
  return it == posesIndex_.end() ? nullptr : &poses_[it->second].second;
}

void StuckLevelWatch::ShowTryAgain(Verdict why) {
  shown_ = true;
  shownFor_ = why;
  const int level = GameMaster::Profile ? GameMaster::Profile->currentLevel : 0;
  bq::Log::Info("STUCK LEVEL WATCH: level " + std::to_string(level) + " can no longer be won: " + VerdictName(why));
  if (GameMaster::Gameplay) GameMaster::Gameplay->DisableTouchGameplay();
  if (GameMaster::Gameplay && GameMaster::Gameplay->headerUI) GameMaster::Gameplay->headerUI->SetActive(true);
  if (!tryAgainUI) return;
  bq::tween::KillTweensOf(tryAgainUI.get());
  tryAgainUI->SetLocalScale({0, 0, 0});
  tryAgainUI->SetActive(true);
  bq::tween::Scale(tryAgainUI.get(), 1.f, kPanelPopSeconds)->SetEase(bq::Ease::OutBack);
}

void StuckLevelWatch::HideTryAgain() {
  shown_ = false;
  shownFor_ = Verdict::Playing;
  if (!tryAgainUI) return;
  bq::tween::KillTweensOf(tryAgainUI.get());
  tryAgainUI->SetActive(false);
}
