#pragma once
// An object pool: for each template, entities prepared in advance, handed out
// by Spawn and taken back by Despawn. Handing out a prepared entity creates
// nothing: the same entity is moved into place and activated; despawning
// deactivates it and puts it back under the pool's entity. A pool that runs
// dry grows by one entity.
//
// Authored as a component:
//   { "type": "PoolManager", "poolName": "Sounds",
//     "pools": [ { "name": "snd_break", "prefab": "Prefabs/Sounds/snd_break", "preload": 2 } ] }
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/template.h"
#include "platform/engine/type_info.h"

namespace bq {

class Entity;

/// One pool of a PoolManager, as authored.
struct PoolSetup {
  std::string name;                 ///< spawn name; empty: the template's file name
  std::shared_ptr<Template> prefab; ///< resource path of the template
  int preload = 1;                  ///< entities prepared when the pool starts
  static void Describe(RecordBuilder<PoolSetup>& r);
};

class PoolManager : public Component {
 public:
  std::string poolName = "Pool";   ///< name for PoolManager::Find
  std::vector<PoolSetup> pools;

  static void Describe(TypeBuilder<PoolManager>& t);
  void Awake() override;  // prepares the authored pools
  void Update() override; // due delayed despawns
  void OnDestroy() override;

  /// The live pool manager with that name, or nullptr.
  static PoolManager* Find(std::string_view poolName);

  /// Adds a pool (or tops an existing one up to `preload`) and prepares its entities now.
  void AddPool(std::string name, std::shared_ptr<Template> prefab, int preload);
  bool HasPool(std::string_view name) const;

  /// Hands out an entity of the named pool under `parent` (the pool's own
  /// entity when null), at the template's own local placement. nullptr when
  /// no pool has that name (logged).
  Entity* Spawn(std::string_view name, Entity* parent = nullptr);
  Entity* Spawn(std::string_view name, Vec3 position, Quat rotation, Entity* parent = nullptr);
  /// The same by template; a template without a pool gets one on the spot.
  Entity* Spawn(const std::shared_ptr<Template>& prefab, Entity* parent = nullptr);
  Entity* Spawn(const std::shared_ptr<Template>& prefab, Vec3 position, Quat rotation, Entity* parent = nullptr);

  /// Takes an entity back, now or after `delaySeconds` of game time. False
  /// (logged) when it did not come from this pool; false when already back.
  bool Despawn(Entity* e, float delaySeconds = 0);
  bool IsSpawned(const Entity* e) const;
  int CountSpawned(std::string_view name) const;
  int CountAvailable(std::string_view name) const;

 private:
  struct Item {
    Ref<Entity> entity;
    Vec3 localPosition, localScale;
    Quat localRotation;
    bool spawned = false;
  };
  struct Pool {
    std::string name;
    std::shared_ptr<Template> prefab;
    std::vector<Item> items;
    std::vector<int> free;  // indices of items in the pool
  };
  struct ItemKey {
    int pool, item;
  };

  Item* Lookup(const Entity* e, ItemKey* key);
  int FindPool(std::string_view name) const;
  int FindPool(const std::shared_ptr<Template>& prefab) const;
  int Grow(int pool);
  Entity* Take(int pool, Entity* parent, const Vec3* position, const Quat* rotation);
  static void Notify(Entity& e, PoolManager& pool, bool spawned);

  std::vector<Pool> pools_;
  std::unordered_map<const Entity*, ItemKey> items_;
  std::vector<std::pair<int64_t, Ref<Entity>>> pending_;  // delayed despawns
  bool prepared_ = false;
};

}  // namespace bq
