#include "play/stuck_level_watch.h"

#include <cmath>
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

// Visits every live descendant; inactive ones only with `inactiveToo`.
void Walk(bq::Entity& e, const auto& visit, bool inactiveToo = false) {
  for (bq::Entity* child : e.children()) {
    if (!child->IsAlive() || (!inactiveToo && !child->activeInHierarchy())) continue;
    visit(*child);
    Walk(*child, visit, inactiveToo);
  }
}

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

StuckLevelWatch::Verdict StuckLevelWatch::Judge(bq::Entity& level, float dt) {
  const bool moved = AnythingMoved(level);

  bool heroCaged = false, heroFreed = false, freedEarly = false;
  for (PlayerAndCageController* hero : level.GetComponentsInChildren<PlayerAndCageController>()) {
    (hero->freed ? heroFreed : heroCaged) = true;
    freedEarly = freedEarly || hero->freedBeforeZombies;
  }
  // A level without a hero is no rescue: nothing to judge.
  if (!heroCaged && !heroFreed) return Verdict::Playing;
  const bool zombie = GameMaster::Gameplay->ZombieAlive();

  if (freedEarly || (heroFreed && zombie)) return Verdict::HeroFreedWithZombie;
  if (!heroCaged && !zombie) return Verdict::WinPending;

  bool killer = false, tappable = false, travelling = false;
  // A saw inside a portal is inactive until it comes out of the exit.
  Walk(
      level,
      [&](bq::Entity& e) {
        if (!TagHas(e.tag, "killzombie") || !InPlay(e.position())) return;
        killer = true;
        if (!e.activeInHierarchy()) travelling = true;
      },
      true);
  // The box first: a world position is dear (a walk up the hierarchy), and
  // only boxes need one.
  Walk(level, [&](bq::Entity& e) {
    if (tappable) return;
    auto* box = e.GetComponent<BoxController>();
    if (box && Tappable(*box) && InPlay(e.position())) tappable = true;
  });
  // The rest counts from the last tap-able box gone and the last motion.
  stillFor_ = moved || tappable || travelling ? 0 : stillFor_ + dt;
  if (heroCaged && !killer) return Verdict::NoSawLeft;
  if (stillFor_ >= restSeconds) return Verdict::AtRest;
  return Verdict::Playing;
}

bool StuckLevelWatch::AnythingMoved(bq::Entity& level) {
  bool moved = false;
  std::unordered_map<const bq::Entity*, Pose> now;
  Walk(level, [&](bq::Entity& e) {
    if (auto* w = e.GetComponent<Waypoints>(); w && w->travelling()) moved = true;  // a pause at a marker
    if (!e.GetComponent<bq::Collider2D>()) return;
    Pose p{e.position(), e.rotation()};
    if (!InPlay(p.position)) return;
    auto was = poses_.find(&e);
    if (was == poses_.end()) {
      moved = true;  // new in play (or back from off screen)
    } else {
      const Pose& o = was->second;
      const float cosHalf = std::fabs(o.rotation.x * p.rotation.x + o.rotation.y * p.rotation.y +
                                      o.rotation.z * p.rotation.z + o.rotation.w * p.rotation.w);
      if (bq::Vec3::Distance(o.position, p.position) > kStillStep || 1.f - cosHalf > kStillTurn) moved = true;
    }
    now.emplace(&e, p);
  });
  poses_ = std::move(now);
  return moved;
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
