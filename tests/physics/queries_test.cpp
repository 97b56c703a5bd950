/*
 * Checks the static Physics2D queries: rays, point tests and circle overlaps, with their layer
 * masks, result order and fixed-size buffers. The scenes are mostly static or kinematic and are
 * queried straight after being built, without a step. The NonAlloc calls fill the caller's array
 * and return how many entries they wrote, so several tests repeat a query with a smaller array to
 * see which hits are kept.
 */
#include <array>

#include "tests/physics/physics_fixture.h"

namespace bq::test {
namespace {

class QueriesTest : public PhysicsTest {};

struct RayCase {
  float boxNear;  // x of the box's near face
  uint32_t mask;
  bool hits;
};

TEST_F(QueriesTest, RaycastHitsWithinLengthAndMask) {
  const RayCase cases[] = {
      {4, Physics2D::kAllLayers, true},
      {4, layers::Mask(layers::Gameplay), true},
      {4, layers::Mask(layers::Default), false},
      {11, Physics2D::kAllLayers, false},  // beyond the length of 10
  };
  for (const RayCase& rc : cases) {
    // The box is 1 wide, so its centre lies half a unit behind the near face: a face at 4 needs a
    // centre at 4.5.
    Entity* box = Plain("Target", {rc.boxNear + 0.5f, 0});
    box->layer = layers::Gameplay;
    Box(box, {1, 1});
    RaycastHit2D hit = Physics2D::Raycast({0, 0}, {1, 0}, 10, rc.mask);
    EXPECT_EQ(static_cast<bool>(hit), rc.hits) << rc.boxNear << " mask " << rc.mask;
    if (rc.hits) {
      EXPECT_NEAR(hit.distance, rc.boxNear, 1e-4f);
      EXPECT_NEAR(hit.point.x, rc.boxNear, 1e-4f);
      EXPECT_NEAR(hit.normal.x, -1, 1e-5f);
      // The fraction is the distance over the ray length, here 4 / 10 = 0.4.
      EXPECT_NEAR(hit.fraction, rc.boxNear / 10, 1e-5f);
      EXPECT_EQ(hit.entity(), box);
      EXPECT_EQ(hit.collider, box->GetComponent<BoxCollider2D>());
    }
    // Clears the scene for the next case. A box left at 4 would be hit by the ray that is meant to
    // miss the one at 11.
    engine.Destroy(box);
    Frame();
  }
}

TEST_F(QueriesTest, RaycastReportsTheBodysEntityAndSortsHits) {
  Entity* saw = Body("Saw", {2, 0}, RigidbodyType2D::Kinematic);
  Entity* blade = Plain("Blade", {2, 0}, saw);
  Circle(blade, 0.25f);
  Box(Plain("Far", {5, 0}), {1, 1});
  std::array<RaycastHit2D, 4> hits;
  // The direction has length 2, yet the distances below are in world units, so only its heading
  // counts. The circle is met at 2 - 0.25 = 1.75 and the box at 5 - 0.5 = 4.5.
  int n = Physics2D::RaycastNonAlloc({0, 0}, {2, 0}, hits, 10);
  ASSERT_EQ(n, 2);
  EXPECT_EQ(hits[0].entity(), saw);  // the blade belongs to the saw's body
  EXPECT_EQ(hits[0].collider->attachedRigidbody(), saw->GetComponent<Rigidbody2D>());
  EXPECT_NEAR(hits[0].distance, 1.75f, 1e-4f);
  EXPECT_NEAR(hits[1].distance, 4.5f, 1e-4f);
  std::array<RaycastHit2D, 1> one;
  // With room for one hit, the nearest one is kept.
  EXPECT_EQ(Physics2D::RaycastNonAlloc({0, 0}, {1, 0}, one, 10), 1);
  EXPECT_EQ(one[0].entity(), saw);
}

TEST_F(QueriesTest, ZeroDirectionReportsContainingCollidersInEnableOrder) {
  Entity* a = Plain("A", {0, 0});
  Box(a, {1, 1});
  Entity* b = Body("B", {0.2f, 0}, RigidbodyType2D::Kinematic);
  Circle(b, 0.5f);
  Entity* c = Plain("C", {-0.1f, 0.1f});
  Box(c, {0.5f, 0.5f}, true);
  Box(Plain("Away", {3, 0}), {1, 1});
  std::array<RaycastHit2D, 5> hits;
  // Without a direction the ray acts as a point test at its origin. There is no distance to sort
  // by, so the hits come in the order the colliders were enabled.
  int n = Physics2D::RaycastNonAlloc({0, 0}, {0, 0}, hits);
  ASSERT_EQ(n, 3);
  EXPECT_EQ(hits[0].entity(), a);
  EXPECT_EQ(hits[1].entity(), b);
  EXPECT_EQ(hits[2].entity(), c);
  EXPECT_EQ(hits[0].distance, 0);
  std::array<RaycastHit2D, 2> two;
  EXPECT_EQ(Physics2D::RaycastNonAlloc({0, 0}, {0, 0}, two), 2);
  EXPECT_EQ(two[1].entity(), b);
  Physics2D::SetQueriesHitTriggers(false);
  // C is the only trigger of the three, so it alone drops out.
  EXPECT_EQ(Physics2D::RaycastNonAlloc({0, 0}, {0, 0}, hits), 2);
  Physics2D::SetQueriesHitTriggers(true);
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), a->GetComponent<BoxCollider2D>());
  // A ends at x = 0.5 and C at 0.15, while B's circle reaches 0.2 + 0.5 = 0.7.
  EXPECT_EQ(Physics2D::OverlapPoint({0.6f, 0}), b->GetComponent<CircleCollider2D>());
  EXPECT_EQ(Physics2D::OverlapPoint({1.5f, 0}), nullptr);
  EXPECT_TRUE(a->GetComponent<BoxCollider2D>()->OverlapPoint({0.49f, 0.49f}));
  EXPECT_FALSE(a->GetComponent<BoxCollider2D>()->OverlapPoint({0.52f, 0}));
}

TEST_F(QueriesTest, OverlapCircleIsCutAtItsBuffer) {
  std::vector<Entity*> made;
  for (int i = 0; i < 6; ++i) {
    made.push_back(Body("P" + std::to_string(i), {0.1f * static_cast<float>(i), 0}, RigidbodyType2D::Kinematic));
    Circle(made.back(), 0.05f);
    made.back()->layer = layers::Gameplay;
  }
  Circle(Plain("Other", {0, 0}), 0.05f);  // Default layer: filtered out by the mask
  std::array<Collider2D*, 3> results{};
  int n = Physics2D::OverlapCircleNonAlloc({0.25f, 0}, 1, results, layers::Mask(layers::Gameplay));
  ASSERT_EQ(n, 3);
  // The buffer holds P0 to P2, the first ones made. Sorting by distance from 0.25 would have put
  // P2 and P3 in front.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(&results[static_cast<size_t>(i)]->entity(), made[static_cast<size_t>(i)]);
  std::array<Collider2D*, 50> all{};
  EXPECT_EQ(Physics2D::OverlapCircleNonAlloc({0.25f, 0}, 1, all, layers::Mask(layers::Gameplay)), 6);
  // A circle is found up to 0.09 + 0.05 = 0.14 away. P2 and P3 are 0.05 from the centre, P1 and P4
  // are 0.15.
  EXPECT_EQ(Physics2D::OverlapCircleNonAlloc({0.25f, 0}, 0.09f, all), 2);  // P2 and P3 only
  EXPECT_EQ(Physics2D::OverlapCircleNonAlloc({0.25f, 0}, 1, all), 7);
}

}  // namespace
}  // namespace bq::test
