/*
 * Does its set-up in a routine so that the wind animation can be held still for a random moment
 * first. The references are optional: an empty one skips its own part, and a missing effector also
 * logs a warning.
 */
#include "pieces/wind_bot.h"

#include "core/game_random.h"
#include "platform/engine/entity.h"
#include "platform/engine/log.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/anim/skeleton_animation.h"
#include "platform/render/sprite_renderer.h"

void WindBot::Describe(bq::TypeBuilder<WindBot>& t) {
  t.Field("skeletalAnimation", &WindBot::skeletalAnimation);
  t.Field("skeletalAnimationWindEffect", &WindBot::skeletalAnimationWindEffect);
  t.Field("areaEffector", &WindBot::areaEffector);
}

void WindBot::Start() { StartRoutine(SetUp()); }

bq::Routine WindBot::SetUp() {
  if (bq::Entity* parent = entity().parent())
    if (auto* sr = parent->GetComponent<bq::SpriteRenderer>()) sr->SetEnabled(false);
  if (areaEffector) {
    areaEffector->collisionDetection = bq::CollisionDetectionMode2D::Continuous;
    // Kinematic, so neither gravity nor contacts push the wind's area away.
    areaEffector->SetBodyType(bq::RigidbodyType2D::Kinematic);
    areaEffector->gravityScale = 0.8f;
    if (auto* sr = areaEffector->entity().GetComponent<bq::SpriteRenderer>()) sr->SetEnabled(false);
  } else {
    bq::Log::Warning(string_NoEffector);
  }
  if (skeletalAnimation) skeletalAnimation->timeScale = GameRandom::Range(0.9f, 1.3f);
  if (!skeletalAnimationWindEffect) co_return;
  // Frozen during the wait: bots that draw 0.2 and 0.7 s start blowing half a second apart.
  skeletalAnimationWindEffect->timeScale = 0;
  co_await bq::Seconds(GameRandom::Range(0.1f, 0.9f));
  // Checked again because the animation may be destroyed during the wait.
  if (skeletalAnimationWindEffect) skeletalAnimationWindEffect->timeScale = GameRandom::Range(1.25f, 1.8f);
}
