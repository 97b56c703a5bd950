/*
 * Checks pieces that prepare themselves at their start or react to another entity: followers that
 * glide after a target, a wind bot that readies its animations and effector body, and a bomb bot
 * that makes its box's body kinematic. The tests spawn small trees from JSON, where a value such
 * as "#target" links a field to the entity with that id, then step the engine and read the
 * entities by name. The number of frames matters: some set-up shows after the first frame, some
 * one frame or about a second later.
 */
#include "core/game_random.h"
#include "pieces/boom_bot.h"
#include "pieces/follow.h"
#include "pieces/wind_bot.h"
#include "platform/engine/log.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/anim/skeleton_animation.h"
#include "platform/render/sprite_renderer.h"
#include "tests/pieces2/pieces2_fixture.h"

namespace {

class BotsTest : public bq::test::PiecesTest {};

TEST_F(BotsTest, AFollowerReachesAJumpedTargetTwoSecondsLater) {
  Spawn(R"({"name":"Group","children":[
    {"name":"Target","id":"target","position":[0,0]},
    {"name":"Follower","position":[0,0],"components":[{"type":"Follow","target":"#target"}]}]})");
  bq::Entity* target = engine.Find("Target");
  bq::Entity* follower = engine.Find("Follower");
  // The target stands still for a while first, to show that the follower does not start a glide
  // without a move.
  Run(0.5);
  EXPECT_NEAR(follower->position().x, 0, 1e-6) << "a still target leaves the follower alone";
  target->SetPosition({1, 0.5f, 0});
  // Taken right after the jump, so the arrival time below is measured from the move and not from
  // the start of the test.
  double jumped = Now();
  Run(1.0);
  // After one of the two seconds the follower must be on its way: it has left 0 but is not yet at
  // 1, so it neither waits nor snaps over.
  EXPECT_GT(follower->position().x, 0.1f);
  EXPECT_LT(follower->position().x, 0.95f);
  // Up to two more seconds are allowed, three in all, so a late follower shows as a wrong time in
  // the next check. One that has not arrived by then fails here.
  ASSERT_TRUE(RunUntil([&] { return bq::Vec3::Distance(follower->position(), target->position()) < 1e-4f; }, 2));
  EXPECT_NEAR(Now() - jumped, 2.0, 0.03);
}

TEST_F(BotsTest, AFollowerOfAMovingTargetRestartsItsGlideFromWhereItStands) {
  Spawn(R"({"name":"Group","children":[
    {"name":"Target","id":"target"},
    {"name":"Follower","components":[{"type":"Follow","target":"#target"}]}]})");
  bq::Entity* target = engine.Find("Target");
  bq::Entity* follower = engine.Find("Follower");
  Frame();
  // The target moves 0.01 in each frame and ends at x = 1. Since the follower's glide starts again
  // with each move, it trails behind as long as the target moves.
  for (int i = 0; i < 100; ++i) {
    target->SetPosition({0.01f * static_cast<float>(i + 1), 0, 0});
    Frame();
  }
  float lag = target->position().x - follower->position().x;
  EXPECT_GT(lag, 0.05f) << "trailed at a lag";
  // Slightly longer than the two seconds of a full glide, counted from the target's last move.
  Run(2.1);
  EXPECT_NEAR(follower->position().x, target->position().x, 1e-4);
}

TEST_F(BotsTest, AFollowerWhoseTargetMovesAgainGlidesOnFromWhereItStands) {
  Spawn(R"({"name":"Group","children":[
    {"name":"Target","id":"target"},
    {"name":"Follower","components":[{"type":"Follow","target":"#target"}]}]})");
  bq::Entity* target = engine.Find("Target");
  bq::Entity* follower = engine.Find("Follower");
  Frame();
  // Each move lands mid-glide, then after the last glide has ended.
  struct Move {
    bq::Vec3 to;
    double wait;
  } moves[] = {{{1, 0, 0}, 1.0}, {{1, 1, 0}, 1.0}, {{-1, 1, 0}, 2.5}, {{0, -1, 0}, 0.5}};
  for (const Move& m : moves) {
    // Taken just before the move. A glide that began at the old target, and not where the follower
    // stands, would show as a jump in the very next frame.
    bq::Vec3 before = follower->position();
    target->SetPosition(m.to);
    Frame();
    EXPECT_LT(bq::Vec3::Distance(follower->position(), before), 0.05f)
        << "the glide to " << m.to.x << "," << m.to.y << " jumped away from where the follower stood";
    Run(m.wait);
  }
  // The last move had 0.5 seconds already, so this makes 2.5, enough for its glide to end.
  Run(2.0);
  EXPECT_LT(bq::Vec3::Distance(follower->position(), target->position()), 1e-4f);
}

TEST_F(BotsTest, TheWindBotWarnsWithoutAnEffectorAndStillStartsItsAnimations) {
  bq::LogCapture log;
  // The animation speeds are drawn at random; the seed keeps them the same on each run.
  GameRandom::Seed(7);
  Spawn(R"({"name":"Block","components":[{"type":"SpriteRenderer","sprite":"Textures/Pieces/box_metal"}],"children":[
    {"name":"WindBot","components":[{"type":"WindBot","skeletalAnimation":"#body","skeletalAnimationWindEffect":"#air"}],
     "children":[{"name":"Body","id":"body","components":[{"type":"SkeletonAnimation"}]},
                 {"name":"Air","id":"air","components":[{"type":"SkeletonAnimation"}]}]}]})");
  Frame();
  // The JSON leaves out areaEffector on purpose. The warning must not stop the rest of the set-up,
  // which the checks below look at.
  EXPECT_TRUE(log.Contains(bq::LogLevel::Warning, "WINDBOT: References are not setup for the area Effector!"));
  EXPECT_FALSE(engine.Find("Block")->GetComponent<bq::SpriteRenderer>()->enabled());
  float body = engine.Find("Body")->GetComponent<bq::SkeletonAnimation>()->timeScale;
  EXPECT_GE(body, 0.9f);
  EXPECT_LE(body, 1.3f);
  auto* air = engine.Find("Air")->GetComponent<bq::SkeletonAnimation>();
  EXPECT_EQ(air->timeScale, 0) << "the air waits, frozen";
  // The air animation stays at speed 0 after the first frame and must have been given a speed
  // between 1.25 and 1.8 by the end of this run.
  Run(0.95);
  EXPECT_GE(air->timeScale, 1.25f);
  EXPECT_LE(air->timeScale, 1.8f);
}

TEST_F(BotsTest, TheWindBotPreparesItsEffectorBody) {
  bq::LogCapture log;
  Spawn(R"({"name":"Block","children":[
    {"name":"WindBot","components":[{"type":"WindBot","areaEffector":"#wind"}]},
    {"name":"Wind","id":"wind","components":[{"type":"SpriteRenderer","sprite":"Textures/Pieces/wind_streak"},
      {"type":"Rigidbody2D"},{"type":"BoxCollider2D","isTrigger":true,"size":[1,0.2]},
      {"type":"AreaEffector2D","forceMagnitude":2}]}]})");
  Frame();
  // The counterpart of the test before: with areaEffector linked, no message that holds "WINDBOT"
  // may appear.
  EXPECT_FALSE(log.Contains("WINDBOT"));
  auto* rb = engine.Find("Wind")->GetComponent<bq::Rigidbody2D>();
  // The JSON gives the body no type, no gravity scale and no collision mode, so the values checked
  // here come from the wind bot.
  EXPECT_TRUE(rb->isKinematic());
  EXPECT_FLOAT_EQ(rb->gravityScale, 0.8f);
  EXPECT_EQ(rb->collisionDetection, bq::CollisionDetectionMode2D::Continuous);
  EXPECT_FALSE(engine.Find("Wind")->GetComponent<bq::SpriteRenderer>()->enabled());
}

TEST_F(BotsTest, ABombBotMakesItsBodyKinematicOneFrameAfterStart) {
  Spawn(R"({"name":"Box","components":[{"type":"Rigidbody2D"},{"type":"BoxCollider2D","size":[0.2,0.2]},
    {"type":"SpriteRenderer","sprite":"Textures/Pieces/bomb_bot"},{"type":"BoomBot","isKinematic":true}]})");
  auto* rb = engine.Find("Box")->GetComponent<bq::Rigidbody2D>();
  Frame();
  // The sprite is hidden in the first frame, but the body changes one frame later. That delay lets
  // other set-up on the same box finish first.
  EXPECT_FALSE(rb->isKinematic());
  EXPECT_FALSE(engine.Find("Box")->GetComponent<bq::SpriteRenderer>()->enabled());
  Frame();
  EXPECT_TRUE(rb->isKinematic());
}

TEST_F(BotsTest, ABombBotWithoutTheFlagLeavesTheBodyAlone) {
  Spawn(R"({"name":"Box","components":[{"type":"Rigidbody2D"},{"type":"BoomBot"}]})");
  Run(0.1);
  // The JSON leaves out isKinematic, so this also shows that the flag is off by default.
  EXPECT_FALSE(engine.Find("Box")->GetComponent<bq::Rigidbody2D>()->isKinematic());
}

}  // namespace

namespace {

class BombBotTest : public bq::test::PiecesTest, public ::testing::WithParamInterface<bool> {};

// The template joins the bomb bot with a box whose own set-up makes the body dynamic. The bot has
// to write after that, or its flag would be lost.
TEST_P(BombBotTest, KeepsAnExplosiveBoxKinematicWhenAsked) {
  std::string json = std::string(R"({"template":"Prefabs/Pieces/BombBot","components":[{"type":"BoomBot","isKinematic":)") +
                     (GetParam() ? "true" : "false") + "}]}";
  bq::Entity* bomb = Spawn(json.c_str());
  auto* rb = bomb->GetComponent<bq::Rigidbody2D>();
  rb->SetBodyType(bq::RigidbodyType2D::Kinematic);  // as if authored kinematic: the box's set-up makes it dynamic
  Frame();
  EXPECT_FALSE(rb->isKinematic()) << "the box's own set-up ran";
  EXPECT_FALSE(bomb->GetComponent<bq::SpriteRenderer>()->enabled());
  EXPECT_TRUE(bomb->Find("Visual")->GetComponent<bq::SpriteRenderer>()->enabled());
  Run(0.5);
  EXPECT_EQ(rb->isKinematic(), GetParam());
  // Read after the first half second, so that any fall before the body became kinematic is not
  // counted.
  float y = bomb->position().y;
  Run(1.0);
  if (GetParam()) {
    EXPECT_NEAR(bomb->position().y, y, 1e-5) << "it hangs where it is";
  } else {
    EXPECT_LT(bomb->position().y, y - 0.5f) << "it falls";
  }
}

// Runs the test once with false, where the bomb must fall, and once with true, where it must hang.
INSTANTIATE_TEST_SUITE_P(Flag, BombBotTest, ::testing::Bool());

}  // namespace
