/*
 * Checks how Waypoints carries a piece from marker to marker, by stepping frames and comparing
 * positions and times. MakePiece spawns a level with one piece and three markers and sets the
 * level and piece that the helpers read, so it has to run before them. Arrivals then steps time
 * and records which marker was reached and when. Other tests interrupt a leg with a level turn, a
 * stop or destroyed markers, count the handlers left on the shared turn events, and compare
 * turning with and without a rigid body.
 */
#include "pieces/rotate_level_flipper_offset.h"
#include "pieces/waypoints.h"
#include "platform/engine/log.h"
#include "platform/physics/rigidbody2d.h"
#include "tests/pieces2/pieces2_fixture.h"

namespace {

using bq::Vec3;

// Compared with the whole logged line, so its spelling has to match the mover's message exactly.
constexpr const char* kDone = "WAYPOINTS: The gameObject 'Piece' completed it's movement.";

class WaypointsTest : public bq::test::PiecesTest {
 protected:
  /// A piece at the origin of a turning level group, with three markers
  /// authored as its children at (1, 0), (1, 1) and (0, 1).
  Waypoints* MakePiece(const std::string& fields, const std::string& pieceComponents = "") {
    // Both arguments are spliced into the JSON as text: fields must begin with a comma, and
    // pieceComponents, when not empty, must end with one.
    std::string json = R"({"name":"Level","components":[{"type":"RotateLevelFlipperOffset"}],"children":[
      {"name":"Piece","components":[)" + pieceComponents +
                       R"({"type":"Waypoints","waypoints":["#m0","#m1","#m2"])" + fields + R"(}],"children":[
        {"name":"M0","id":"m0","position":[1,0]},{"name":"M1","id":"m1","position":[1,1]},
        {"name":"M2","id":"m2","position":[0,1]}]}]})";
    level = Spawn(json.c_str());
    piece = level->Find("Piece");
    return piece->GetComponent<Waypoints>();
  }
  // Looks the marker up under the level, where it lands after leaving the piece. It must still
  // exist, so the test that destroys markers does its own lookup with a null check.
  Vec3 Marker(int i) const { return level->Find(("M" + std::to_string(i)).c_str())->position(); }
  bool At(Vec3 p) const { return Vec3::Distance(piece->position(), p) < 1e-5f; }
  /// Times (from now) at which the piece reaches each marker in turn.
  struct Arrival {
    int marker;
    double at;
  };
  std::vector<Arrival> Arrivals(double seconds) {
    std::vector<Arrival> out;
    double start = Now();
    // Remembers the last marker reached, so a piece resting on one for many frames is recorded
    // once. A return to the same marker with no other in between is not recorded again.
    int last = -1;
    while (Now() - start < seconds) {
      Frame(10000);
      for (int i = 0; i < 3; ++i)
        if (At(Marker(i)) && i != last) {
          out.push_back({i, Now() - start});
          last = i;
        }
    }
    return out;
  }
  bq::Entity* level = nullptr;
  bq::Entity* piece = nullptr;
};

TEST_F(WaypointsTest, MarkersJoinThePiecesParentAndStayPut) {
  MakePiece("");
  Frame();
  // The markers are authored as children of the piece and would travel with it. Moving them to the
  // piece's parent keeps them fixed as targets.
  EXPECT_EQ(level->Find("M0")->parent(), level);
  Run(1);
  EXPECT_NEAR(Marker(0).x, 1, 1e-6);
  EXPECT_NEAR(Marker(0).y, 0, 1e-6);
}

TEST_F(WaypointsTest, ThreeMarkersLoopEveryLegTwoSeconds) {
  MakePiece("");
  std::vector<Arrival> seen = Arrivals(10.5);
  ASSERT_GE(seen.size(), 5u);
  // The first leg runs from the origin to M0, and after M2 the piece goes back to M0.
  const int order[] = {0, 1, 2, 0, 1};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(seen[i].marker, order[i]) << "arrival " << i;
    // Arrivals are due at 2, 4, 6, 8 and 10 seconds. The leg from M2 to M0 is longer than the
    // others, about 1.41 instead of 1, yet takes the same time, so the setting is a duration and
    // not a velocity. The tolerance grows with each leg because frame rounding adds up.
    EXPECT_NEAR(seen[i].at, 2.0 * (i + 1), 0.035 * (i + 1)) << "arrival " << i;
  }
}

TEST_F(WaypointsTest, WithoutLoopingItLogsOnceAndStaysAtTheLastMarker) {
  bq::LogCapture log;
  MakePiece(R"(,"loopAtEnd":false)");
  // Three legs of two seconds end at 6, so 6.2 is just past the finish. The later 4 seconds would
  // show a restart or a second log line.
  Run(6.2, 10000);
  EXPECT_TRUE(At(Marker(2)));
  EXPECT_EQ(log.Count(kDone), 1);
  Run(4, 10000);
  EXPECT_TRUE(At(Marker(2)));
  EXPECT_EQ(log.Count(kDone), 1);
}

struct SpeedCase {
  const char* name;
  const char* fields;
  // Expected seconds for each of the three legs.
  double legs[3];
};

class WaypointsSpeedTest : public WaypointsTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(WaypointsSpeedTest, LegsTakeTheirDurations) {
  const SpeedCase& c = GetParam();
  MakePiece(std::string(R"(,"loopAtEnd":false)") + c.fields);
  // The extra half second gives the last arrival room for rounding.
  std::vector<Arrival> seen = Arrivals(c.legs[0] + c.legs[1] + c.legs[2] + 0.5);
  ASSERT_EQ(seen.size(), 3u);
  double at = 0;
  for (int i = 0; i < 3; ++i) {
    // Arrival times are running sums: legs of 1, 3 and 0.5 are due at 1, 4 and 4.5 seconds.
    at += c.legs[i];
    EXPECT_NEAR(seen[i].at, at, 0.03 * (i + 1)) << "leg " << i;
  }
}

// The speed values are seconds per leg. customSpeed counts only when it has one entry for each
// marker: with two or four entries for three markers the whole list is ignored and the legs take
// the default 2 seconds.
INSTANTIATE_TEST_SUITE_P(Cases, WaypointsSpeedTest,
                         ::testing::Values(SpeedCase{"Speed", R"(,"speed":1)", {1, 1, 1}},
                                           SpeedCase{"CustomSpeed", R"(,"customSpeed":[1,3,0.5])", {1, 3, 0.5}},
                                           SpeedCase{"CustomSpeedOneShort", R"(,"customSpeed":[1,3])", {2, 2, 2}},
                                           SpeedCase{"CustomSpeedOneLong", R"(,"customSpeed":[1,3,0.5,4])", {2, 2, 2}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WaypointsTest, APauseAtEachMarker) {
  MakePiece(R"(,"delayBetweenWaypoints":0.5,"loopAtEnd":false)");
  std::vector<Arrival> seen = Arrivals(7.5);
  ASSERT_EQ(seen.size(), 3u);
  // Two seconds to M0, a pause of 0.5 and two more seconds make 4.5; another pause and leg make 7.
  EXPECT_NEAR(seen[1].at, 4.5, 0.06);
  EXPECT_NEAR(seen[2].at, 7.0, 0.09);
}

TEST_F(WaypointsTest, ALevelTurnMidLegStopsThePieceAndRestartsTheSameLegAfterwards) {
  MakePiece("");
  Run(1.0, 10000);
  auto* turn = level->GetComponent<RotateLevelFlipperOffset>();
  turn->RunStart();
  Vec3 stopped = piece->position();
  // Halfway through the first leg the piece should be near x = 0.5. The wide range leaves room for
  // easing and frame steps.
  EXPECT_GT(stopped.x, 0.2f);
  EXPECT_LT(stopped.x, 0.8f);
  Run(0.5, 10000);
  EXPECT_NEAR(Vec3::Distance(piece->position(), stopped), 0, 1e-6) << "it waits where it is";
  turn->RunEnd();
  Run(1.5, 10000);
  // The restarted leg takes its full 2 seconds from where the piece stopped. Had it only resumed,
  // the remaining second would be over by now. After 1.5 seconds, M0 is therefore still 0.5 away,
  // which the arrival below confirms.
  EXPECT_FALSE(At(Marker(0))) << "a fresh two-second leg";
  EXPECT_GT(piece->position().x, stopped.x);
  std::vector<Arrival> seen = Arrivals(1.0);
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen[0].marker, 0);
  EXPECT_NEAR(seen[0].at, 0.5, 0.03);
}

TEST_F(WaypointsTest, ADestroyedMarkerIsPassedOverAndNoMarkerLeftStopsThePiece) {
  struct Case {
    std::vector<int> destroyed;  // markers destroyed during the first leg
    std::vector<int> visits;     // the markers reached in the next 6.5 s
  } cases[] = {
      {{1}, {0, 2, 0}},
      {{0}, {1, 2}},      // the leg under way ends where M0 was, the next goes to M1
      {{1, 2}, {0}},      // one marker left: the piece stays on it
      {{0, 1, 2}, {}},    // none left: it stops where it stands
  };
  for (const Case& c : cases) {
    MakePiece("");
    Run(1.0, 10000);
    for (int m : c.destroyed) engine.Destroy(level->Find(("M" + std::to_string(m)).c_str()));
    Vec3 stoppedNear = piece->position();
    std::vector<int> seen;
    double start = Now();
    int last = -1;
    while (Now() - start < 6.5) {
      Frame(10000);
      for (int i = 0; i < 3; ++i) {
        // Looked up anew in each frame and skipped when null, since a destroyed marker has no
        // position to compare.
        bq::Entity* m = level->Find(("M" + std::to_string(i)).c_str());
        if (m && Vec3::Distance(piece->position(), m->position()) < 1e-5f && i != last) {
          seen.push_back(i);
          last = i;
        }
      }
    }
    EXPECT_EQ(seen, c.visits) << "destroyed " << c.destroyed.size();
    if (c.visits.empty()) {
      EXPECT_LT(Vec3::Distance(piece->position(), stoppedNear), 1.5f);
    }
    // Removes this round's level, so that the next round does not share its names and ids with an
    // old one.
    engine.Destroy(level);
    Frame();
  }
}

TEST_F(WaypointsTest, StopEndsAllMotion) {
  Waypoints* w = MakePiece("");
  Run(1.0, 10000);
  w->Stop();
  Vec3 stopped = piece->position();
  Run(5, 10000);
  EXPECT_NEAR(Vec3::Distance(piece->position(), stopped), 0, 1e-6);
  // Stop clears both flags, which are also what the mover's fields control from the JSON.
  EXPECT_FALSE(w->movement);
  EXPECT_FALSE(w->rotation);
}

TEST_F(WaypointsTest, AStopDuringALevelTurnIsUndoneByTheTurnsEnd) {
  Waypoints* w = MakePiece("");
  Run(1.0, 10000);
  auto* turn = level->GetComponent<RotateLevelFlipperOffset>();
  turn->RunStart();
  w->Stop();
  turn->RunEnd();
  std::vector<Arrival> seen = Arrivals(2.5);
  ASSERT_FALSE(seen.empty());
  // The end of a turn starts the leg again even though Stop came in between, so M0 is reached
  // within the 2.5 seconds watched.
  EXPECT_EQ(seen[0].marker, 0);
}

TEST_F(WaypointsTest, AnEmptyListWarnsAndRemovesTheMover) {
  bq::LogCapture log;
  bq::Entity* spawned = Spawn(R"({"name":"Piece","components":[{"type":"Waypoints"}]})");
  ASSERT_NE(spawned, nullptr);
  Frame();
  EXPECT_TRUE(log.Contains(bq::LogLevel::Warning, "WAYPOINTS: No waypoints setup!"));
  // The mover is looked for one frame after the warning, through a fresh lookup of the piece. Only
  // the component goes, not its entity.
  Frame();
  bq::Entity* p = engine.Find("Piece");
  ASSERT_NE(p, nullptr) << "the piece stays";
  EXPECT_EQ(p->GetComponent<Waypoints>(), nullptr);
}

TEST_F(WaypointsTest, ADisabledMoverIgnoresLevelTurns) {
  Waypoints* w = MakePiece("");
  Run(0.5, 10000);
  w->SetEnabled(false);
  // The events are shared by all movers, so the exact 0 and 1 also require that no other mover is
  // subscribed at this point.
  EXPECT_EQ(RotateLevelFlipperOffset::OnLevelRotatedStart.Count(), 0);
  w->SetEnabled(true);
  EXPECT_EQ(RotateLevelFlipperOffset::OnLevelRotatedStart.Count(), 1);
}

TEST_F(WaypointsTest, AMoverAliveWhenItsEngineIsTornDownLeavesNoHandlerBehind) {
  // Measured as a difference, because the events outlive a single engine. The inner block ends the
  // second engine's life, and its mover must unsubscribe on the way out.
  int before = RotateLevelFlipperOffset::OnLevelRotatedStart.Count();
  {
    bq::Engine other;  // current while it lives
    other.CreateEntity("Piece")->AddComponent<Waypoints>();
    EXPECT_EQ(RotateLevelFlipperOffset::OnLevelRotatedStart.Count(), before + 1);
  }
  EXPECT_EQ(RotateLevelFlipperOffset::OnLevelRotatedStart.Count(), before);
  EXPECT_EQ(RotateLevelFlipperOffset::OnLevelRotatedEnd.Count(), before);
}

TEST_F(WaypointsTest, ABodyIsMovedThroughThePhysicsAndTurnsToTheSignedForwardAngle) {
  Spawn(R"({"name":"Level","children":[
    {"name":"Piece","rotation":45,"components":[{"type":"Rigidbody2D","bodyType":"Kinematic"},
      {"type":"Waypoints","waypoints":["#t"],"rotation":true,"speed":1,"loopAtEnd":false}]},
    {"name":"T","id":"t","position":[1,0],"rotation":90}]})");
  auto* rb = engine.Find("Piece")->GetComponent<bq::Rigidbody2D>();
  Run(0.5, 10000);
  EXPECT_GT(rb->position().x, 0.2f);
  // The body turns from 45 towards 0, so halfway through the one-second leg it has to be below 44.
  EXPECT_LT(rb->rotation(), 44.f);
  Run(0.7, 10000);
  EXPECT_NEAR(rb->position().x, 1, 1e-3);
  EXPECT_NEAR(rb->position().y, 0, 1e-3);
  // Turned about z only, both forward axes are (0, 0, 1): the end angle is 0, not the marker's 90.
  EXPECT_NEAR(bq::mathf::DeltaAngle(rb->rotation(), 0), 0, 0.01f);
}

TEST_F(WaypointsTest, WithoutABodyThePieceTurnsToEachMarkersRotation) {
  Spawn(R"({"name":"Level","children":[
    {"name":"Piece","components":[{"type":"Waypoints","waypoints":["#t"],"rotation":true,"movement":false,
      "speed":1,"loopAtEnd":false}]},
    {"name":"T","id":"t","position":[1,0],"rotation":90}]})");
  bq::Entity* p = engine.Find("Piece");
  Run(1.1, 10000);
  // Without a body the marker's own z angle is the target, so the piece ends at 90, where a body
  // would end at 0.
  EXPECT_NEAR(bq::mathf::DeltaAngle(p->eulerAngles().z, 90), 0, 0.01f);
  EXPECT_NEAR(p->position().x, 0, 1e-6) << "movement off: it only turns";
}

struct AngleCase {
  Vec3 a, b;
  float expected;
};

class SignedAngleTest : public WaypointsTest, public ::testing::WithParamInterface<AngleCase> {};

TEST_P(SignedAngleTest, IsTheShortestDifferenceOfTheForwardHeadings) {
  const AngleCase& c = GetParam();
  // The piece serves only to supply a mover to call; the angle is taken between the two entities
  // spawned below.
  Waypoints* w = MakePiece("");
  bq::Entity* a = Spawn(R"({"name":"A"})");
  bq::Entity* b = Spawn(R"({"name":"B"})");
  a->SetEulerAngles(c.a);
  b->SetEulerAngles(c.b);
  EXPECT_NEAR(w->DoGetSignedAngle(*a, *b), c.expected, 1e-3);
}

// Turns about z leave the forward axis alone, so 30 and 120 differ by 0. Turns about y change the
// heading: from -90 to 0 is 90. From 90 to -90 the raw difference is -180, and the half turn is
// expected as +180.
INSTANTIATE_TEST_SUITE_P(Angles, SignedAngleTest,
                         ::testing::Values(AngleCase{{0, 0, 30}, {0, 0, 120}, 0}, AngleCase{{0, 0, 0}, {0, 90, 0}, 90},
                                           AngleCase{{0, -90, 0}, {0, 0, 0}, 90}, AngleCase{{0, 90, 0}, {0, -90, 0}, 180}));

}  // namespace
