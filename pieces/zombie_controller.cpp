#include "pieces/zombie_controller.h"

#include "core/effect_controller.h"
#include "core/game_master.h"
#include "core/level_session.h"
#include "core/sound_controller.h"
#include "core/tags.h"
#include "platform/engine/engine.h"
#include "platform/engine/entity.h"
#include "platform/engine/resources.h"
#include "platform/engine/time.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/collision2d.h"
#include "platform/render/anim/sprite_animator.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"

void ZombieController::Describe(bq::TypeBuilder<ZombieController>& t) {
  t.Field("zombieName", &ZombieController::zombieName);
  t.Field("isWalk", &ZombieController::isWalk);
  t.Field("speedWalk", &ZombieController::speedWalk);
}

void ZombieController::Start() {
  animator = entity().GetComponent<bq::SpriteAnimator>();
  for (bq::Entity* child : entity().children())
    if (child->name == string_Sprite) {
      spriteEntity = child;
      spriteRenderer = child->GetComponent<bq::SpriteRenderer>();
      break;
    }
  if (animator) animator->Play(isWalk ? string_Walk : string_Idle);
  Walk();
}

// Once per physics step, so a zombie has walked the same way by each step at
// any frame rate.
void ZombieController::FixedUpdate() { Walk(); }

void ZombieController::Walk() {
  if (!isWalk) return;
  // Along the zombie's own x axis, on the transform (not through the body).
  const float d = speedWalk * bq::Time::deltaTime() * 0.1f;
  entity().SetPosition(entity().position() + entity().right() * d);
  Facing(speedWalk < 0);
}

void ZombieController::Facing(bool isLeft) {
  if (!spriteEntity) return;
  spriteEntity->SetRotation(bq::Quat::Euler(isLeft ? bq::Vec3{0, 0, 0} : bq::Vec3{0, 180, 0}));
}

void ZombieController::LateUpdate() { Reskin(); }

void ZombieController::Reskin() {
  if (!spriteRenderer || !spriteRenderer->sprite) return;
  if (spriteRenderer->sprite == reskinned_) return;  // nothing new shown since the last re-skinning
  // The animator shows the same frame for several frames in a row: the
  // lookup is only made when its picture changes.
  if (spriteRenderer->sprite != reskinnedFrom_) {
    reskinnedFrom_ = spriteRenderer->sprite;
    const std::string path = std::string(string_ZombiesFolder) + zombieName + "/" +
                             (isWalk ? string_Walk : string_Idle) + "/" + reskinnedFrom_->name;
    reskinned_ = bq::Resources::Load<bq::Sprite>(path);
  }
  spriteRenderer->sprite = reskinned_;
}

void ZombieController::OnCollisionEnter2D(const bq::Collision2D& collision) { CollisionController(collision.entity()); }

void ZombieController::OnTriggerEnter2D(bq::Collider2D& other) { CollisionController(other.entity()); }

void ZombieController::CollisionController(bq::Entity& obj) {
  if (TagHas(obj.tag, "killzombie") && entity().IsAlive()) {
    if (GameMaster::Sound) GameMaster::Sound->PlaySound("snd_hitZombie", 0.5f);
    const bq::Vec3 p = entity().position();
    EffectController::CreateEffect(string_Effect_ZombieDead, {p.x, p.y - 0.1f, 0}, false, 2);
    entity().engine().Destroy(&entity());
    // Judged on the hub's timer, after the zombie has gone.
    GameMaster::WaitAndRun(1, [] {
      if (GameMaster::Session) GameMaster::Session->CheckLevelComplete();
    });
  }
  if (TagHas(obj.name, "blockzombiemove")) speedWalk = -speedWalk;
}
