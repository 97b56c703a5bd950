/*
 * Keeps reusable entities per template and tracks each by pool and item index. Awake builds the
 * authored pools through AddPool and Grow; the Spawn overloads find a pool and end in Take, which
 * reuses a free item or grows one. Despawn finds the item through items_, runs the hooks and
 * returns its index to the free list, while delayed requests wait in pending_ for Update. Pools
 * and items are only ever appended, so stored indices stay valid; an item whose entity was
 * destroyed remains as an empty slot.
 */
#include "platform/pool/pool_manager.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>

#include "platform/engine/engine.h"
#include "platform/engine/entity.h"
#include "platform/engine/log.h"
#include "platform/pool/pool_types.h"
#include "platform/pool/poolable.h"

namespace bq {

namespace {

std::vector<Ref<PoolManager>>& Registry() {
  static std::vector<Ref<PoolManager>> managers;
  return managers;
}

// Prefers a string "name" at the template's root, else the file name without folder and extension:
// "Prefabs/Sounds/snd_break" gives "snd_break".
std::string DefaultName(const Template& t) {
  const nlohmann::json& root = t.root();
  if (root.is_object() && root.contains("name") && root["name"].is_string()) return root["name"].get<std::string>();
  return std::filesystem::path(t.path).stem().string();
}

}  // namespace

void RegisterPoolTypes() { TypeRegistry::Get().Add<PoolManager>("PoolManager"); }

void PoolSetup::Describe(RecordBuilder<PoolSetup>& r) {
  r.Field("name", &PoolSetup::name);
  r.Field("prefab", &PoolSetup::prefab);
  r.Field("preload", &PoolSetup::preload);
}

void PoolManager::Describe(TypeBuilder<PoolManager>& t) {
  t.Field("poolName", &PoolManager::poolName);
  t.Field("pools", &PoolManager::pools);
}

void PoolManager::Awake() {
  Registry().push_back(this);
  // Preparation runs once per manager, even if Awake is called again.
  if (prepared_) return;
  prepared_ = true;
  for (auto& p : pools) {
    if (!p.prefab) {
      Log::Warning("POOL MANAGER: pool '" + p.name + "' of '" + entity().name + "' has no template");
      continue;
    }
    AddPool(p.name, p.prefab, p.preload);
  }
}

void PoolManager::OnDestroy() {
  std::erase_if(Registry(), [this](const Ref<PoolManager>& r) { return !r || r.get() == this; });
}

PoolManager* PoolManager::Find(std::string_view name) {
  auto& all = Registry();
  // Drops managers that are gone before their names are read. Where several share a name, the one
  // registered first is returned.
  std::erase_if(all, [](const Ref<PoolManager>& r) { return !r; });
  for (auto& r : all)
    if (r->poolName == name) return r.get();
  return nullptr;
}

void PoolManager::AddPool(std::string name, std::shared_ptr<Template> prefab, int preload) {
  if (!prefab) return;
  if (name.empty()) name = DefaultName(*prefab);
  // A name already in use tops up that pool, which keeps its own template; the one passed in is
  // then not used.
  int index = FindPool(name);
  if (index < 0) {
    pools_.push_back({std::move(name), std::move(prefab), {}, {}});
    index = static_cast<int>(pools_.size()) - 1;
  }
  Pool& pool = pools_[index];
  pool.items.reserve(static_cast<size_t>(std::max(preload, 1)));
  pool.free.reserve(static_cast<size_t>(std::max(preload, 1)));
  // Counts all items, spawned ones included: a pool of 2 with preload 5 grows by 3.
  while (static_cast<int>(pools_[index].items.size()) < preload) {
    int item = Grow(index);
    // A failed Grow adds no item, so without this exit the loop would never end.
    if (item < 0) break;
    pools_[index].free.push_back(item);
  }
}

bool PoolManager::HasPool(std::string_view name) const { return FindPool(name) >= 0; }

int PoolManager::FindPool(std::string_view name) const {
  for (size_t i = 0; i < pools_.size(); ++i)
    if (pools_[i].name == name) return static_cast<int>(i);
  return -1;
}

// An exact pointer match in any pool wins over a match by path. Stored templates are never null,
// because AddPool refuses null.
int PoolManager::FindPool(const std::shared_ptr<Template>& prefab) const {
  if (!prefab) return -1;
  for (size_t i = 0; i < pools_.size(); ++i)
    if (pools_[i].prefab == prefab) return static_cast<int>(i);
  // The same file loaded twice (a cache that was cleared) is the same pool.
  for (size_t i = 0; i < pools_.size(); ++i)
    if (!prefab->path.empty() && pools_[i].prefab->path == prefab->path) return static_cast<int>(i);
  return -1;
}

// Makes one more entity for a pool, inactive under the pool's entity. It is
// built inactive, so none of its hooks run before its first spawn: a
// prepared sound does not play, a prepared effect does not burst.
int PoolManager::Grow(int index) {
  // Holds its own reference, so the template outlives the build whatever happens to pools_.
  auto prefab = pools_[index].prefab;
  Entity* e = entity().engine().InstantiateInactive(*prefab, &entity());
  if (!e) {
    Log::Error("POOL MANAGER: could not build '" + prefab->path + "' for pool '" + pools_[index].name + "'");
    return -1;
  }

  // The placement is recorded before anyone can move the entity; Take restores it on every spawn.
  // The new item is not put on the free list here: AddPool does that, while Take hands it out
  // directly.
  Item item{e, e->localPosition(), e->localScale(), e->localRotation(), false};
  pools_[index].items.push_back(item);
  int at = static_cast<int>(pools_[index].items.size()) - 1;
  // Overwrites any entry left by a destroyed entity that had the same address.
  items_[e] = {index, at};
  return at;
}

Entity* PoolManager::Spawn(std::string_view name, Entity* parent) {
  int pool = FindPool(name);
  if (pool < 0) {
    Log::Warning("POOL MANAGER: no pool named '" + std::string(name) + "' in '" + poolName + "'");
    return nullptr;
  }
  return Take(pool, parent, nullptr, nullptr);
}

Entity* PoolManager::Spawn(std::string_view name, Vec3 position, Quat rotation, Entity* parent) {
  int pool = FindPool(name);
  if (pool < 0) {
    Log::Warning("POOL MANAGER: no pool named '" + std::string(name) + "' in '" + poolName + "'");
    return nullptr;
  }
  return Take(pool, parent, &position, &rotation);
}

Entity* PoolManager::Spawn(const std::shared_ptr<Template>& prefab, Entity* parent) {
  if (!prefab) return nullptr;
  int pool = FindPool(prefab);
  if (pool < 0) {
    AddPool(DefaultName(*prefab), prefab, 0);
    // Looked up again because AddPool may have found the default name taken by a pool of another
    // template. Then there is still no match and the result is null.
    pool = FindPool(prefab);
  }
  return pool < 0 ? nullptr : Take(pool, parent, nullptr, nullptr);
}

Entity* PoolManager::Spawn(const std::shared_ptr<Template>& prefab, Vec3 position, Quat rotation, Entity* parent) {
  if (!prefab) return nullptr;
  int pool = FindPool(prefab);
  if (pool < 0) {
    AddPool(DefaultName(*prefab), prefab, 0);
    pool = FindPool(prefab);
  }
  return pool < 0 ? nullptr : Take(pool, parent, &position, &rotation);
}

Entity* PoolManager::Take(int index, Entity* parent, const Vec3* position, const Quat* rotation) {
  int item = -1;
  // The most recently returned entity is reused first.
  while (!pools_[index].free.empty() && item < 0) {
    int candidate = pools_[index].free.back();
    pools_[index].free.pop_back();
    if (pools_[index].items[candidate].entity) item = candidate;  // skip entities destroyed meanwhile
  }
  if (item < 0) item = Grow(index);
  if (item < 0) return nullptr;
  Item& it = pools_[index].items[item];
  Entity* e = it.entity.get();
  // Set before activation, so hooks that run from there on already see the entity as spawned and
  // may despawn it.
  it.spawned = true;
  e->SetParent(parent ? parent : &entity(), false);
  // Undoes whatever the last user did to the placement. A given position or rotation then
  // overrides it in world space: under an unrotated, unscaled parent at x = 5, a template at local
  // x = 1 lands at 6, but with position x = 2 it lands at 2.
  e->SetLocalPosition(it.localPosition);
  e->SetLocalRotation(it.localRotation);
  e->SetLocalScale(it.localScale);
  if (position) e->SetPosition(*position);
  if (rotation) e->SetRotation(*rotation);
  // Comes after placement, so the entity wakes where it belongs. `it` is not used past this point,
  // since a hook that spawns may grow the items and move them in memory.
  e->SetActive(true);
  Notify(*e, *this, true);
  return e;
}

PoolManager::Item* PoolManager::Lookup(const Entity* e, ItemKey* key) {
  auto found = e ? items_.find(e) : items_.end();
  if (found == items_.end()) return nullptr;
  Item& it = pools_[found->second.pool].items[found->second.item];
  if (it.entity.get() != e) return nullptr;  // a new entity at a destroyed one's address
  if (key) *key = found->second;
  return &it;
}

bool PoolManager::Despawn(Entity* e, float delaySeconds) {
  ItemKey key{};
  Item* item = Lookup(e, &key);
  if (!item) {
    Log::Warning("POOL MANAGER: '" + (e ? e->name : std::string("null")) + "' did not come from pool '" + poolName + "'");
    return false;
  }
  Item& it = *item;
  if (!it.spawned) return false;
  if (delaySeconds > 0) {
    // Due time in whole microseconds, rounded to the nearest: 1.5 s adds 1500000. The entity stays
    // spawned until Update reaches it.
    pending_.emplace_back(entity().engine().timeMicros() + static_cast<int64_t>(delaySeconds * 1e6 + 0.5), e);
    return true;
  }
  // Hooks run while the entity is still active and counted as spawned.
  Notify(*e, *this, false);
  Item& after = pools_[key.pool].items[key.item];  // hooks may have grown the pool
  if (!after.entity || !after.spawned) return false;  // a despawn hook destroyed or despawned it
  // Cleared before deactivation, so a nested Despawn from a disable hook returns false and the
  // index is not freed twice.
  after.spawned = false;
  e->SetActive(false);
  e->SetParent(&entity(), false);
  // Freed last, so a spawn made during deactivation cannot pick this entity half returned.
  pools_[key.pool].free.push_back(key.item);
  return true;
}

void PoolManager::Update() {
  if (pending_.empty()) return;
  int64_t now = entity().engine().timeMicros();
  // Take the due ones out first: despawn hooks may ask for more delayed despawns.
  std::vector<Ref<Entity>> due;
  std::erase_if(pending_, [&](auto& p) {
    if (p.first > now) return false;
    due.push_back(p.second);
    return true;
  });
  // Entities destroyed while waiting have an empty Ref and are skipped.
  for (auto& r : due)
    if (r) Despawn(r.get());
}

bool PoolManager::IsSpawned(const Entity* e) const {
  // The cast only lets a const method share Lookup, which changes nothing.
  const Item* it = const_cast<PoolManager*>(this)->Lookup(e, nullptr);
  return it && it->spawned;
}

int PoolManager::CountSpawned(std::string_view name) const {
  int pool = FindPool(name);
  if (pool < 0) return 0;
  int n = 0;
  for (auto& it : pools_[pool].items) n += it.entity && it.spawned;
  return n;
}

int PoolManager::CountAvailable(std::string_view name) const {
  int pool = FindPool(name);
  if (pool < 0) return 0;
  int n = 0;
  // Counts what can be handed out without growing; slots of destroyed entities count neither here
  // nor in CountSpawned.
  for (auto& it : pools_[pool].items) n += it.entity && !it.spawned;
  return n;
}

void PoolManager::Notify(Entity& e, PoolManager& pool, bool spawned) {
  for (auto* p : e.GetComponentsInChildren<Poolable>(true))
    spawned ? p->OnSpawned(pool) : p->OnDespawned(pool);
}

}  // namespace bq
