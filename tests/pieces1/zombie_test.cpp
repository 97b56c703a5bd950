// Zombies: death by "killzombie" tags, the delayed win check, walking, facing,
// reversal, re-skinning.
#include "pieces/zombie_controller.h"
#include "platform/render/anim/sprite_animator.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "tests/pieces1/pieces1_fixture.h"

namespace pieces1 {
namespace {

class ZombieTest : public PiecesTest {
 protected:
  /// The level: a "Zombies" group with one zombie and an empty "Characters" group.
  ZombieController* MakeZombie(bool walk, float speed = 5) {
    level = engine.CreateEntity("Level_1", gameplayRoot);
    engine.CreateEntity("Characters", level);
    bq::Entity* group = Fixture("zombie", level);
    auto* z = group->Find("Zombie")->GetComponent<ZombieController>();
    // Both fields are set before any frame runs, so the zombie starts with them and not with the
    // values of the fixture.
    z->isWalk = walk;
    z->speedWalk = speed;
    gameplay->levelPanel = level;
    return z;
  }
  // Replaced by each MakeZombie() call. Tests that call it in a loop destroy the old level first,
  // so that one zombie exists at a time.
  bq::Entity* level = nullptr;
};

TEST_F(ZombieTest, KilledByTagsHoldingKillZombieInAnyCase) {
  struct Case {
    const char* tag;
    bool kills;
  };
  // The tag needs to hold "killzombie" somewhere, in any case: "SawKILLZOMBIE_2" kills, while
  // "Kill Zombie" with its space does not. This is looser than the exact match used for stars.
  for (Case c : {Case{"KiLLZombie", true}, Case{"SawKILLZOMBIE_2", true}, Case{"killzombie", true},
                 Case{"Zombie", false}, Case{"Kill Zombie", false}, Case{"Untagged", false}}) {
    ZombieController* z = MakeZombie(false);
    Frame();
    bq::Ref<bq::Entity> ze = &z->entity();
    bq::Entity* killer = engine.CreateEntity("Killer");
    killer->tag = c.tag;
    z->CollisionController(*killer);
    EXPECT_EQ(!ze, c.kills) << c.tag;
    // The level is removed as a whole, which works whether or not its zombie has already died.
    engine.Destroy(level);
    engine.Destroy(killer);
    Frame();
  }
}

TEST_F(ZombieTest, KillByContactThenTheWinOneSecondLater) {
  ZombieController* z = MakeZombie(false);
  z->entity().SetPosition({0.2f, 0.1f, 0});
  // Starts 0.5 above the zombie and falls onto it, so the kill comes from a real contact and not
  // from a direct call.
  Spawn(R"({ "name": "Saw", "tag": "Blade_KiLLZombie_Fast", "position": [0.2, 0.6], "layer": "Gameplay",
      "components": [ { "type": "CircleCollider2D", "radius": 0.08 }, { "type": "Rigidbody2D" } ] })");
  // Set by hand as the sign to watch: winning the level turns it back to false.
  GameMaster::isGameStart = true;
  bq::Ref<bq::Entity> ze = &z->entity();
  // The loop stops after 120 frames, so a saw that misses leads to a failed check and not to an
  // endless test.
  int frames = 0;
  while (ze && frames++ < 120) Frame();
  ASSERT_FALSE(ze);
  EXPECT_EQ(CountSound("snd_hitZombie"), 1);
  ASSERT_EQ(Sounds().size(), 1u);
  EXPECT_FLOAT_EQ(Sounds()[0].volume, 0.5f);
  auto dead = Effects("Effect_ZombieDead");
  ASSERT_EQ(dead.size(), 1u);
  EXPECT_NEAR(dead[0]->position().x, 0.2f, 1e-4f);
  // The zombie stands at y = 0.1 and the effect is expected 0.1 below that, at 0.
  EXPECT_NEAR(dead[0]->position().y, 0.0f, 1e-4f);

  // 0.9 seconds is too early for the win check; another 0.15 makes 1.05, just past the one second
  // delay.
  Run(0.9);
  EXPECT_TRUE(GameMaster::isGameStart);  // not judged yet
  Run(0.15);
  EXPECT_FALSE(GameMaster::isGameStart);  // the level is won
  EXPECT_EQ(GameMaster::timesLevelComplete, 1);
}

TEST_F(ZombieTest, WalkingZombieFacesItsDirection) {
  for (float speed : {-5.f, 5.f}) {
    ZombieController* z = MakeZombie(true, speed);
    bq::Entity* sprite = z->entity().Find("Sprite");
    Frame();
    const bq::Vec3 start = z->entity().position();
    Run(1.0);
    // 5 x 0.1 = 0.5 units per second, along the zombie's own x axis.
    EXPECT_NEAR(z->entity().position().x - start.x, speed * 0.1f, 0.02f);
    const bq::Vec3 e = sprite->eulerAngles();
    EXPECT_NEAR(e.x, 0, 1e-3f);
    // Walking left is the unturned pose, and walking right is a half turn about y. The turn is on
    // the Sprite child, so the zombie's own x axis, along which it walks, stays as it was.
    EXPECT_NEAR(e.y, speed < 0 ? 0.f : 180.f, 1e-3f) << speed;
    EXPECT_NEAR(e.z, 0, 1e-3f);
    engine.Destroy(level);
    Frame();
  }
}

TEST_F(ZombieTest, IdleZombieStandsStill) {
  ZombieController* z = MakeZombie(false);
  const bq::Vec3 start = z->entity().position();
  Run(1.0);
  // Compared without a tolerance: an idle zombie may not drift at all.
  EXPECT_EQ(z->entity().position(), start);
  EXPECT_EQ(z->entity().GetComponent<bq::SpriteAnimator>()->currentStateName(), "Idle");
}

TEST_F(ZombieTest, SharedFramesAreReskinnedFromTheZombiesFolder) {
  ZombieController* z = MakeZombie(true);
  auto* renderer = z->entity().Find("Sprite")->GetComponent<bq::SpriteRenderer>();
  // Looks at 30 frames in a row while the walk animation changes the sprite, so a single frame
  // left with the shared art fails the test.
  for (int i = 0; i < 30; ++i) {
    Frame();
    ASSERT_TRUE(renderer->sprite);
    const std::string name = renderer->sprite->name;
    EXPECT_EQ(renderer->sprite, bq::Resources::Load<bq::Sprite>("Textures/Zombies/Green/Walk/" + name)) << name;
  }
  EXPECT_EQ(z->entity().GetComponent<bq::SpriteAnimator>()->currentStateName(), "Walk");
}

}  // namespace
}  // namespace pieces1
