/*
 * Checks that physics bodies and entity transforms stay in step with each other in both
 * directions. The tests place entities through the fixture, change a transform, a body, a collider
 * or the gravity, advance in fixed steps of 0.02 s, and compare what the two sides report.
 * Transform and collider edits are followed by a step before they are checked, while drawn poses
 * are read between two steps.
 */
#include <filesystem>
#include <fstream>

#include "tests/physics/physics_fixture.h"

namespace bq::test {
namespace {

class SyncTest : public PhysicsTest {};

TEST_F(SyncTest, StepsWriteBodiesBackToTransforms) {
  Entity* ball = Body("Ball", {0, 1}, RigidbodyType2D::Dynamic);
  Circle(ball, 0.1f);
  Steps(10);
  auto* rb = ball->GetComponent<Rigidbody2D>();
  // Ten steps are 0.2 s of fall, so the speed is near -9.81 * 0.2 = -1.96, well past the -1.5
  // asked for below.
  EXPECT_LT(ball->position().y, 0.99f);
  EXPECT_EQ(ball->position().y, rb->position().y);
  EXPECT_LT(rb->velocity().y, -1.5f);
}

TEST_F(SyncTest, MovingATransformMovesItsBodies) {
  Entity* group = Plain("Level", {0, 0});
  Entity* wall = Plain("Wall", {1, 0}, group);  // static: no body of its own
  Box(wall, {0.2f, 0.2f});
  Entity* crate = Body("Crate", {2, 0}, RigidbodyType2D::Kinematic, group);
  Box(crate, {0.2f, 0.2f});
  Steps(1);
  // The parent turns, not the pieces, so both world poses change through it: the wall goes from
  // (1, 0) to (0, 1) and the crate from (2, 0) to (0, 2).
  group->SetLocalEulerAngles({0, 0, 90});  // the level turns a quarter
  Steps(1);
  EXPECT_EQ(Physics2D::OverlapPoint({0, 1}), wall->GetComponent<BoxCollider2D>());
  EXPECT_EQ(Physics2D::OverlapPoint({1, 0}), nullptr);
  auto* rb = crate->GetComponent<Rigidbody2D>();
  EXPECT_NEAR(rb->position().x, 0, 1e-5f);
  EXPECT_NEAR(rb->position().y, 2, 1e-5f);
  EXPECT_NEAR(rb->rotation(), 90, 1e-3f);
  EXPECT_NEAR(crate->localPosition().x, 2, 1e-5f);  // its transform was not disturbed
}

TEST_F(SyncTest, ChildCollidersBelongToTheNearestBodyAndFollowReparenting) {
  Entity* cart = Body("Cart", {0, 0}, RigidbodyType2D::Kinematic);
  Entity* wheel = Plain("Wheel", {0.5f, 0}, cart);
  auto* c = Circle(wheel, 0.1f);
  Steps(1);
  EXPECT_EQ(c->attachedRigidbody(), cart->GetComponent<Rigidbody2D>());
  cart->GetComponent<Rigidbody2D>()->SetVelocity({1, 0});
  Steps(10);
  // The collider has no body of its own and is carried by the cart: 10 steps * 0.02 s * 1 unit/s =
  // 0.2, added to the starting 0.5.
  EXPECT_NEAR(wheel->position().x, 0.7f, 1e-4f);
  EXPECT_NEAR(c->bounds().center().x, 0.7f, 1e-4f);
  wheel->SetParent(nullptr);
  Steps(1);
  EXPECT_EQ(c->attachedRigidbody(), nullptr);  // now static where it was left
  EXPECT_NEAR(c->bounds().center().x, 0.7f, 1e-4f);
}

TEST_F(SyncTest, ScaleResizesTheShape) {
  Entity* box = Plain("Box", {0, 0});
  auto* c = Box(box, {1, 0.5f});
  c->offset = {0.5f, 0};
  Steps(1);
  EXPECT_NEAR(c->bounds().size().x, 1, 1e-4f);
  // The negative scale must still give a positive height. Size (1, 1) becomes 2 by 3, and the
  // offset scales too: 0.5 * 2 puts the centre at x = 1.
  box->SetLocalScale({2, -3, 1});
  c->size = {1, 1};
  Steps(1);
  EXPECT_NEAR(c->bounds().size().x, 2, 1e-4f);
  EXPECT_NEAR(c->bounds().size().y, 3, 1e-4f);
  EXPECT_NEAR(c->bounds().center().x, 1, 1e-4f);
}

TEST_F(SyncTest, MovePositionReachesItsTargetInOneStepAndPushes) {
  Entity* pusher = Body("Pusher", {0, 0}, RigidbodyType2D::Kinematic);
  Box(pusher, {0.2f, 0.2f});
  Entity* crate = Body("Crate", {0.35f, 0}, RigidbodyType2D::Dynamic);
  Box(crate, {0.2f, 0.2f});
  // Without gravity the crate stays level with the pusher, so only the push can move it.
  crate->GetComponent<Rigidbody2D>()->gravityScale = 0;
  auto* rb = pusher->GetComponent<Rigidbody2D>();
  rb->MovePosition({0.1f, 0});
  rb->MoveRotation(10);
  Steps(1);
  EXPECT_NEAR(rb->position().x, 0.1f, 1e-5f);
  EXPECT_NEAR(rb->rotation(), 10, 1e-3f);
  EXPECT_EQ(rb->velocity(), Vec2(0, 0));  // restored after the step
  for (int i = 0; i < 20; ++i) {
    // Twenty moves of 0.02 carry the pusher from 0.1 to 0.5, past the place where the crate's near
    // face began (0.35 - 0.1 = 0.25).
    rb->MovePosition(rb->position() + Vec2{0.02f, 0});
    Steps(1);
  }
  EXPECT_GT(crate->position().x, 0.45f);
}

TEST_F(SyncTest, FieldsChangedInCodeApplyAtTheNextStep) {
  Entity* ball = Body("Ball", {0, 0}, RigidbodyType2D::Dynamic);
  Circle(ball, 0.1f);
  auto* rb = ball->GetComponent<Rigidbody2D>();
  rb->bodyType = RigidbodyType2D::Kinematic;
  rb->SetVelocity({0, 0});
  Steps(5);
  EXPECT_EQ(ball->position().y, 0);
  rb->bodyType = RigidbodyType2D::Dynamic;
  rb->gravityScale = 0.5f;
  Steps(1);
  EXPECT_NEAR(rb->velocity().y, -9.81f * 0.5f * 0.02f, 1e-4f);
  // A body that is not simulated keeps its velocity: five more steps leave it at the -0.0981
  // gained in the single step above.
  rb->simulated = false;
  Steps(5);
  EXPECT_NEAR(rb->velocity().y, -9.81f * 0.5f * 0.02f, 1e-4f);
}

TEST_F(SyncTest, GravityComesFromTheSceneAndChangesAtRunTime) {
  EXPECT_EQ(Physics2D::gravity(), Vec2(0, -9.81f));
  auto root = std::filesystem::path(::testing::TempDir()) / "physics_gravity";
  std::filesystem::create_directories(root / "Scenes");
  std::ofstream(root / "Scenes" / "Windy.json") << R"({"settings":{"gravity":[1,-5]},"entities":[]})";
  std::ofstream(root / "Scenes" / "Plain.json") << R"({"entities":[]})";
  Resources::SetAssetsRoot(root);
  ASSERT_TRUE(engine.LoadSceneNow("Windy"));
  EXPECT_EQ(Physics2D::gravity(), Vec2(1, -5));
  Physics2D::SetGravity({0, -2});
  ASSERT_TRUE(engine.LoadSceneNow("Plain"));  // no setting: the run-time gravity stays
  EXPECT_EQ(Physics2D::gravity(), Vec2(0, -2));
  Entity* ball = Body("Ball", {0, 0}, RigidbodyType2D::Dynamic);
  Circle(ball, 0.1f);
  Steps(1);
  EXPECT_NEAR(ball->GetComponent<Rigidbody2D>()->velocity().y, -0.04f, 1e-5f);
  // The assets root is set for the whole process, so it is put back for the tests that run after
  // this one.
  Resources::SetAssetsRoot(BRISQUEL_SOURCE_ASSETS);
}

TEST_F(SyncTest, InterpolatedPoseLiesBetweenSteps) {
  Entity* ball = Body("Ball", {0, 0}, RigidbodyType2D::Kinematic);
  Circle(ball, 0.1f);
  auto* rb = ball->GetComponent<Rigidbody2D>();
  rb->SetVelocity({1, 0});
  rb->interpolation = RigidbodyInterpolation2D::Interpolate;
  Steps(2);
  Frame(10000);  // half a step past the last one
  float alpha = physics.StepFraction();
  EXPECT_NEAR(alpha, 0.5f, 1e-6f);
  // The two steps ended at 0.02 and 0.04, so half way between them is 0.03.
  EXPECT_NEAR(rb->InterpolatedPose(alpha).position.x, 0.03f, 1e-5f);
  EXPECT_NEAR(ball->position().x, 0.04f, 1e-5f);  // game logic sees the stepped pose
  // From the last pose back along the velocity: at an even speed the same place.
  rb->interpolation = RigidbodyInterpolation2D::Extrapolate;
  EXPECT_NEAR(rb->InterpolatedPose(alpha).position.x, 0.03f, 1e-5f);
  // With the new speed the pose is 0.04 - 3 * 0.01 s = 0.01, where the old speed gave 0.04 - 1 *
  // 0.01 = 0.03.
  rb->SetVelocity({3, 0});  // a knock since the step: drawn from where it now heads
  EXPECT_NEAR(rb->InterpolatedPose(alpha).position.x, 0.01f, 1e-5f);
  rb->interpolation = RigidbodyInterpolation2D::None;
  EXPECT_NEAR(rb->InterpolatedPose(alpha).position.x, 0.04f, 1e-5f);
}

}  // namespace
}  // namespace bq::test
