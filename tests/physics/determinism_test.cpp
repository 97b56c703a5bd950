/*
 * Runs one crowded physics scene twice in the same process and demands an identical state hash at
 * the end. RunPile builds its own engine, physics system and bodies, ticks them and returns the
 * hash, so the two runs share no entities. Creation order, positions and tick lengths are fixed,
 * which leaves the simulation itself as the thing compared.
 */
#include "tests/physics/physics_fixture.h"

namespace bq::test {
namespace {

// A pile of boxes and saws dropped on a floor, with a kinematic sweeper and
// a trigger that destroys what enters it, stepped for four seconds.
uint64_t RunPile() {
  Engine engine;
  PhysicsSystem& physics = PhysicsSystem::Install(engine);
  auto make = [&](const char* name, Vec2 at, RigidbodyType2D type) {
    Entity* e = engine.CreateEntity(name);
    e->SetPosition(at);
    e->AddComponent<Rigidbody2D>()->SetBodyType(type);
    return e;
  };
  Entity* floor = engine.CreateEntity("Floor");
  floor->AddComponent<BoxCollider2D>()->size = {4, 0.2f};
  for (int i = 0; i < 40; ++i) {
    // Each piece has its own x, from -1.5 to 1.425, while y cycles through seven heights from 0.3
    // to 1.8, so the pieces collide as they fall.
    float x = -1.5f + 0.075f * static_cast<float>(i % 40), y = 0.3f + 0.25f * static_cast<float>(i % 7);
    Entity* e = make("Piece", {x, y}, RigidbodyType2D::Dynamic);
    if (i % 3 == 0) e->AddComponent<CircleCollider2D>()->radius = 0.08f;
    else e->AddComponent<BoxCollider2D>()->size = {0.1f, 0.1f};
  }
  Entity* sweeper = make("Sweeper", {-2, 0.2f}, RigidbodyType2D::Kinematic);
  sweeper->AddComponent<BoxCollider2D>()->size = {0.2f, 0.3f};
  sweeper->GetComponent<Rigidbody2D>()->SetVelocity({0.5f, 0});
  struct Shredder : Component {
    void OnTriggerEnter2D(Collider2D& other) override {
      // Colliders without a body give null here, and the kinematic sweeper is spared by the type
      // check.
      if (other.attachedRigidbody() && other.attachedRigidbody()->bodyType == RigidbodyType2D::Dynamic)
        entity().engine().Destroy(other.entityPtr());
    }
  };
  Entity* hole = engine.CreateEntity("Hole");
  hole->SetPosition({1.5f, 0.2f});
  hole->AddComponent<BoxCollider2D>()->isTrigger = true;
  hole->AddComponent<Shredder>();
  for (int i = 0; i < 200; ++i) engine.Tick(16667);
  return physics.StateHash();
}

TEST(DeterminismTest, TheSameSceneSteppedTwiceEndsInTheSameState) {
  RegisterPhysicsTypes();
  uint64_t first = RunPile();
  uint64_t second = RunPile();
  EXPECT_EQ(first, second);
  // Two runs that both returned 0 would pass the equality check alone.
  EXPECT_NE(first, 0u);
}

}  // namespace
}  // namespace bq::test
