// Saws collect stars; stars burst when they go; saws are destroyed with an
// effect; blade bots are mirrored at random.
#include "core/game_random.h"
#include "pieces/blade_bot.h"
#include "pieces/saw_controller.h"
#include "pieces/star.h"
#include "pieces/star_controller.h"
#include "platform/render/sprite_renderer.h"
#include "tests/pieces1/pieces1_fixture.h"

namespace pieces1 {
namespace {

class SawStarTest : public PiecesTest {};

// Calls the saw's collision handler directly, so no colliders or physics steps are involved and
// the tag is the only thing that decides. The "Pickup" case shows that the name does not matter;
// the last four show that the match covers the whole tag and its case.
TEST_F(SawStarTest, CollectsOnlyEntitiesTaggedExactlyStar) {
  struct Case {
    const char* name;
    const char* tag;
    bool collected;
  };
  bq::Entity* saw = Spawn(R"({ "name": "Saw", "components": [ { "type": "SawController" } ] })");
  auto* controller = saw->GetComponent<SawController>();
  Frame();
  int expected = 0;
  for (Case c : {Case{"Star", "Star", true}, Case{"Pickup", "Star", true}, Case{"Star", "Untagged", false},
                 Case{"Star", "star", false}, Case{"Star", "Stars", false}, Case{"Star", "BigStar", false}}) {
    bq::Entity* star = engine.CreateEntity(c.name);
    star->tag = c.tag;
    bq::Ref<bq::Entity> ref = star;
    controller->CollisionController(*star);
    // A running total, because the stage and its star count are shared by all the cases: it goes
    // 1, 2 and then stays at 2.
    expected += c.collected;
    // Read before the next frame runs: the reference has to be empty as soon as the handler
    // returns.
    EXPECT_EQ(!ref, c.collected) << c.name << " / " << c.tag;
    EXPECT_EQ(gameplay->star, expected);
    Frame();
  }
}

TEST_F(SawStarTest, FallingSawCollectsThreeStarsWithRisingSounds) {
  bq::Entity* level = Fixture("saw_and_stars");
  Run(2.0);
  EXPECT_EQ(gameplay->star, 3);
  std::vector<Heard> stars;
  // Keeps only the star sounds, so that anything else heard during the run does not upset the
  // count or the order.
  for (const Heard& h : Sounds())
    if (h.clip.rfind("snd_star_", 0) == 0) stars.push_back(h);
  ASSERT_EQ(stars.size(), 3u);
  EXPECT_EQ(stars[0].clip, "snd_star_1");
  EXPECT_EQ(stars[1].clip, "snd_star_2");
  EXPECT_EQ(stars[2].clip, "snd_star_3");
  for (const Heard& h : stars) EXPECT_FLOAT_EQ(h.volume, soundController->volume + 0.15f);
  // The untagged one is left; the first star's drawn child burst.
  int left = 0;
  for (bq::Entity* e : level->children()) left += e->IsAlive() && e->name == "Star";
  EXPECT_EQ(left, 1);
  EXPECT_EQ(Effects("Effect_StarGameplay").size(), 1u);
}

TEST_F(SawStarTest, OnlySawsCollect) {
  bq::Entity* star = Asset("Prefabs/Pieces/Star");
  star->SetPosition({0, 0, 0});
  bq::Ref<bq::Entity> ref = star;
  for (const char* path : {"Prefabs/Pieces/Box_Normal", "Prefabs/Pieces/Zombie_Idle"}) {
    bq::Entity* e = Asset(path);
    e->SetPosition({0, 0.3f, 0});
  }
  bq::Entity* hero = Spawn(R"({ "name": "Hero", "tag": "Player", "position": [0, 0.6], "layer": "Gameplay",
      "components": [ { "type": "BoxCollider2D", "size": [0.1, 0.1] }, { "type": "Rigidbody2D" } ] })");
  Run(0.8);
  // Guards against an empty pass: had the hero not fallen past the star at the origin, the star's
  // survival would prove nothing.
  EXPECT_LT(hero->position().y, -0.2f);  // all three fell through it
  EXPECT_TRUE(ref);
  EXPECT_EQ(gameplay->star, 0);
  bq::Entity* saw = Asset("Prefabs/Pieces/Saw");
  saw->SetPosition({0, 0.3f, 0});
  Run(0.5);
  EXPECT_FALSE(ref);
  EXPECT_EQ(gameplay->star, 1);
  // The whole play log is compared, so the box, the zombie and the hero must also have passed
  // without a sound.
  EXPECT_EQ(SoundNames(), std::vector<std::string>{"snd_star_1"});
}

TEST_F(SawStarTest, StarHidesItsAuthoringSpriteAndBurstsOnlyWhileThePlayFieldExists) {
  bq::Entity* elsewhere = engine.CreateEntity("Elsewhere");
  // Parented outside the gameplay root, so that these stars outlive it when it is destroyed
  // further down.
  bq::Entity* level = Fixture("saw_and_stars", elsewhere);
  Frame();
  bq::Entity* first = level->GetChild(1);
  ASSERT_EQ(first->name, "Star");
  EXPECT_FALSE(first->GetComponent<bq::SpriteRenderer>()->enabled());
  // A second set of stars, kept untouched until the play field is gone. The first set shows the
  // burst that happens while the field still exists.
  bq::Entity* clone = Fixture("saw_and_stars", elsewhere);
  Frame();

  engine.Destroy(first);
  Frame();
  EXPECT_TRUE(engine.Find("Effect_StarGameplay"));

  engine.Destroy(gameplayRoot);
  Frame();
  engine.Destroy(clone->GetChild(1));
  Frame();
  int bursts = 0;
  // Searches all entities, because Effects() walks the children of the gameplay root, which no
  // longer exists here. The total is zero only if the earlier burst went with the root as well.
  for (auto& e : engine.entities()) bursts += e->IsAlive() && e->name == "Effect_StarGameplay";
  EXPECT_EQ(bursts, 0);
}

// The play field torn down with its stars, by destroying it or by a scene
// change: no star bursts.
TEST_F(SawStarTest, NoBurstsWhenThePlayFieldGoesWithTheStars) {
  auto bursts = [&] {
    int n = 0;
    for (auto& e : engine.entities()) n += e->IsAlive() && e->name == "Effect_StarGameplay";
    return n;
  };
  Asset("Prefabs/Pieces/Star");
  Asset("Prefabs/Pieces/Star");
  Frame();
  engine.Destroy(gameplayRoot);
  Frame();
  EXPECT_EQ(bursts(), 0);

  bq::Entity* root = engine.CreateEntity("GamePlay Root");
  // The old root was destroyed, so the effect controller needs the new one. Without it, the
  // missing burst after the scene change could be put down to the missing play field, which the
  // first half already covers.
  EffectController::instance->gameplayRoot = root;
  // The parent is passed explicitly because Asset() otherwise falls back to the fixture's
  // gameplayRoot, which still points to the destroyed entity.
  Asset("Prefabs/Pieces/Star", root);
  Frame();
  engine.NewScene("Menu");
  Frame();
  EXPECT_EQ(bursts(), 0);
}

TEST_F(SawStarTest, DestroyedSawSoundsAndBurstsAtItsPlace) {
  bq::Entity* saw = Spawn(R"({ "name": "Saw", "position": [0.4, -0.2], "components": [
      { "type": "SpriteRenderer", "sprite": "Textures/Pieces/saw" },
      { "type": "Rigidbody2D" },
      { "type": "SawController", "useHighPerformanceCollisions": true } ] })");
  Frame();
  auto* rb = saw->GetComponent<bq::Rigidbody2D>();
  // The JSON gives no interpolation, collision mode or sorting layer, so the three values checked
  // here are in place by the end of the saw's first frame without being authored.
  EXPECT_EQ(rb->interpolation, bq::RigidbodyInterpolation2D::Extrapolate);
  EXPECT_EQ(rb->collisionDetection, bq::CollisionDetectionMode2D::Continuous);
  EXPECT_EQ(saw->GetComponent<bq::SpriteRenderer>()->sortingLayerName, "Player Cage");
  // Copied before the destruction, since the saw cannot be asked afterwards. No step runs between
  // this line and Destroy(), so the effect has to appear at exactly this point.
  const bq::Vec3 at = saw->position();
  bq::Ref<bq::Entity> ref = saw;
  saw->GetComponent<SawController>()->Destroy();
  Frame();
  EXPECT_FALSE(ref);
  EXPECT_EQ(SoundNames(), std::vector<std::string>{"snd_destroyBox"});
  auto effects = Effects("Effect_DestroySaw");
  ASSERT_EQ(effects.size(), 1u);
  EXPECT_NEAR(effects[0]->position().x, at.x, 1e-5f);
  EXPECT_NEAR(effects[0]->position().y, at.y, 1e-5f);
}

TEST_F(SawStarTest, SlidingStarMovesLikeASlidingBox) {
  bq::Physics2D::SetGravity({0, 0});
  bq::Entity* star = Spawn(R"({ "name": "Star", "tag": "Star", "components": [
      { "type": "CircleCollider2D", "radius": 0.045, "isTrigger": true },
      { "type": "Rigidbody2D", "bodyType": "Kinematic" },
      { "type": "StarController", "isCanMove": true, "isVerticalMove": true } ] })");
  Frame();
  const bq::Vec3 start = star->position();
  Run(1.0);
  EXPECT_NEAR(star->position().y - start.y, 0.35f, 0.01f);
  // The second half runs in 10 ms frames instead of the default ones, and must add the same 0.35:
  // the star's speed may not depend on the frame length.
  Run(1.0, 10000);
  EXPECT_NEAR(star->position().y - start.y, 0.70f, 0.01f);
  EXPECT_NEAR(star->position().x - start.x, 0.f, 1e-5f);
}

TEST_F(SawStarTest, BladeBotsAreMirroredOnXAndZAtRandomAndNeverOnY) {
  GameRandom::Seed(7);
  int flippedX = 0, flippedY = 0, flippedZ = 0;
  const int n = 200;
  for (int i = 0; i < n; ++i) {
    bq::Entity* saw = Spawn(R"({ "name": "Saw", "components": [ { "type": "SpriteRenderer" } ],
        "children": [ { "name": "BladeBot", "components": [ { "type": "BladeBot" } ] } ] })");
    Frame();
    const bq::Vec3 s = saw->GetChild(0)->localScale();
    flippedX += s.x < 0;
    flippedY += s.y < 0;
    flippedZ += s.z < 0;
    EXPECT_FALSE(saw->GetComponent<bq::SpriteRenderer>()->enabled());
    engine.Destroy(saw);
  }
  // With a fixed seed the counts are the same on every run. For an even chance, 200 draws average
  // 100 with a standard deviation of about 7, so a margin of 30 is more than four deviations wide.
  EXPECT_GT(flippedX, n / 2 - 30);
  EXPECT_LT(flippedX, n / 2 + 30);
  EXPECT_GT(flippedZ, n / 2 - 30);
  EXPECT_LT(flippedZ, n / 2 + 30);
  EXPECT_EQ(flippedY, 0);
}

}  // namespace
}  // namespace pieces1
