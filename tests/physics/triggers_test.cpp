/*
 * Checks trigger notifications for pairs that meet in different ways: moved by physics, carried by
 * a parent transform, switched off, or standing still. Most tests record one or both sides, move
 * or toggle something between steps and then count enter, stay and exit lines in the shared log.
 * The rule behind the counts is that a stay comes on each step that ends in overlap, the entering
 * step included, and an exit once the overlap is over. An area effector on a trigger is covered
 * last.
 */
#include "tests/physics/physics_fixture.h"

namespace bq::test {
namespace {

class TriggersTest : public PhysicsTest, public ::testing::WithParamInterface<RigidbodyType2D> {};

// A kinematic trigger (a sun bot) carried across a box that is kinematic or
// has no body at all: Box2D makes no contact there, the layer must.
TEST_P(TriggersTest, KinematicTriggerCarriedOverABoxEntersStaysAndExits) {
  // Static stands for a box without any Rigidbody2D, the usual way to build fixed scenery. The
  // other two types get a real body.
  Entity* box = GetParam() == RigidbodyType2D::Static ? Plain("Box", {0, 0}) : Body("Box", {0, 0}, GetParam());
  Box(box, {0.2f, 0.2f});
  Record(box);
  if (auto* boxBody = box->GetComponent<Rigidbody2D>()) boxBody->gravityScale = 0;  // a dynamic box stays put
  // The odd 0.01 keeps the sun off the exact edge. In steps of 0.02 it passes -0.21, -0.19 and so
  // on to 0.19, 0.21, so it never stops at a distance of 0.2, where rounding would decide the
  // result.
  Entity* sun = Body("Sun", {-1.01f, 0}, RigidbodyType2D::Kinematic);
  Circle(sun, 0.1f, true);
  Record(sun);
  auto* rb = sun->GetComponent<Rigidbody2D>();

  int overlapSteps = 0;
  for (int i = 0; i < 100; ++i) {
    rb->MovePosition(rb->position() + Vec2{0.02f, 0});
    size_t before = events.size();
    Steps(1);
    // The half width 0.1 plus the radius 0.1 makes 0.2 the distance at which the shapes part.
    bool overlapping = std::fabs(rb->position().x) < 0.2f;
    bool stayed = false;
    // Looks only at the lines this step added, so each step's stay is compared with that same
    // step's position.
    for (size_t k = before; k < events.size(); ++k) stayed |= events[k] == "Sun.TriggerStay:Box";
    EXPECT_EQ(stayed, overlapping) << "step " << i << " at x " << rb->position().x;
    overlapSteps += overlapping;
  }
  EXPECT_GT(overlapSteps, 10);
  EXPECT_EQ(Count("Sun.TriggerEnter:Box"), 1);
  EXPECT_EQ(Count("Box.TriggerEnter:Sun"), 1);
  EXPECT_EQ(Count("Sun.TriggerStay:Box"), overlapSteps);
  EXPECT_EQ(Count("Box.TriggerStay:Sun"), overlapSteps);
  EXPECT_EQ(Count("Sun.TriggerExit:Box"), 1);
  EXPECT_EQ(Count("Box.TriggerExit:Sun"), 1);
  EXPECT_EQ(Count("Box.CollisionEnter:Sun"), 0);  // a trigger pushes nothing
}

INSTANTIATE_TEST_SUITE_P(Bodies, TriggersTest,
                         ::testing::Values(RigidbodyType2D::Kinematic, RigidbodyType2D::Static, RigidbodyType2D::Dynamic));

class TriggerPairsTest : public PhysicsTest {};

TEST_F(TriggerPairsTest, StaticTriggerSeesKinematicBoxButTwoStaticsNothing) {
  Entity* portal = Plain("Portal", {0, 0});
  Box(portal, {0.5f, 0.5f}, true);
  Record(portal);
  // The wall overlaps the portal from the start, but neither has a body, so this pair must stay
  // silent.
  Box(Plain("Wall", {0.1f, 0}), {0.2f, 0.2f});
  Entity* box = Body("Box", {-0.1f, 0}, RigidbodyType2D::Kinematic);
  Box(box, {0.2f, 0.2f});
  Steps(2);
  EXPECT_EQ(Count("Portal.TriggerEnter:Box"), 1);
  EXPECT_EQ(Count("Portal.TriggerStay:Box"), 2);
  EXPECT_EQ(Count("Portal.TriggerEnter:Wall"), 0);
}

TEST_F(TriggerPairsTest, TriggerOnACarrierMovedByItsTransform) {
  // A sun bot under a mover that is moved by its transform (a tween), not by physics.
  Entity* carrier = Plain("Carrier", {-1.01f, 0});
  Entity* sun = Body("Sun", {-1.01f, 0}, RigidbodyType2D::Kinematic, carrier);
  Circle(sun, 0.1f, true);
  Record(sun);
  Box(Plain("Box", {0, 0}), {0.2f, 0.2f});
  for (int i = 0; i < 100; ++i) {
    // Only the parent's transform moves. The sun's body must be brought along before each step or
    // the overlap would never be seen.
    carrier->SetPosition(carrier->position() + Vec3{0.02f, 0, 0});
    Steps(1);
  }
  EXPECT_EQ(Count("Sun.TriggerEnter:Box"), 1);
  // The sun overlaps at x = -0.19 to 0.19 in steps of 0.02, which makes 20 positions.
  EXPECT_EQ(Count("Sun.TriggerStay:Box"), 20);
  EXPECT_EQ(Count("Sun.TriggerExit:Box"), 1);
  EXPECT_NEAR(sun->GetComponent<Rigidbody2D>()->position().x, 0.99f, 1e-4f);
}

TEST_F(TriggerPairsTest, DeactivatingEndsTheOverlapWithAnExitToTheOtherSide) {
  Entity* zone = Plain("Zone", {0, 0});
  Box(zone, {1, 1}, true);
  Record(zone);
  Entity* saw = Body("Saw", {0, 0}, RigidbodyType2D::Kinematic);
  Circle(saw, 0.1f);
  Record(saw);
  Steps(1);
  saw->SetActive(false);
  Steps(2);
  EXPECT_EQ(Count("Zone.TriggerExit:Saw"), 1);
  EXPECT_EQ(Count("Saw.TriggerExit:Zone"), 0);  // the inactive side hears nothing
  // The one stay dates from the first step. The two steps after switching off add none.
  EXPECT_EQ(Count("Zone.TriggerStay:Saw"), 1);
  saw->SetActive(true);
  Steps(1);
  // Coming back counts as a new overlap, so this is the second enter in the log.
  EXPECT_EQ(Count("Zone.TriggerEnter:Saw"), 2);
}

TEST_F(TriggerPairsTest, AreaEffectorPushesDynamicBodiesInside) {
  Entity* wind = Body("Wind", {0, 0}, RigidbodyType2D::Kinematic);
  Box(wind, {2, 2}, true);
  auto* fx = wind->AddComponent<AreaEffector2D>();
  fx->forceAngle = 90;
  fx->forceMagnitude = 20;
  Entity* leaf = Body("Leaf", {0, 0}, RigidbodyType2D::Dynamic);
  Box(leaf, {0.1f, 0.1f});
  Entity* outside = Body("Outside", {3, 0}, RigidbodyType2D::Dynamic);
  Box(outside, {0.1f, 0.1f});
  Steps(10);
  // Net acceleration is 20 - 9.81 = 10.19, so 0.2 s gives about 2 units per second upwards. The
  // leaf rises far too little to leave the 2 x 2 area.
  EXPECT_GT(leaf->GetComponent<Rigidbody2D>()->velocity().y, 1.f);  // 20 N up on 1 kg beats gravity
  EXPECT_LT(outside->GetComponent<Rigidbody2D>()->velocity().y, -1.f);
}

}  // namespace
}  // namespace bq::test
