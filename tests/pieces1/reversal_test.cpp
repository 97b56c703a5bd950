// Sliding boxes, sliding stars and walking zombies turn back at their blockers.
#include "pieces/box_controller.h"
#include "pieces/star_controller.h"
#include "pieces/zombie_controller.h"
#include "tests/pieces1/pieces1_fixture.h"

namespace pieces1 {
namespace {

// Tests the turning back of moving pieces at two levels. The parameterized suite hands a bare
// named entity straight to CollisionController and compares the speed before and after, so the
// name alone decides and no physics step is involved. The SlidingBoxTest cases instead run frames
// in a small scene and record the furthest x reached on either side, which shows that real
// contacts lead to the same turn.
enum class Piece { Box, Star, Zombie };

struct ReversalCase {
  Piece piece;
  const char* blocker;
  bool reverses;
};

class ReversalTest : public PiecesTest, public ::testing::WithParamInterface<ReversalCase> {};

TEST_P(ReversalTest, BlockerNames) {
  const ReversalCase& c = GetParam();
  bq::Entity* blocker = engine.CreateEntity(c.blocker);
  bq::Entity* e = engine.CreateEntity("Piece");
  float before = 0, after = 0;
  switch (c.piece) {
    case Piece::Box: {
      auto* box = e->AddComponent<BoxController>();
      box->boxType = BoxController::BoxType::CanMove;
      before = box->speedMove;
      box->CollisionController(*blocker);
      after = box->speedMove;
      break;
    }
    case Piece::Star: {
      auto* star = e->AddComponent<StarController>();
      before = star->speedMove;
      star->CollisionController(*blocker);
      after = star->speedMove;
      break;
    }
    case Piece::Zombie: {
      auto* zombie = e->AddComponent<ZombieController>();
      before = zombie->speedWalk;
      zombie->CollisionController(*blocker);
      after = zombie->speedWalk;
      break;
    }
  }
  // A turn is a change of sign at equal size, so the two outcomes differ only while the piece's
  // default speed is not zero.
  EXPECT_FLOAT_EQ(after, c.reverses ? -before : before);
}

// Box and star need the exact name: other case or a suffix such as " (1)" does not match. The
// zombie accepts its blocker name in any case and with text before or after it, but not with
// spaces inside.
INSTANTIATE_TEST_SUITE_P(
    Names, ReversalTest,
    ::testing::Values(ReversalCase{Piece::Box, "BlockMoveBox", true}, ReversalCase{Piece::Box, "blockmovebox", false},
                      ReversalCase{Piece::Box, "BlockMoveBox (1)", false},
                      ReversalCase{Piece::Box, "BlockMoveStar", false},
                      ReversalCase{Piece::Star, "BlockMoveStar", true}, ReversalCase{Piece::Star, "BlockMoveBox", false},
                      ReversalCase{Piece::Star, "BlockMoveStar2", false},
                      ReversalCase{Piece::Zombie, "BlockZombieMove", true},
                      ReversalCase{Piece::Zombie, "blockzombiemove (2)", true},
                      ReversalCase{Piece::Zombie, "Wall_BLOCKZOMBIEMOVE", true},
                      ReversalCase{Piece::Zombie, "BlockMoveBox", false},
                      ReversalCase{Piece::Zombie, "Block Zombie Move", false}));


class SlidingBoxTest : public PiecesTest {};

TEST_F(SlidingBoxTest, BouncesBetweenTwoBlockerAreas) {
  // The scene has no floor, so gravity is off to keep the box level with the blockers.
  bq::Physics2D::SetGravity({0, 0});
  bq::Entity* box = Fixture("box");
  box->GetComponent<BoxController>()->boxType = BoxController::BoxType::CanMove;
  // The areas are triggers, which report contact without pushing, so the turn has to come from the
  // controller. Their inner faces lie at 0.4 - 0.05 = 0.35 on either side.
  for (float x : {-0.4f, 0.4f}) {
    bq::Entity* b = Spawn(R"({ "name": "BlockMoveBox", "layer": "Gameplay",
        "components": [ { "type": "BoxCollider2D", "size": [0.1, 1], "isTrigger": true } ] })");
    b->SetPosition({x, 0, 0});
  }
  float minX = 0, maxX = 0;
  // At 60 frames a second this is 8 s, or 2.8 units of travel; the three legs named below need
  // less than 0.35 + 0.7 + 0.7 = 1.75.
  for (int i = 0; i < 60 * 8; ++i) {
    Frame();
    minX = std::min(minX, box->position().x);
    maxX = std::max(maxX, box->position().x);
  }
  // 0.35 units per second: it meets the right blocker, then the left one, then the right again.
  EXPECT_GT(maxX, 0.2f);
  EXPECT_LT(maxX, 0.35f);
  EXPECT_LT(minX, -0.2f);
  EXPECT_GT(minX, -0.35f);
}

TEST_F(SlidingBoxTest, ZombiePacesBetweenItsBlockers) {
  // The top of the ground is at -0.2 + 0.05 = -0.15, and it reaches 1.5 units to each side, well
  // past both blockers.
  bq::Entity* ground = Spawn(R"({ "name": "Ground", "position": [0, -0.2], "layer": "Gameplay",
      "components": [ { "type": "BoxCollider2D", "size": [3, 0.1] } ] })");
  ASSERT_TRUE(ground);
  bq::Entity* zombie = Asset("Prefabs/Pieces/Zombie_Walk");
  zombie->SetPosition({0, -0.04f, 0});
  for (float x : {-0.5f, 0.5f}) Asset("Prefabs/Pieces/BlockZombieMove")->SetPosition({x, 0, 0});
  float minX = 0, maxX = 0;
  for (int i = 0; i < 60 * 6; ++i) {
    Frame();
    minX = std::min(minX, zombie->position().x);
    maxX = std::max(maxX, zombie->position().x);
  }
  // 0.5 units per second, first to the left: it turns at both blockers.
  EXPECT_LT(minX, -0.35f);
  EXPECT_GT(minX, -0.5f);
  EXPECT_GT(maxX, 0.35f);
  EXPECT_LT(maxX, 0.5f);
}

}  // namespace
}  // namespace pieces1
