/*
 * Runs platform movers in a headless level and checks where they end, when they finish, which
 * sounds they start and which receivers they call. A typical test builds its platform from JSON,
 * lets one frame pass so the mover can set itself up, calls RunSwitch and then lets game time run.
 * Results are read from the transform or the body, from the silent audio recording and from
 * captured log lines. The last tests cover the messages sent at the end of a move, including a
 * list that changes while it is being sent.
 */
#include "pieces/platform_mover.h"
#include "pieces/switch_bot.h"
#include "platform/engine/log.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/anim/skeleton_animation.h"
#include "platform/render/sprite_renderer.h"
#include "tests/pieces2/pieces2_fixture.h"

namespace {

// Counted in the captured log to learn how many moves have completed, so it has to match the
// mover's text exactly.
constexpr const char* kEndLine = "PLATFORM MOVER: Running Events (At End)!";

class PlatformMoverTest : public bq::test::PiecesTest {
 protected:
  /// A platform at the origin under a level group, turned by `angle`, with its
  /// markers authored as its children: the move marker at (1, 0.5), the turn
  /// marker at the world angle `markerAngle`.
  PlatformMover* MakePlatform(const std::string& fields, bool body = false, float angle = 0, float markerAngle = 0) {
    // The turn marker is a child of the platform, so its local rotation is the wanted world angle
    // less the platform's own: start 30 and marker 90 write 60. `fields` must begin with a comma
    // and comes after the default keys, because tests repeat a key there, such as a null
    // rotateToTransform, to replace the default.
    std::string json = R"({"name":"Level","children":[
      {"name":"Platform","rotation":)" + std::to_string(angle) + R"(,"components":[)" +
                       (body ? R"({"type":"Rigidbody2D","bodyType":"Kinematic"},{"type":"BoxCollider2D","size":[0.6,0.08]},)"
                             : "") +
                       R"({"type":"PlatformMover","moveToTransform":"#to","rotateToTransform":"#turn")" + fields + R"(}],
        "children":[{"name":"To","id":"to","position":[1,0.5]},
                    {"name":"Turn","id":"turn","rotation":)" + std::to_string(markerAngle - angle) + R"(}]}]})";
    level = Spawn(json.c_str());
    // Searches under this level rather than the whole scene, since a test may build a second
    // platform with the same name.
    return level->Find("Platform")->GetComponent<PlatformMover>();
  }
  bq::Entity* level = nullptr;
};

// A marker that stayed a child of the platform would travel with it and never be reached. After
// the first frame it must hang under the level group instead, and still be at x = 1 when the move
// is over.
TEST_F(PlatformMoverTest, MarkersStayWhereTheyWereAuthored) {
  PlatformMover* p = MakePlatform("");
  Frame();
  bq::Entity* to = engine.Find("To");
  EXPECT_EQ(to->parent(), level);
  p->RunSwitch();
  Run(1.5);
  EXPECT_NEAR(to->position().x, 1, 1e-5);
  EXPECT_NEAR(p->entity().position().x, 1, 1e-4);
  EXPECT_NEAR(p->entity().position().y, 0.5f, 1e-4);
}

// Speed is a duration in seconds here, not a velocity: with 2, the platform is near the middle
// after 1 s and has arrived by 2.05 s. The wide range for the middle leaves room for easing.
TEST_F(PlatformMoverTest, WithSpeedTwoTheMoveTakesTwoSecondsAndSoundsOnce) {
  PlatformMover* p = MakePlatform(R"(,"speed":2,"rotateToTransform":null)");
  Frame();
  bq::LogCapture log;
  p->RunSwitch();
  Run(1.0);
  float mid = p->entity().position().x;
  EXPECT_GT(mid, 0.3f);
  EXPECT_LT(mid, 0.7f);
  EXPECT_EQ(Plays("snd_movingPlatform"), 1);
  EXPECT_EQ(log.Count(kEndLine), 0);
  Run(1.05);
  EXPECT_NEAR(p->entity().position().x, 1, 1e-5);
  EXPECT_EQ(log.Count(kEndLine), 1);
}

// onlyRunOnce is off, so that flag cannot be what drops the second switch; the move already under
// way has to do it.
TEST_F(PlatformMoverTest, TwoSwitchesInOneFrameGiveOneMove) {
  PlatformMover* p = MakePlatform(R"(,"onlyRunOnce":false)");
  Frame();
  bq::LogCapture log;
  p->RunSwitch();
  p->RunSwitch();
  Run(1.5);
  EXPECT_EQ(Plays("snd_movingPlatform"), 1);
  EXPECT_EQ(log.Count(kEndLine), 1);
}

TEST_F(PlatformMoverTest, OnlyRunOnceIgnoresLaterSwitchesAndWithoutItEachSwitchMovesAgain) {
  PlatformMover* once = MakePlatform("");
  Frame();
  once->RunSwitch();
  Run(1.5);
  once->RunSwitch();
  Run(1.5);
  EXPECT_EQ(Plays("snd_movingPlatform"), 1);

  // The second platform gets its own clip, so its two plays cannot be confused with a late start
  // of the first one.
  ClearSounds();
  PlatformMover* again = MakePlatform(R"(,"onlyRunOnce":false,"playSound":"snd_pop")");
  Frame();
  again->RunSwitch();
  Run(1.5);
  again->RunSwitch();
  Run(1.5);
  EXPECT_EQ(Plays("snd_pop"), 2);
  EXPECT_EQ(Plays("snd_movingPlatform"), 0);
}

// The whole recording can be tested for emptiness because the fixture has already cleared the
// plays made while the sound pool was prepared.
TEST_F(PlatformMoverTest, AnEmptySoundPlaysNothing) {
  PlatformMover* p = MakePlatform(R"(,"playSound":"")");
  Frame();
  p->RunSwitch();
  Run(1.5);
  EXPECT_TRUE(audio->Recording().empty());
}

struct TurnCase {
  float start, marker, expectedEnd;
};

class PlatformTurnTest : public PlatformMoverTest, public ::testing::WithParamInterface<TurnCase> {};

// With a body, the final angle is the signed shortest difference from start to marker, not the
// marker's angle. DeltaAngle compares the results so that -90 and 270 count as the same.
TEST_P(PlatformTurnTest, ABodyTurnsToTheSignedShortestDifference) {
  const TurnCase& c = GetParam();
  PlatformMover* p = MakePlatform(R"(,"moveToTransform":null)", true, c.start, c.marker);
  Frame();
  p->RunSwitch();
  Run(1.2);
  auto* rb = p->entity().GetComponent<bq::Rigidbody2D>();
  EXPECT_NEAR(bq::mathf::DeltaAngle(rb->rotation(), c.expectedEnd), 0, 0.01f);
  EXPECT_NEAR(bq::mathf::DeltaAngle(p->entity().eulerAngles().z, c.expectedEnd), 0, 0.01f);
}

// From 30 to 90 the difference is 60, so the body ends at 60; from 170 to -170 the short way is
// +20, so it ends at 20. With a start of 0, difference and marker angle coincide.
INSTANTIATE_TEST_SUITE_P(Angles, PlatformTurnTest,
                         ::testing::Values(TurnCase{0, 90, 90}, TurnCase{30, 90, 60}, TurnCase{0, -90, -90},
                                           TurnCase{170, -170, 20}));

TEST_F(PlatformMoverTest, WithoutABodyMoveAndTurnRunTogetherOnTheTransform) {
  PlatformMover* p = MakePlatform("", false, 0, 120);
  Frame();
  p->RunSwitch();
  Run(0.5);
  float midAngle = p->entity().eulerAngles().z;
  EXPECT_GT(midAngle, 20.f);
  EXPECT_LT(midAngle, 100.f);
  EXPECT_GT(p->entity().position().x, 0.2f);
  Run(0.6);
  EXPECT_NEAR(bq::mathf::DeltaAngle(p->entity().eulerAngles().z, 120), 0, 0.01f) << "to the marker's own rotation";
  EXPECT_NEAR(p->entity().position().x, 1, 1e-4);
}

TEST_F(PlatformMoverTest, ABodyMovesToTheMarkerThroughThePhysicsStep) {
  PlatformMover* p = MakePlatform(R"(,"rotateToTransform":null)", true);
  Frame();
  p->RunSwitch();
  Run(1.2);
  auto* rb = p->entity().GetComponent<bq::Rigidbody2D>();
  EXPECT_NEAR(rb->position().x, 1, 1e-4);
  EXPECT_NEAR(rb->position().y, 0.5f, 1e-4);
}

// The entry without a method name field must start Second, while the null target and the empty
// method name must neither start anything nor break the sending. Marker B sits at (1, 1) inside
// Second, which is at (0, 1), so Second ends at (1, 2).
TEST_F(PlatformMoverTest, AChainedPlatformStartsOneFrameAfterTheFirstCompletes) {
  Spawn(R"({"name":"Chain","children":[
    {"name":"First","components":[{"type":"PlatformMover","moveToTransform":"#a","playSound":"snd_pop",
       "entitiesToMessage":[{"go":"#second"},{"go":null},{"go":"#second","methodName":""}]}],
     "children":[{"name":"A","id":"a","position":[1,0]}]},
    {"name":"Second","id":"second","position":[0,1],"components":[{"type":"PlatformMover","moveToTransform":"#b"}],
     "children":[{"name":"B","id":"b","position":[1,1]}]}]})");
  auto* first = engine.Find("First")->GetComponent<PlatformMover>();
  auto* second = engine.Find("Second")->GetComponent<PlatformMover>();
  Frame();
  bq::LogCapture log;
  first->RunSwitch();
  int completedFrame = -1;
  ASSERT_TRUE(RunUntil(
      [&] {
        // Evaluated before each frame, so the first frame that shows the end line is the one kept.
        if (completedFrame < 0 && log.Count(kEndLine) == 1) completedFrame = engine.frameCount();
        return second->hasRun();
      },
      3));
  ASSERT_GE(completedFrame, 0);
  const bq::PlayRecord* start = LastPlay("snd_movingPlatform");
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(start->startFrame, completedFrame + 1);
  Run(1.1);
  EXPECT_NEAR(engine.Find("Second")->position().x, 1, 1e-4);
  EXPECT_NEAR(engine.Find("Second")->position().y, 2, 1e-4);
  EXPECT_EQ(log.Count(kEndLine), 2);
}

// Takes its own entry off the platform's end list when the platform calls it.
struct LeavesTheList : bq::Component {
  // Static because the component is created from JSON by its type name, which leaves no way to
  // hand it the platform.
  static inline PlatformMover* mover = nullptr;
  int heard = 0;
  static void Describe(bq::TypeBuilder<LeavesTheList>& t) { t.Message("RunSwitch", &LeavesTheList::RunSwitch); }
  void RunSwitch() {
    ++heard;
    auto& list = mover->entitiesToMessage;
    std::erase_if(list, [this](const MessageSetup& m) { return m.go.get() == &entity(); });
    list.shrink_to_fit();  // the list the platform was sending from moves
  }
};

// Sending straight from the live list would skip receivers: once A removes itself, B moves into
// slot 0 while the sender goes on to slot 1. No move is needed, as the events are played directly.
TEST_F(PlatformMoverTest, AReceiverThatLeavesTheListWhileCalledDoesNotStopTheOthers) {
  bq::TypeRegistry::Get().Add<LeavesTheList>("LeavesTheList");
  PlatformMover* p = MakePlatform("");
  LeavesTheList::mover = p;
  std::vector<LeavesTheList*> receivers;
  for (const char* name : {"A", "B", "C"}) {
    bq::Entity* e = Spawn((std::string(R"({"name":")") + name + R"(","components":[{"type":"LeavesTheList"}]})").c_str());
    receivers.push_back(e->GetComponent<LeavesTheList>());
    p->entitiesToMessage.push_back({e, "RunSwitch"});
  }
  p->PlayEventsAtEnd();
  for (LeavesTheList* r : receivers) EXPECT_EQ(r->heard, 1) << r->entity().name;
  EXPECT_TRUE(p->entitiesToMessage.empty());
  // The static outlives this test's level, so it must not keep pointing at the platform.
  LeavesTheList::mover = nullptr;
}

}  // namespace
