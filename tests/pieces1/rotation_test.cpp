// Level rotation: the snap list, and saws frozen during a turn.
#include <cmath>

#include "pieces/rotate_level_flipper_offset.h"
#include "pieces/saw_controller.h"
#include "tests/pieces1/pieces1_fixture.h"

namespace pieces1 {
namespace {

// Exercises RotateLevelFlipperOffset together with the saws that listen to its static start and
// end events. RunStart raises the first event, which freezes active saws by making their bodies
// kinematic; RunEnd raises the second, which releases them, and then snaps the group to its next
// listed angle. Most tests call these two directly, while the template test sends RunSwitch and
// lets the group time the turn. Because the events are shared by the whole class, handlers left
// behind by one test would show up in the next.
class RotationTest : public PiecesTest {
 protected:
  RotateLevelFlipperOffset* MakeGroup() {
    bq::Entity* group = Spawn(R"({ "name": "RotatingGroup",
        "components": [ { "type": "RotateLevelFlipperOffset" } ] })");
    return group->GetComponent<RotateLevelFlipperOffset>();
  }
  bq::Entity* MakeSaw(float x) {
    bq::Entity* saw = Spawn(R"({ "name": "Saw", "layer": "Gameplay", "components": [
        { "type": "CircleCollider2D", "radius": 0.08 }, { "type": "Rigidbody2D" }, { "type": "SawController" } ] })");
    saw->SetPosition({x, 0, 0});
    return saw;
  }
};

// The angle a rotation stands for, in (-180, 180].
float Normalized(float degrees) {
  // fmod keeps the sign, so one correction is enough: 270 becomes -90, and -180 becomes 180, which
  // is why the snap to -180 is compared with 180 below.
  float a = std::fmod(degrees, 360.f);
  if (a > 180) a -= 360;
  if (a <= -180) a += 360;
  return a;
}

TEST_F(RotationTest, SnapsToEachAuthoredAngleThenLeavesTheAngleAlone) {
  RotateLevelFlipperOffset* group = MakeGroup();
  Frame();
  // The snap goes by the position in the list, not by the nearest angle: 37 goes to the first
  // entry and 95 to the second. With both used up, 33 stays and the index stays at 2.
  group->entity().SetLocalEulerAngles({0, 0, 37});
  group->RunEnd();
  EXPECT_NEAR(Normalized(group->entity().localEulerAngles().z), 0.f, 1e-3f);  // -360
  EXPECT_FLOAT_EQ(group->tempValue().z, -360);
  group->entity().SetLocalEulerAngles({0, 0, 95});
  group->RunEnd();
  EXPECT_NEAR(Normalized(group->entity().localEulerAngles().z), 180.f, 1e-3f);  // -180
  EXPECT_FLOAT_EQ(group->tempValue().z, -180);
  group->entity().SetLocalEulerAngles({0, 0, 33});
  group->RunEnd();
  EXPECT_NEAR(group->entity().localEulerAngles().z, 33.f, 1e-3f);
  EXPECT_EQ(group->currentRotation, 2);
}

TEST_F(RotationTest, HandlersRunBeforeTheSnapInTheOrderAdded) {
  RotateLevelFlipperOffset* group = MakeGroup();
  Frame();
  // 45 is not a listed angle, so reading it inside the handler proves that the snap has not
  // happened yet.
  group->entity().SetLocalEulerAngles({0, 0, 45});
  std::vector<std::string> order;
  int a = 0, b = 0;
  RotateLevelFlipperOffset::OnLevelRotatedEnd.Add(&a, [&] {
    order.push_back("a@" + std::to_string(static_cast<int>(std::lround(group->entity().localEulerAngles().z))));
  });
  RotateLevelFlipperOffset::OnLevelRotatedEnd.Add(&b, [&] { order.push_back("b"); });
  group->RunEnd();
  // The handlers refer to locals of this test, so they must leave the static event before those go
  // out of scope.
  RotateLevelFlipperOffset::OnLevelRotatedEnd.Remove(&a);
  RotateLevelFlipperOffset::OnLevelRotatedEnd.Remove(&b);
  EXPECT_EQ(order, (std::vector<std::string>{"a@45", "b"}));
}

TEST_F(RotationTest, NoSubscribersNothingHappens) {
  RotateLevelFlipperOffset* group = MakeGroup();
  Frame();
  EXPECT_EQ(RotateLevelFlipperOffset::OnLevelRotatedStart.Count(), 0);
  group->RunStart();
  // Starting a turn does not advance the index; that happens in RunEnd.
  EXPECT_EQ(group->currentRotation, 0);
}

TEST_F(RotationTest, TurnFreezesActiveSawsButNotOneInsideAPortal) {
  RotateLevelFlipperOffset* group = MakeGroup();
  bq::Entity* active = MakeSaw(-1);
  bq::Entity* passing = MakeSaw(1);
  Run(0.5);
  passing->SetActive(false);  // as while a portal holds it
  auto* activeBody = active->GetComponent<bq::Rigidbody2D>();
  auto* passingBody = passing->GetComponent<bq::Rigidbody2D>();
  // The saw must already be falling, or the zero velocity after the freeze would prove nothing.
  ASSERT_LT(activeBody->velocity().y, -1.f);

  group->RunStart();
  EXPECT_TRUE(activeBody->isKinematic());
  EXPECT_NEAR(activeBody->velocity().Length(), 0.f, 1e-6f);
  EXPECT_FALSE(passingBody->isKinematic());
  const float heldAt = active->position().y;
  Run(0.5);
  EXPECT_NEAR(active->position().y, heldAt, 1e-5f);

  // Active again before the end event, so the release also meets a saw that was never frozen and
  // must leave its speed alone.
  passing->SetActive(true);
  group->RunEnd();
  EXPECT_FALSE(activeBody->isKinematic());
  EXPECT_FALSE(passingBody->isKinematic());
  Run(0.2);
  EXPECT_LT(active->position().y, heldAt - 0.05f);  // falls again, from rest
  // Under gravity of 9.81, a body restarted from rest would reach only about -2 in 0.2 s, so
  // passing -5 shows the earlier speed was kept.
  EXPECT_LT(passingBody->velocity().y, -5.f);       // kept falling throughout
}

TEST_F(RotationTest, DestroyedSawsUnsubscribe) {
  bq::Entity* saw = MakeSaw(0);
  Frame();
  EXPECT_EQ(RotateLevelFlipperOffset::OnLevelRotatedStart.Count(), 1);
  engine.Destroy(saw);
  // Running a frame before counting lets the test hold even if destruction is put off until the
  // frame ends.
  Frame();
  EXPECT_EQ(RotateLevelFlipperOffset::OnLevelRotatedStart.Count(), 0);
  EXPECT_EQ(RotateLevelFlipperOffset::OnLevelRotatedEnd.Count(), 0);
}

// The template turns a quarter turn when switched: saws inside freeze for the
// turn, turn with the group, and fall again from rest once it has snapped.
TEST_F(RotationTest, SwitchedGroupTurnsWithItsSawFrozen) {
  bq::Entity* level = engine.CreateEntity("Level_1", gameplayRoot);
  bq::Entity* group = Asset("Prefabs/Pieces/RotatingGroup", level);
  ASSERT_TRUE(group);
  bq::Entity* saw = Asset("Prefabs/Pieces/Saw", group->Find("Pieces"));
  // Half a unit from the pivot, so a turn of -90 degrees carries the saw from (0.5, 0) to (0,
  // -0.5), the position checked at the end.
  saw->SetLocalPosition({0.5f, 0, 0});
  auto* body = saw->GetComponent<bq::Rigidbody2D>();
  body->gravityScale = 0;  // stays put until the turn, to be followed exactly
  Frame();
  group->SendMessage("RunSwitch");
  // The checks fall at 0.1 s and 0.6 s, both within the turn, and at 1.2 s, after the snap.
  Run(0.1);
  EXPECT_TRUE(body->isKinematic());
  Run(0.5);
  EXPECT_TRUE(body->isKinematic());
  EXPECT_LT(saw->position().y, -0.1f);  // carried round
  Run(0.6);
  EXPECT_FALSE(body->isKinematic());
  EXPECT_NEAR(Normalized(group->localEulerAngles().z), -90.f, 1e-3f);
  EXPECT_NEAR(saw->position().x, 0.f, 1e-3f);
  EXPECT_NEAR(saw->position().y, -0.5f, 1e-3f);
  EXPECT_EQ(group->GetComponent<RotateLevelFlipperOffset>()->currentRotation, 1);
  EXPECT_EQ(CountSound("snd_movingPlatform"), 1);
}

// A saw inside a real portal passage when the turn starts is inactive, so the
// turn does not freeze it: it comes out falling.
TEST_F(RotationTest, SawInsideAPortalPassageIsNotFrozen) {
  // This group only raises the events; the saw and portal are not its children, so nothing here is
  // carried round.
  RotateLevelFlipperOffset* group = MakeGroup();
  bq::Entity* level = engine.CreateEntity("Level_1", gameplayRoot);
  bq::Entity* portal = Asset("Prefabs/Pieces/Portal", level);
  ASSERT_TRUE(portal);
  portal->SetPosition({0, 0, 0});
  bq::Entity* saw = Asset("Prefabs/Pieces/Saw", level);
  saw->SetPosition({0, 0.3f, 0});
  auto* body = saw->GetComponent<bq::Rigidbody2D>();
  int frames = 0;
  while (saw->activeSelf() && frames++ < 120) Frame();
  ASSERT_FALSE(saw->activeSelf());  // taken in by the portal
  group->RunStart();
  EXPECT_FALSE(body->isKinematic());
  Run(1.2);
  ASSERT_TRUE(saw->activeSelf());  // out at the exit
  EXPECT_FALSE(body->isKinematic());
  EXPECT_LT(body->velocity().y, -1.f);
  // The end event must also be harmless to a saw that missed the start.
  group->RunEnd();
  EXPECT_FALSE(body->isKinematic());
}

}  // namespace
}  // namespace pieces1
