/*
 * Checks what a SunBot harms, how often, and what becomes of the block that carries it. Some tests
 * use the real template, whose carrier travels along waypoints; others build a bot standing on a
 * plain block, so that contact lasts as long as the test needs. Harm is observed as lost box
 * health or as a Ref that turns false once its entity is destroyed. Time mostly advances in 10 ms
 * frames, which sets the precision of the measured intervals.
 */
#include "pieces/box_controller.h"
#include "pieces/sun_bot.h"
#include "pieces/waypoints.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/sprite_renderer.h"
#include "tests/pieces2/pieces2_fixture.h"

namespace {

using bq::Vec3;

class SunBotTest : public bq::test::PiecesTest {
 protected:
  /// A sun bot that stands still on a plain block (no mover) at (x, 0).
  SunBot* MakeStandingBot(float x, const std::string& fields = "") {
    // The bot has no position of its own, so it sits at the block's centre and x places both.
    std::string json = R"({"name":"Block","position":[)" + std::to_string(x) + R"(,0],"children":[
      {"name":"SunBot","components":[{"type":"Rigidbody2D","bodyType":"Kinematic"},
        {"type":"CircleCollider2D","isTrigger":true,"radius":0.09},{"type":"SunBot")" + fields + R"(}]}]})";
    return Spawn(json.c_str())->Find("SunBot")->GetComponent<SunBot>();
  }
  /// A box that accepts damage, held in place, with the tag given.
  bq::Entity* MakeBox(float x, const std::string& tag) {
    // The tag is written into the template's instance, so boxes differ in nothing else. Damage has
    // to be switched on for a hit to show in the health.
    std::string json = R"({"template":"Prefabs/Pieces/Box_Wood","tag":")" + tag + R"(","position":[)" +
                       std::to_string(x) + R"(,0],"components":[{"type":"BoxController","allowDamage":true}]})";
    return Spawn(json.c_str());
  }
};

TEST_F(SunBotTest, ACarriedSunBotDestroysASawOnTheFirstOverlappingStep) {
  Spawn(R"({"name":"Level","children":[
    {"template":"Prefabs/Pieces/SunBot","id":"sun","position":[-1,0],
     "components":[{"type":"Waypoints","waypoints":["#far"],"speed":2,"delayBetweenWaypoints":0}]},
    {"name":"Far","id":"far","position":[1,0]},
    {"template":"Prefabs/Pieces/Saw","position":[0,0],"components":[{"type":"Rigidbody2D","gravityScale":0}]}]})");
  // A Ref can be tested after the entity is gone; a raw pointer would dangle.
  bq::Ref<bq::Entity> saw = engine.Find("Saw");
  auto* sun = engine.Find("SunBot")->GetComponent<bq::Rigidbody2D>();
  // Two circles touch when their centres are the sum of the radii apart, here 0.165.
  const float touching = 0.09f + 0.075f;
  bool destroyed = false;
  // At most 300 frames of 10 ms, so a saw that is never destroyed ends the loop after three
  // seconds.
  for (int i = 0; i < 300 && !destroyed; ++i) {
    Frame(10000);
    if (!saw) {
      destroyed = true;
      break;
    }
    // Alive at the end of a frame means no step has seen them overlap yet.
    float gap = bq::Vec2::Distance(sun->position(), saw->GetComponent<bq::Rigidbody2D>()->position());
    // A living saw may be no closer than 0.145, which leaves 0.02 for movement within a step.
    ASSERT_GT(gap, touching - 0.02f) << "still there while overlapping, frame " << i;
  }
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(Effects("Effect_DestroySaw").size(), 1u);
}

TEST_F(SunBotTest, ItsFirstFrameHidesAndDisarmsTheCarrierBlock) {
  // Gives the carrier a collider, a body and a box controller, so that there is something to
  // switch off.
  Spawn(R"({"name":"Level","children":[{"template":"Prefabs/Pieces/SunBot","id":"sun",
     "components":[{"type":"BoxCollider2D","size":[0.2,0.2]},{"type":"Rigidbody2D","bodyType":"Kinematic"},
                   {"type":"BoxController","boxType":"CanRotate"}]}]})");
  Frame();
  bq::Entity* carrier = engine.Find("SunBotCarrier");
  EXPECT_FALSE(carrier->GetComponent<bq::SpriteRenderer>()->enabled());
  EXPECT_FALSE(carrier->GetComponent<BoxController>()->enabled());
  EXPECT_FALSE(carrier->GetComponent<bq::BoxCollider2D>()->enabled());
  // Keeps the bot's body awake even while it stands still.
  EXPECT_EQ(engine.Find("SunBot")->GetComponent<bq::Rigidbody2D>()->sleepMode, bq::RigidbodySleepMode2D::NeverSleep);
}

struct TagCase {
  const char* tag;
  bool harmed;
};

class SunBotTagTest : public SunBotTest, public ::testing::WithParamInterface<TagCase> {};

// Bot and box are 0.1 apart and overlap from the start. Half a second is shorter than the 0.75 s
// between hits, so one hit at most is seen.
TEST_P(SunBotTagTest, HarmsOnlyBoxesTaggedExactlyBox) {
  MakeStandingBot(0.1f);
  bq::Entity* box = MakeBox(0, GetParam().tag);
  Run(0.5, 10000);
  EXPECT_EQ(box->GetComponent<BoxController>()->health < 100, GetParam().harmed);
}

INSTANTIATE_TEST_SUITE_P(Tags, SunBotTagTest,
                         ::testing::Values(TagCase{"Box", true}, TagCase{"Untagged", false}, TagCase{"box", false},
                                           TagCase{"Boxes", false}));

// Each hit takes 34: health goes from 100 to 66, then 32, and the third hit uses up the rest.
TEST_F(SunBotTest, ABoxInsideTakesAHitEveryThreeQuartersOfASecondAndBreaksOnTheThird) {
  MakeStandingBot(0.1f);
  bq::Ref<bq::Entity> box = MakeBox(0, "Box");
  auto* controller = box->GetComponent<BoxController>();
  std::vector<double> hits;
  float last = controller->health;
  while (Now() < 4) {
    Frame(10000);
    // This comes before the health is read, because the controller goes away with the box. The
    // breaking hit is therefore recorded here and not by a health change.
    if (!box) {
      hits.push_back(Now());
      break;
    }
    if (controller->health != last) {
      hits.push_back(Now());
      last = controller->health;
      if (hits.size() == 1) {
        EXPECT_FLOAT_EQ(controller->health, 66);
      }
    }
  }
  ASSERT_EQ(hits.size(), 3u);
  // The tolerance of 0.025 covers two 10 ms frames and a little more.
  EXPECT_NEAR(hits[1] - hits[0], 0.75, 0.025);
  EXPECT_NEAR(hits[2] - hits[1], 0.75, 0.025);
  EXPECT_FALSE(box);
}

TEST_F(SunBotTest, StopHaltsTheCarrierWhereItIsButTheBotGoesOnHarming) {
  Spawn(R"({"name":"Level","children":[
    {"template":"Prefabs/Pieces/SunBot","position":[0,0],
     "components":[{"type":"Waypoints","waypoints":["#far"],"speed":2}]},
    {"name":"Far","id":"far","position":[1,0]}]})");
  Run(1.0, 10000);
  auto* bot = engine.Find("SunBot")->GetComponent<SunBot>();
  bot->Stop();
  bq::Entity* carrier = engine.Find("SunBotCarrier");
  Vec3 stopped = carrier->position();
  // Proves that the carrier was already moving, since otherwise standing still after Stop would
  // mean nothing.
  EXPECT_GT(stopped.x, 0.2f);
  Run(3, 10000);
  EXPECT_NEAR(Vec3::Distance(carrier->position(), stopped), 0, 1e-6);
  bq::Ref<bq::Entity> saw = Spawn(R"({"template":"Prefabs/Pieces/Saw","components":[{"type":"Rigidbody2D","gravityScale":0}]})");
  // Moved before the next frame runs, so the first step already finds the saw on the bot. Without
  // gravity it stays there.
  saw->SetPosition(stopped);
  Run(0.1, 10000);
  EXPECT_FALSE(saw);
}

// The carrier has the Box tag, accepts damage and overlaps the bot's trigger, so nothing but being
// the carrier is left to spare it.
TEST_F(SunBotTest, ItNeverHarmsItsOwnCarrier) {
  Spawn(R"({"name":"Carrier","tag":"Box","components":[{"type":"Rigidbody2D","bodyType":"Kinematic"},
      {"type":"CircleCollider2D","radius":0.1},{"type":"BoxController","allowDamage":true}],"children":[
    {"name":"SunBot","components":[{"type":"Rigidbody2D","bodyType":"Kinematic"},
      {"type":"CircleCollider2D","isTrigger":true,"radius":0.09},{"type":"SunBot"}]}]})");
  Run(1.0, 10000);
  EXPECT_FLOAT_EQ(engine.Find("Carrier")->GetComponent<BoxController>()->health, 100);
}

// The plain block has no waypoints, so Stop finds no mover. Getting through the call and the
// following frames is the whole check.
TEST_F(SunBotTest, ABotWithoutACarrierHasNothingToStop) {
  SunBot* bot = MakeStandingBot(0);
  Frame();
  bot->Stop();
  Run(0.2);
  SUCCEED();
}

}  // namespace
