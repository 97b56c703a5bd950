/*
 * Checks how PoolManager hands out, takes back and prepares entities built from the Spark
 * template. A counting component on the template records the pool's notifications, so the tests
 * can tell a reused entity from a newly created one. The pool is a component on an entity of its
 * own: waiting entities are its inactive children, and a spawned one can move under another parent
 * until it is despawned. Pools are set up both by code and from authored data.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/engine/entity.h"
#include "platform/pool/pool_manager.h"
#include "platform/pool/pool_types.h"
#include "platform/pool/poolable.h"
#include "tests/support/engine_fixture.h"

namespace bq {

// Counts the pool's notifications on its entity.
class PoolCounter : public Component, public Poolable {
 public:
  int spawned = 0, despawned = 0, awakes = 0;
  // The pool that last spawned this entity, null until the first spawn.
  PoolManager* from = nullptr;
  static void Describe(TypeBuilder<PoolCounter>&) {}
  // Counts creation rather than use: a reused entity is spawned again but does not awake again.
  void Awake() override { ++awakes; }
  void OnSpawned(PoolManager& pool) override {
    ++spawned;
    from = &pool;
    // The pool must activate the entity before it notifies, so that a handler can rely on being
    // active.
    EXPECT_TRUE(entity().activeInHierarchy());
  }
  void OnDespawned(PoolManager&) override { ++despawned; }
};

namespace {

class PoolTest : public test::EngineTest {
 protected:
  // The component types are registered before any template is loaded, because the template names
  // them as text. Clearing the cache keeps a resource loaded under another assets root from being
  // returned here. The root is a sibling of the shared fixtures: a/b becomes a/pool/fixtures.
  PoolTest() {
    RegisterPoolTypes();
    TypeRegistry::Get().Add<PoolCounter>("PoolCounter");
    Resources::SetAssetsRoot(std::filesystem::path(BRISQUEL_TEST_FIXTURES).parent_path() / "pool/fixtures");
    Resources::ClearCache();
    Template::RegisterResourceLoader();
  }
  ~PoolTest() override { Resources::ClearCache(); }

  // Builds a pool with one entry, "Spark", and the given number of prepared entities. The pool
  // belongs to its entity, so the caller must not delete it.
  PoolManager* MakePool(int preload) {
    Entity* holder = engine.CreateEntity("Effects Pool");
    auto* pool = holder->AddComponent<PoolManager>();
    pool->poolName = "Effects";
    pool->AddPool("Spark", Resources::Load<Template>("Prefabs/Spark"), preload);
    return pool;
  }
};

TEST_F(PoolTest, PreparedEntitiesWaitInactiveUnderThePool) {
  PoolManager* pool = MakePool(3);
  EXPECT_EQ(pool->CountAvailable("Spark"), 3);
  EXPECT_EQ(pool->entity().childCount(), 3);
  for (Entity* child : pool->entity().children()) {
    EXPECT_FALSE(child->activeSelf());
    // Built inactive: no hook has run yet, so a prepared sound is not heard.
    EXPECT_EQ(child->GetComponent<PoolCounter>()->awakes, 0);
  }
}

TEST_F(PoolTest, DespawnedEntityIsReusedWithoutCreatingAnother) {
  PoolManager* pool = MakePool(1);
  Entity* level = engine.CreateEntity("Level");
  // Taken after the preload and the level exist, so any later growth would come from spawning.
  size_t entities = engine.entities().size();

  Entity* a = pool->Spawn("Spark", {3, 4, 0}, Quat::Identity(), level);
  ASSERT_NE(a, nullptr);
  EXPECT_TRUE(a->activeInHierarchy());
  EXPECT_EQ(a->parent(), level);
  EXPECT_EQ(a->position(), (Vec3{3, 4, 0}));
  auto* counter = a->GetComponent<PoolCounter>();
  EXPECT_EQ(counter->spawned, 1);
  EXPECT_EQ(counter->from, pool);
  EXPECT_EQ(a->Find("Glow")->GetComponent<PoolCounter>()->spawned, 1);  // children hear it too

  // Changed on purpose, so that the next spawn shows whether the template's scale is restored.
  a->SetLocalScale({5, 5, 5});
  EXPECT_TRUE(pool->Despawn(a));
  EXPECT_FALSE(a->activeSelf());
  EXPECT_EQ(a->parent(), &pool->entity());
  EXPECT_EQ(counter->despawned, 1);
  EXPECT_FALSE(pool->Despawn(a));  // already back

  Entity* b = pool->Spawn("Spark");
  EXPECT_EQ(b, a);
  EXPECT_EQ(engine.entities().size(), entities);
  EXPECT_EQ(b->localScale(), (Vec3{2, 2, 1}));  // the template's own placement again
  EXPECT_EQ(b->localPosition(), (Vec3{0, 0.5f, 0}));
  EXPECT_EQ(counter->spawned, 2);
  // Two spawns but one awake: the same entity was activated again, not rebuilt.
  EXPECT_EQ(counter->awakes, 1);
}

TEST_F(PoolTest, EmptyPoolGrows) {
  PoolManager* pool = MakePool(1);
  Entity* a = pool->Spawn("Spark");
  // The only prepared entity is already out, so the pool has to create a second one.
  Entity* b = pool->Spawn("Spark");
  ASSERT_NE(b, nullptr);
  EXPECT_NE(a, b);
  EXPECT_EQ(pool->CountSpawned("Spark"), 2);
}

TEST_F(PoolTest, DelayedDespawnWaitsInGameTime) {
  PoolManager* pool = MakePool(1);
  Entity* a = pool->Spawn("Spark");
  pool->Despawn(a, 0.5f);
  // 0.49 is just short of the 0.5 delay; the further 0.02 brings the total to 0.51 and passes it.
  Run(0.49, 10000);
  EXPECT_TRUE(pool->IsSpawned(a));
  Run(0.02, 10000);
  EXPECT_FALSE(pool->IsSpawned(a));
}

TEST_F(PoolTest, SpawnByTemplateAndUnknownNames) {
  PoolManager* pool = MakePool(0);
  auto prefab = Resources::Load<Template>("Prefabs/Spark");
  Entity* a = pool->Spawn(prefab);
  ASSERT_NE(a, nullptr);
  // Spawning by template ends up in the pool registered under its name, even with nothing
  // preloaded.
  EXPECT_EQ(pool->CountSpawned("Spark"), 1);

  LogCapture log;
  EXPECT_EQ(pool->Spawn("Nope"), nullptr);
  EXPECT_TRUE(log.Contains("no pool named 'Nope'"));
  Entity* stranger = engine.CreateEntity("Stranger");
  // An entity from elsewhere is refused and logged, not adopted by the pool.
  EXPECT_FALSE(pool->Despawn(stranger));
  EXPECT_TRUE(log.Contains("did not come from pool"));
}

TEST_F(PoolTest, DestroyedItemIsReplaced) {
  PoolManager* pool = MakePool(1);
  Entity* level = engine.CreateEntity("Level");
  pool->Spawn("Spark", level);
  engine.Destroy(level);  // the spawned entity goes with its new parent
  // The destruction is carried out by the frame; the pool is asked again only after that.
  Frame();
  Entity* b = pool->Spawn("Spark");
  ASSERT_NE(b, nullptr);
  EXPECT_TRUE(b->IsAlive());
}

TEST_F(PoolTest, AuthoredPoolsArePreparedAndFoundByName) {
  auto pools = Parse(R"({ "name": "Sound Pool", "components": [
      { "type": "PoolManager", "poolName": "Sounds",
        "pools": [ { "prefab": "Prefabs/Spark", "preload": 2 } ] } ] })");
  Entity* root = engine.Instantiate(*pools);
  ASSERT_NE(root, nullptr);
  // The lookup uses poolName, "Sounds", not the entity's name, "Sound Pool".
  PoolManager* pool = PoolManager::Find("Sounds");
  ASSERT_NE(pool, nullptr);
  EXPECT_EQ(pool, root->GetComponent<PoolManager>());
  EXPECT_EQ(pool->CountAvailable("Spark"), 2);  // named after the template
  engine.Destroy(root);
  Frame();
  // A destroyed pool must leave the lookup, or callers would get a dangling pointer.
  EXPECT_EQ(PoolManager::Find("Sounds"), nullptr);
}

}  // namespace
}  // namespace bq
