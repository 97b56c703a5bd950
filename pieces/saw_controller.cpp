/*
 * Handles what a saw touches, how it is destroyed and how it holds still while the level turns.
 * Contacts and triggers both lead to CollisionController, which collects stars by their tag. From
 * OnEnable to OnDisable the saw is subscribed to the shared rotation events, whose handlers switch
 * its body to kinematic and back to dynamic.
 */
#include "pieces/saw_controller.h"

#include "core/effect_controller.h"
#include "core/game_master.h"
#include "core/level_session.h"
#include "core/sound_controller.h"
#include "pieces/rotate_level_flipper_offset.h"
#include "platform/engine/engine.h"
#include "platform/engine/entity.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/collision2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/sprite_renderer.h"

void SawController::Describe(bq::TypeBuilder<SawController>& t) {
  t.Field("useHighPerformanceCollisions", &SawController::useHighPerformanceCollisions);
  t.Message("Destroy", &SawController::Destroy);
}

void SawController::Start() {
  rgBody2d = entity().GetComponent<bq::Rigidbody2D>();
  if (useHighPerformanceCollisions && rgBody2d) {
    rgBody2d->interpolation = bq::RigidbodyInterpolation2D::Extrapolate;
    rgBody2d->collisionDetection = bq::CollisionDetectionMode2D::Continuous;
  }
  spriteRenderer = entity().GetComponent<bq::SpriteRenderer>();
  if (spriteRenderer) spriteRenderer->sortingLayerName = string_PlayerCage;
}

SawController::~SawController() {
  // The handlers capture a raw this pointer, so one left in the shared events would be called on a
  // dead saw.
  RotateLevelFlipperOffset::OnLevelRotatedStart.Remove(this);
  RotateLevelFlipperOffset::OnLevelRotatedEnd.Remove(this);
}

void SawController::OnEnable() {
  RotateLevelFlipperOffset::OnLevelRotatedStart.Add(this, [this] { OnLevelRotatedStart(); });
  RotateLevelFlipperOffset::OnLevelRotatedEnd.Add(this, [this] { OnLevelRotatedEnd(); });
}

void SawController::OnDisable() {
  RotateLevelFlipperOffset::OnLevelRotatedStart.Remove(this);
  RotateLevelFlipperOffset::OnLevelRotatedEnd.Remove(this);
}

void SawController::OnCollisionEnter2D(const bq::Collision2D& collision) { CollisionController(collision.entity()); }

void SawController::OnTriggerEnter2D(bq::Collider2D& other) { CollisionController(other.entity()); }

void SawController::CollisionController(bq::Entity& obj) {
  if (obj.tag == string_Star) CollectStar(obj);
}

void SawController::CollectStar(bq::Entity& star) {
  // A star met twice before its removal (two saws, contact and trigger) counts once.
  if (!star.IsAlive()) return;
  // Without a session nothing is counted or played, but the star is still removed.
  if (GameMaster::Session) {
    // The new count picks the sound: a return value of 2 plays "snd_star_2".
    const int stars = GameMaster::Session->AddStar();
    if (GameMaster::Sound)
      GameMaster::Sound->PlaySound("snd_star_" + std::to_string(stars), GameMaster::Sound->volume + 0.15f);
  }
  star.engine().Destroy(&star);
}

void SawController::Destroy() {
  // A beam may hit the saw again before it is gone; this keeps the sound and effect from
  // repeating.
  if (!entity().IsAlive()) return;
  StopAllRoutines();
  if (GameMaster::Sound) GameMaster::Sound->PlaySound("snd_destroyBox", -1);
  EffectController::CreateEffect(string_Effect_DestroySaw, entity().position(), false, 2);
  entity().engine().Destroy(&entity());
}

void SawController::OnLevelRotatedStart() {
  // The saw subscribes in OnEnable, so a turn may begin before Start has cached the body.
  if (!rgBody2d) rgBody2d = entity().GetComponent<bq::Rigidbody2D>();
  if (!rgBody2d) return;
  rgBody2d->SetBodyType(bq::RigidbodyType2D::Kinematic);
  // A kinematic body keeps moving at its set velocity, so both velocities are cleared. They are
  // not saved, and the saw starts from rest after the turn.
  rgBody2d->SetVelocity({0, 0});
  rgBody2d->SetAngularVelocity(0);
}

void SawController::OnLevelRotatedEnd() {
  if (!rgBody2d) rgBody2d = entity().GetComponent<bq::Rigidbody2D>();
  if (!rgBody2d) return;
  rgBody2d->SetBodyType(bq::RigidbodyType2D::Dynamic);
}
