#pragma once
// A pooled sound entity: its source plays when the pool spawns it (play on
// activation), pitch and volume may vary at random, and it returns itself to
// the pool after its clip's length.
#include "platform/engine/component.h"
#include "platform/engine/type_info.h"
#include "platform/pool/pool_manager.h"
#include "platform/pool/poolable.h"

namespace bq {
class AudioSource;
}

class AudioPoolItem : public bq::Component, public bq::Poolable {
 public:
  enum class Randomization { None = 0, All = 1, Pitch = 2, Volume = 3 };

  bq::Ref<bq::PoolManager> createdFromPool;
  bq::Ref<bq::AudioSource> aSource;
  float timeOut = 2;
  Randomization randomization = Randomization::None;
  float pitchVariance = 0.1f;
  float volumeVariance = 0.025f;
  bool randomizeOnEverySpawn = false;
  bq::RoutineHandle theRoutine;

  static void Describe(bq::TypeBuilder<AudioPoolItem>& t);

  void Awake() override;
  void OnSpawned(bq::PoolManager& pool) override;

  void VarySettings();

 private:
  bq::Routine DespawnLater();
};

BQ_ENUM_NAMES(AudioPoolItem::Randomization, {{"None", AudioPoolItem::Randomization::None},
                                             {"All", AudioPoolItem::Randomization::All},
                                             {"Pitch", AudioPoolItem::Randomization::Pitch},
                                             {"Volume", AudioPoolItem::Randomization::Volume}});
