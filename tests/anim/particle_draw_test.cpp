#include <gtest/gtest.h>

#include "platform/render/anim/anim.h"
#include "platform/render/anim/particle_system.h"
#include "tests/render/render_fixture.h"

namespace bq::test {
namespace {

class ParticleDrawTest : public RenderTest {
 protected:
  ParticleDrawTest() { RegisterAnimTypes(); }
  ParticleSystem* Add(Vec3 at, Color color, float size) {
    Entity* e = engine.CreateEntity("fx");
    e->SetActive(false);
    auto* p = e->AddComponent<ParticleSystem>();
    e->SetPosition(at);
    p->rateOverTime = 0;
    p->startSpeed = 0;
    p->startLifetime = 1;
    p->startColor = color;
    p->startSize = size;
    p->bursts = {{0, 1}};
    e->SetActive(true);  // plays on awake
    return p;
  }
};

TEST_F(ParticleDrawTest, ParticleDrawsAsASquareWhereItIs) {
  Add({0.5f, 0.25f, 0}, Color(1, 0, 0), 0.2f);
  Draw();
  // World (0.5, 0.25) is screen (150, 125); the square is 20 pixels wide.
  EXPECT_EQ(At(150, 125), kRed);
  EXPECT_EQ(At(141, 116), kRed);
  EXPECT_EQ(At(158, 133), kRed);
  EXPECT_EQ(At(137, 125), kWhite);
  EXPECT_EQ(At(150, 138), kWhite);
}

TEST_F(ParticleDrawTest, SizeAndColourFollowTheParticlesLife) {
  ParticleSystem* p = Add({0, 0, 0}, Color(0, 0, 1), 0.4f);
  p->sizeOverLifetime = {1, 0.5f, AnimEase::Linear};
  p->colorOverLifetime = {Color::White(), Color(1, 1, 1, 0), AnimEase::Stepped};
  Draw();
  EXPECT_EQ(At(100 + 18, 100), kBlue);  // nearly 40 pixels wide at birth
  Run(0.9);
  Draw();                               // near the end of its life: about 21 pixels wide
  EXPECT_EQ(At(100 + 8, 100), kBlue);
  EXPECT_EQ(At(100 + 14, 100), kWhite);
}

TEST_F(ParticleDrawTest, LocalParticlesTurnWithTheirEntity) {
  ParticleSystem* p = Add({0, 0, 0}, Color(0, 1, 0), 0.1f);
  p->shape = {ParticleShapeType::Cone, 0, 0, {0, 0}};  // straight up (+y), from the origin
  p->startSpeed = 1;
  p->startLifetime = 10;
  Frame(500000);  // half a second: the particle is 0.5 up in the entity's frame
  ASSERT_EQ(p->particleCount(), 1);
  EXPECT_NEAR(p->particles()[0].position.y, 0.5f, 1e-5f);
  p->entity().SetLocalEulerAngles({0, 0, -90});  // a quarter turn clockwise: local up is world right
  Draw();
  EXPECT_EQ(At(150, 100), kGreen);
  EXPECT_EQ(At(100, 150), kWhite);
}

}  // namespace
}  // namespace bq::test
