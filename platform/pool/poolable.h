#pragma once
// Components on pooled entities inherit Poolable to hear when the pool hands
// their entity out and takes it back. The entity is already active when
// OnSpawned runs and still active when OnDespawned runs.
//
//   class AudioPoolItem : public bq::Component, public bq::Poolable {
//     void OnSpawned(bq::PoolManager& pool) override { createdFromPool = &pool; ... }
//   };
namespace bq {

class PoolManager;

class Poolable {
 public:
  virtual ~Poolable() = default;
  virtual void OnSpawned(PoolManager& /*pool*/) {}
  virtual void OnDespawned(PoolManager& /*pool*/) {}
};

}  // namespace bq
