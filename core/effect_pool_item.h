#pragma once
// A pooled effect entity: starts its particles (or one of its animations)
// when spawned and returns itself to the pool when the effect is over.
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/type_info.h"
#include "platform/pool/pool_manager.h"
#include "platform/pool/poolable.h"

namespace bq {
class ParticleSystem;
class SkeletonAnimation;
}  // namespace bq

class EffectPoolItem : public bq::Component, public bq::Poolable {
 public:
  std::vector<bq::Ref<bq::ParticleSystem>> particles;
  bq::Ref<bq::SkeletonAnimation> skeletalAnimation;
  std::vector<std::string> animationToPlay;
  float animationSpeed = 1;
  bool animationLoop = false;
  float useCustomTimer = 0;
  bq::Ref<bq::PoolManager> createdFromPool;
  bq::RoutineHandle theRoutine;

  static void Describe(bq::TypeBuilder<EffectPoolItem>& t);

  void Awake() override;
  void OnSpawned(bq::PoolManager& pool) override;

 private:
  bq::Routine DespawnWhenOver();
};
