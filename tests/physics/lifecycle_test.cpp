/*
 * Checks what the physics layer does when entities are switched off, switched on again or
 * destroyed, between steps and from inside a notification handler. Handlers are attached through
 * EventRecorder::onEvent and act in the middle of event delivery, while the shared events log
 * shows who was still told afterwards. Queries made without a step in between show that the
 * simulation already leaves out such an entity.
 */
#include <array>

#include "tests/physics/physics_fixture.h"

namespace bq::test {
namespace {

class LifecycleTest : public PhysicsTest {};

TEST_F(LifecycleTest, InactiveEntityTakesPartInNothing) {
  Box(Plain("Ground", {0, 0}), {2, 0.2f});
  Entity* zone = Plain("Zone", {0, 0.5f});
  Box(zone, {1, 1}, true);
  Record(zone);
  Entity* ball = Body("Ball", {0, 0.5f}, RigidbodyType2D::Dynamic);
  Circle(ball, 0.1f);
  Record(ball);
  ball->SetActive(false);
  Steps(30);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(ball->position().y, 0.5f);  // no gravity either
  // The ball is centred on this very point, so getting the zone back shows that an inactive
  // collider is not found.
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0.5f}), zone->GetComponent<BoxCollider2D>());
  std::array<Collider2D*, 8> found{};
  EXPECT_EQ(Physics2D::OverlapCircleNonAlloc({0, 0.5f}, 0.2f, found), 1);
  EXPECT_FALSE(Physics2D::Raycast({-1, 0.5f}, {1, 0}, 10, ~layers::Mask(layers::Default) | 1u) .collider ==
               ball->GetComponent<CircleCollider2D>());

  ball->SetActive(true);  // back where it was left, falling again
  // The fall from 0.5 to the resting height 0.2 takes about 0.25 s, so 40 steps (0.8 s) leave time
  // to land and settle.
  Steps(40);
  EXPECT_EQ(Count("Zone.TriggerEnter:Ball"), 1);
  EXPECT_EQ(Count("Ball.CollisionEnter:Ground"), 1);
  EXPECT_NEAR(ball->position().y, 0.2f, 0.01f);
}

TEST_F(LifecycleTest, ABodyDestroyedByAnEarlierEventGetsNoLaterOne) {
  Entity* zone = Plain("Zone", {0, 0});
  Box(zone, {1, 1}, true);
  Record(zone);
  Entity* first = Body("First", {-0.2f, 0}, RigidbodyType2D::Kinematic);
  Box(first, {0.1f, 0.1f});
  Entity* second = Body("Second", {0.2f, 0}, RigidbodyType2D::Kinematic);
  Box(second, {0.1f, 0.1f});
  Record(second);
  // The recorder logs before it calls the handler, so First's own enter is in the log even though
  // the handler then destroys Second in the middle of delivery.
  Record(first)->onEvent = [&](const std::string& hook, Collider2D&) {
    if (hook == "TriggerEnter") engine.Destroy(second);
  };
  Steps(1);
  EXPECT_EQ(Count("First.TriggerEnter:Zone"), 1);
  EXPECT_EQ(Count("Zone.TriggerEnter:First"), 1);
  EXPECT_EQ(Count("Second.TriggerEnter:Zone"), 0);
  EXPECT_EQ(Count("Zone.TriggerEnter:Second"), 0);
  Steps(2);
  for (const std::string& line : events) EXPECT_EQ(line.find("Second"), std::string::npos) << line;
  // A stay is also reported on the step of the enter, so 1 + 2 steps give three.
  EXPECT_EQ(Count("Zone.TriggerStay:First"), 3);
}

TEST_F(LifecycleTest, ADeactivatingHandlerStopsDeliveryToThatEntity) {
  // Whichever side hears of the contact first switches the other off.
  Entity* ground = Plain("Ground", {0, 0});
  Box(ground, {2, 0.2f});
  Entity* ball = Body("Ball", {0, 0.2f}, RigidbodyType2D::Dynamic);
  Circle(ball, 0.1f);
  auto off = [](const std::string& hook, Collider2D& other) {
    if (hook == "CollisionEnter") other.entity().SetActive(false);
  };
  Record(ground)->onEvent = off;
  Record(ball)->onEvent = off;
  Steps(3);
  // Which side is told first is left open. The sum must be 1 because the first handler switches
  // off the other entity before its turn comes.
  EXPECT_EQ(Count("Ball.CollisionEnter:Ground") + Count("Ground.CollisionEnter:Ball"), 1);
  EXPECT_EQ(Count("Ball.CollisionExit:Ground") + Count("Ground.CollisionExit:Ball"), 1);  // to the one left
  EXPECT_EQ(events.size(), 2u);
}

TEST_F(LifecycleTest, DestroyingRemovesTheBodyBeforeTheNextStep) {
  Entity* ball = Body("Ball", {0, 0}, RigidbodyType2D::Dynamic);
  Circle(ball, 0.1f);
  engine.Destroy(ball);
  // No step runs between the destroy and this query, so the collider must leave the queries at
  // once.
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
  Steps(2);
  EXPECT_TRUE(engine.entities().empty());
  EXPECT_EQ(physics.StateHash(), PhysicsSystem::Install(engine).StateHash());
}

}  // namespace
}  // namespace bq::test
