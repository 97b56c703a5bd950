#include "tests/physics/physics_fixture.h"

namespace bq::test {
namespace {

class ContactsTest : public PhysicsTest {};

TEST_F(ContactsTest, FallingCircleReportsContactEntryOnBothSides) {
  Entity* ground = Plain("Ground", {0, 0});
  Box(ground, {2, 0.2f});
  Record(ground);
  Entity* ball = Body("Ball", {0, 0.5f}, RigidbodyType2D::Dynamic);
  Circle(ball, 0.1f);
  Record(ball);
  Collision2D seen;
  struct Catch : Component {
    Collision2D* out;
    void OnCollisionEnter2D(const Collision2D& c) override { *out = c; }
  };
  ball->AddComponent<Catch>()->out = &seen;

  Steps(50);
  EXPECT_EQ(Count("Ball.CollisionEnter:Ground"), 1);
  EXPECT_EQ(Count("Ground.CollisionEnter:Ball"), 1);
  EXPECT_EQ(Count("Ball.CollisionExit:Ground"), 0);
  ASSERT_NE(seen.collider, nullptr);
  EXPECT_EQ(&seen.entity(), ground);
  EXPECT_EQ(seen.otherCollider, ball->GetComponent<CircleCollider2D>());
  EXPECT_EQ(seen.rigidbody, nullptr);  // the ground is static
  EXPECT_GT(seen.relativeVelocity.y, 0.5f);  // the ground comes up at the ball
  ASSERT_GE(seen.contactCount, 1);
  EXPECT_NEAR(seen.contacts[0].normal.y, 1, 1e-4f);  // pushes the ball up
  // At rest on the ground's top (0.1), the circle's skin-free outline touches it.
  EXPECT_NEAR(ball->position().y, 0.2f, 0.006f);
}

TEST_F(ContactsTest, LeavingReportsExitOnce) {
  Entity* ground = Plain("Ground", {0, 0});
  Box(ground, {2, 0.2f});
  Entity* ball = Body("Ball", {0, 0.3f}, RigidbodyType2D::Dynamic);
  Circle(ball, 0.1f);
  Record(ball);
  Steps(30);
  ball->GetComponent<Rigidbody2D>()->SetVelocity({0, 5});
  Steps(10);
  EXPECT_EQ(Count("Ball.CollisionEnter:Ground"), 1);
  EXPECT_EQ(Count("Ball.CollisionExit:Ground"), 1);
}

TEST_F(ContactsTest, IgnoredLayersPassThrough) {
  Physics2D::IgnoreLayerCollision(layers::Gameplay, 3);
  EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(3, layers::Gameplay));
  Entity* ground = Plain("Ground", {0, 0});
  ground->layer = 3;
  Box(ground, {2, 0.2f});
  Entity* ball = Body("Ball", {0, 0.3f}, RigidbodyType2D::Dynamic);
  ball->layer = layers::Gameplay;
  Circle(ball, 0.1f);
  Record(ball);
  Steps(30);
  EXPECT_TRUE(events.empty());
  EXPECT_LT(ball->position().y, -0.5f);
}

TEST_F(ContactsTest, SmallSawRollsAlongSmallBoxes) {
  // A 0.16 saw on a row of 0.2 boxes, as the levels build them.
  for (int i = 0; i < 12; ++i) Box(Plain("Tile", {0.2f * static_cast<float>(i), 0}), {0.2f, 0.2f});
  Entity* saw = Body("Saw", {0.1f, 0.2f}, RigidbodyType2D::Dynamic);
  Circle(saw, 0.08f);
  auto* rb = saw->GetComponent<Rigidbody2D>();
  rb->collisionDetection = CollisionDetectionMode2D::Continuous;
  Steps(5);
  rb->SetVelocity({1, 0});
  rb->SetAngularVelocity(-1 * kRad2Deg / 0.08f);
  Steps(50);
  EXPECT_GT(saw->position().x, 0.6f);
  EXPECT_NEAR(saw->position().y, 0.18f, 0.01f);  // on the tiles' top, not stuck in a seam
  EXPECT_LT(saw->eulerAngles().z, 360.f);
}

TEST_F(ContactsTest, SmallBoxRestsFlushOnAnother) {
  Box(Plain("Floor", {0, 0}), {1, 0.1f});
  Entity* box = Body("Box", {0, 0.2f}, RigidbodyType2D::Dynamic);
  Box(box, {0.1f, 0.1f});
  Steps(100);
  EXPECT_NEAR(box->position().y, 0.1f, 0.006f);  // the skin sits inside the authored size
  EXPECT_TRUE(box->GetComponent<Rigidbody2D>()->IsSleeping());
}

}  // namespace
}  // namespace bq::test
