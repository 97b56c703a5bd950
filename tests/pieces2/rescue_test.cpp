// The caged hero's rescue stops the lasers and sun bots that were present on
// its first frame, at the moment of the hit.
#include "pieces/lazer.h"
#include "pieces/lazer_controller.h"
#include "pieces/sun_bot.h"
#include "play/player_and_cage_controller.h"
#include "tests/pieces2/pieces2_fixture.h"

namespace {

using bq::Vec3;

class RescueTest : public bq::test::PiecesTest {
 protected:
  RescueTest() {
    Spawn(R"({"name":"Level","children":[
      {"template":"Prefabs/Pieces/PlayerAndCage","position":[0,-0.5]},
      {"template":"Prefabs/Pieces/LaserBox","position":[2,0.5],
       "components":[{"type":"LazerController","mode":"Strobe","strobeTimeOut":0.05}]},
      {"template":"Prefabs/Pieces/SunBot","position":[-1.5,0.5],
       "components":[{"type":"Waypoints","waypoints":["#far"],"speed":6}]},
      {"name":"Far","id":"far","position":[-0.5,0.5]}]})");
    Frame(10000);
    lasers = engine.FindObjectOfType<LazerController>();
    carrier = engine.Find("SunBotCarrier");
    // Created after the cage's first frame: not collected, so not stopped.
    late = Spawn(R"({"template":"Prefabs/Pieces/LaserBox","position":[2,-1]})")->GetComponent<LazerController>();
    Run(0.5, 10000);
  }
  int Beams(LazerController* c) const {
    int n = 0;
    for (Lazer* l : {c->topLazer.get(), c->rightLazer.get(), c->bottomLazer.get(), c->leftLazer.get()})
      n += l->entity().activeSelf();
    return n;
  }
  /// Drops a deadly saw onto the cage and runs until it strikes.
  void Strike() {
    Spawn(R"({"template":"Prefabs/Pieces/Saw","position":[0,0]})");
    ASSERT_TRUE(RunUntil([&] { return Plays("snd_hitZombie") > 0; }, 2));
  }

  LazerController* lasers = nullptr;
  LazerController* late = nullptr;
  bq::Entity* carrier = nullptr;
};

TEST_F(RescueTest, TheHitStopsCollectedLasersAndSunBotsAtOnce) {
  ASSERT_NE(lasers, nullptr);
  Vec3 before = carrier->position();
  Frame(10000);
  EXPECT_NE(Vec3::Distance(carrier->position(), before), 0) << "the carrier is under way";
  ASSERT_NO_FATAL_FAILURE(Strike());
  EXPECT_EQ(lasers->mode, LazerControllerMode::Off);
  EXPECT_EQ(Beams(lasers), 0) << "at the moment of the hit, not when the cage opens";
  Vec3 stopped = carrier->position();
  Run(3, 10000);
  EXPECT_EQ(Beams(lasers), 0);
  EXPECT_NEAR(Vec3::Distance(carrier->position(), stopped), 0, 1e-5) << "the carrier stops where it is";
}

TEST_F(RescueTest, ALaserBoxCreatedAfterTheFirstFrameKeepsFiring) {
  ASSERT_NO_FATAL_FAILURE(Strike());
  Run(1, 10000);
  EXPECT_EQ(late->mode, LazerControllerMode::On);
  EXPECT_EQ(Beams(late), 4);
}

}  // namespace
