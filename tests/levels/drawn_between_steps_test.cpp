// Bodies are drawn between their physics steps, so displays faster than the
// steps see smooth motion, and drawing never reaches back into the physics.
#include <algorithm>
#include <cmath>

#include "play/solution_replay.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/engine/type_info.h"
#include "platform/render/renderable.h"
#include "tests/levels/level_fixture.h"

namespace {

// Notes where it is drawn, and what its transform says meanwhile.
class DrawProbe : public bq::Renderable {
 public:
  static void Describe(bq::TypeBuilder<DrawProbe>&) {}
  int draws = 0;
  bq::Vec3 drawnAt, transformAt;
  float drawnAngle = 0;

  void Draw(bq::DrawContext&, const bq::Camera&) override {
    ++draws;
    bq::Mat4 m = DrawMatrix();
    drawnAt = m.Translation();
    drawnAngle = std::atan2(m.m[1], m.m[0]) * 57.29578f;
    transformAt = entity().position();
  }
};

// The pictures are small: what is checked is where bodies are drawn, and a
// level's many frames at 1280 x 720 would spend their time filling pixels.
// The game itself still plays on a 1280 x 720 screen (the replay's options).
class DrawnBetweenSteps : public bq::test::LevelTest {
 protected:
  DrawnBetweenSteps() : LevelTest(true, 320, 180) {}
};

bool Between(float v, float a, float b) { return v >= std::min(a, b) - 1e-5f && v <= std::max(a, b) + 1e-5f; }

TEST_F(DrawnBetweenSteps, ABodyIsDrawnBetweenItsLastTwoStepsAndItsTransformKeepsTheStep) {
  bq::TypeRegistry::Get().Add<DrawProbe>("DrawProbe");
  bq::Entity* cam = engine.CreateEntity("Main Camera");
  cam->tag = "MainCamera";
  cam->SetPosition({0, 0, -10});
  cam->AddComponent<bq::Camera>()->orthographicSize = 5;
  bq::Entity* crate = engine.CreateEntity("Crate");
  auto* rb = crate->AddComponent<bq::Rigidbody2D>();
  crate->AddComponent<bq::BoxCollider2D>()->size = {0.5f, 0.5f};
  bq::Entity* art = engine.CreateEntity("Art", crate);
  art->SetLocalPosition({0.25f, 0, 0});  // off the body's centre: it turns with the body
  auto* probe = art->AddComponent<DrawProbe>();
  rb->SetAngularVelocity(90);
  engine.RestartFixedSteps();

  // At 144 frames a second, over half a second of falling and turning.
  bq::Vec3 before = art->position(), now = before;
  float angleBefore = 0, angleNow = 0;
  int between = 0;
  for (int frame = 0; frame < 72; ++frame) {
    engine.Tick(6944);
    if (art->position() != now) {
      before = now, angleBefore = angleNow;
      now = art->position(), angleNow = crate->eulerAngles().z;
    }
    ASSERT_EQ(probe->draws, frame + 1);
    SCOPED_TRACE(frame);
    EXPECT_TRUE(Between(probe->drawnAt.x, before.x, now.x)) << probe->drawnAt.x;
    EXPECT_TRUE(Between(probe->drawnAt.y, before.y, now.y)) << probe->drawnAt.y;
    float turned = std::remainder(probe->drawnAngle - angleBefore, 360.f);
    EXPECT_TRUE(Between(turned, 0, std::remainder(angleNow - angleBefore, 360.f))) << probe->drawnAngle;
    between += probe->drawnAt.y != now.y;
    // What the game and the physics read is the stepped pose, during drawing too.
    EXPECT_EQ(probe->transformAt, now);
    EXPECT_EQ(crate->position().y, rb->position().y);
  }
  EXPECT_GT(between, 30) << "most frames at 144 Hz fall between two steps";
  // Outside drawing a renderable's matrix is its transform.
  EXPECT_EQ(probe->DrawMatrix().Translation(), art->position());
}

// Level 59 at 144 frames a second, drawn with its bodies between the steps
// and drawn at the steps, and not drawn at all: the same win, the same state.
TEST_F(DrawnBetweenSteps, DrawingLeavesThePhysicsStateAsItIs) {
  auto solution = Solution::Load(Solution::FileFor(59));
  ASSERT_TRUE(solution);
  ReplayOptions o;
  o.fps = 144;
  o.width = 1280;
  o.height = 720;
  uint64_t hashes[2] = {};
  for (bool smooth : {true, false}) {
    bq::PhysicsSystem::Current()->drawBetweenSteps = smooth;
    ReplayResult r = SolutionReplay::Run(engine, *solution, o);
    ASSERT_TRUE(r.problem.empty()) << r.problem;
    EXPECT_TRUE(r.won) << smooth;
    EXPECT_EQ(r.stars, 3) << smooth;
    hashes[smooth] = r.stateHash;
    engine.NewScene("Empty");
    GameMaster::ResetRun();
  }
  EXPECT_EQ(StateHashText(hashes[true]), StateHashText(hashes[false]));
  bq::Preferences::OpenInMemory();
  ReplayResult undrawn = SolutionReplay::RunHeadless(*solution, o);
  EXPECT_EQ(StateHashText(undrawn.stateHash), StateHashText(hashes[true]));
}

}  // namespace
