/*
 * Gives a pooled sound its lifetime. Awake finds the audio source and derives the wait from its
 * clip, then each spawn remembers the pool and starts a routine that hands the entity back after
 * that wait.
 */
#include "core/audio_pool_item.h"

#include "core/game_random.h"
#include "platform/audio/audio.h"
#include "platform/engine/engine.h"
#include "platform/engine/entity.h"
#include "platform/engine/log.h"

void AudioPoolItem::Describe(bq::TypeBuilder<AudioPoolItem>& t) {
  t.Field("timeOut", &AudioPoolItem::timeOut);
  t.Field("randomization", &AudioPoolItem::randomization);
  t.Field("pitchVariance", &AudioPoolItem::pitchVariance);
  t.Field("volumeVariance", &AudioPoolItem::volumeVariance);
  t.Field("randomizeOnEverySpawn", &AudioPoolItem::randomizeOnEverySpawn);
}

void AudioPoolItem::Awake() {
  aSource = entity().GetComponent<bq::AudioSource>();
  if (!aSource) return;
  // Replaces any timeOut set in the template: a 1.2 s clip gives 1.35 s, no clip gives 2 s.
  timeOut = aSource->clip ? aSource->clip->length() + 0.15f : 2.f;
  VarySettings();
}

void AudioPoolItem::VarySettings() {
  if (!aSource) return;
  if (randomization == Randomization::All || randomization == Randomization::Pitch)
    aSource->pitch = GameRandom::Range(aSource->pitch - pitchVariance, aSource->pitch + pitchVariance);
  if (randomization == Randomization::All || randomization == Randomization::Volume)
    aSource->volume = GameRandom::Range(aSource->volume - volumeVariance, aSource->volume + volumeVariance);
}

void AudioPoolItem::OnSpawned(bq::PoolManager& pool) {
  createdFromPool = &pool;
  if (randomizeOnEverySpawn) VarySettings();
  // A wait left over from an earlier spawn would otherwise end this one too soon.
  if (theRoutine) StopRoutine(theRoutine);
  theRoutine = StartRoutine(DespawnLater());
}

bq::Routine AudioPoolItem::DespawnLater() {
  co_await bq::Seconds(timeOut);
  // OnSpawned sets the pool before starting this routine, so the fallback is for a reference that
  // emptied during the wait.
  if (createdFromPool) {
    createdFromPool->Despawn(&entity());
  } else {
    bq::Log::Warning("AUDIO POOL ITEM: Couldn't determine pool to despawn to. Destroying instead!");
    entity().engine().Destroy(&entity());
  }
}
