/*
 * Runs the life of one pooled effect. Each spawn starts the particles, may pick a random
 * animation, and starts a routine that waits for the end and then returns the entity to the pool
 * kept in createdFromPool. Awake turns looping off first, because without a custom timer the wait
 * ends only when the particles have died out.
 */
#include "core/effect_pool_item.h"

#include "core/game_random.h"
#include "platform/engine/engine.h"
#include "platform/engine/entity.h"
#include "platform/engine/log.h"
#include "platform/render/anim/particle_system.h"
#include "platform/render/anim/skeleton_animation.h"

void EffectPoolItem::Describe(bq::TypeBuilder<EffectPoolItem>& t) {
  t.Field("particles", &EffectPoolItem::particles);
  t.Field("skeletalAnimation", &EffectPoolItem::skeletalAnimation);
  t.Field("animationToPlay", &EffectPoolItem::animationToPlay);
  t.Field("animationSpeed", &EffectPoolItem::animationSpeed);
  t.Field("animationLoop", &EffectPoolItem::animationLoop);
  t.Field("useCustomTimer", &EffectPoolItem::useCustomTimer);
}

void EffectPoolItem::Awake() {
  for (auto& p : particles)
    if (p) p->looping = false;
  if (particles.empty() && !skeletalAnimation)
    bq::Log::Warning("EFFECT POOL ITEM: '" + entity().name +
                     "' has neither particles nor a skeletal animation set up on its EffectPoolItem");
}

void EffectPoolItem::OnSpawned(bq::PoolManager& pool) {
  for (auto& p : particles)
    if (p) p->Play();
  createdFromPool = &pool;
  if (skeletalAnimation && !animationToPlay.empty()) {
    int pick = GameRandom::Range(0, static_cast<int>(animationToPlay.size()));
    skeletalAnimation->SetAnimation(0, animationToPlay[static_cast<size_t>(pick)], animationLoop);
    skeletalAnimation->timeScale = animationSpeed;
  }
  // A reused entity may still hold the routine of its last spawn; left running, it could despawn
  // the new effect early.
  if (theRoutine) StopRoutine(theRoutine);
  theRoutine = StartRoutine(DespawnWhenOver());
}

bq::Routine EffectPoolItem::DespawnWhenOver() {
  // Without a timer only the first particle system is watched, so the longest one belongs there,
  // and an effect with no particles needs useCustomTimer. Particles that end after 4 seconds are
  // noticed at 6.
  if (useCustomTimer > 0) {
    co_await bq::Seconds(useCustomTimer);
  } else {
    // Checked every 3 seconds rather than every frame.
    while (!particles.empty() && particles[0] && particles[0]->IsAlive(true)) co_await bq::Seconds(3.f);
  }
  if (createdFromPool) {
    for (auto& p : particles)
      if (p) {
        p->Stop();
        p->Clear();
      }
    createdFromPool->Despawn(&entity());
  } else {
    bq::Log::Warning("EFFECT POOL ITEM: Couldn't determine pool to despawn to. Destroying instead!");
    entity().engine().Destroy(&entity());
  }
}
