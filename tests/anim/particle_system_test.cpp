/*
 * Runs particle systems through engine frames, or steps them directly with Simulate, and checks
 * how many particles they hold, where those are, and whether a system still plays, emits or counts
 * as alive. Most tests take a silent system from the fixture, set its emission fields and only
 * then call Play, so emission starts with the settings complete. Because the default particles
 * live for 100 seconds and stand still, a count usually equals the number emitted so far, and a
 * test that needs death or motion asks for it. The last two tests build the component from JSON
 * instead.
 */
#include <gtest/gtest.h>

#include "platform/render/anim/anim.h"
#include "platform/render/anim/particle_system.h"
#include "tests/support/engine_fixture.h"

namespace bq::test {
namespace {

class ParticleTest : public EngineTest {
 protected:
  // Registers the component types before any test body runs, so that the JSON templates further
  // down can name "ParticleSystem" as a type.
  ParticleTest() { RegisterAnimTypes(); }

  /// A system that emits nothing until the test sets it up and plays it;
  /// its particles live long and stand still.
  ParticleSystem* Add(const char* name, Entity* parent = nullptr) {
    Entity* e = engine.CreateEntity(name, parent);
    e->SetActive(false);  // added inactive: play-on-awake would start it at once
    auto* p = e->AddComponent<ParticleSystem>();
    p->playOnAwake = false;
    e->SetActive(true);
    p->rateOverTime = 0;
    p->startLifetime = 100;
    p->startSpeed = 0;
    // A fixed seed makes the random draws the same on every run, so a test with a lifetime or
    // speed range cannot pass one time and fail the next.
    p->randomSeed = 3;
    return p;
  }
};

// Lifetimes are drawn between 0.3 and 0.6 s, which sets the times of the checks. After the first
// frame and 0.35 s more, some of the 12 particles have died and some have not. Another 0.25 s,
// together with that first frame, goes past 0.6 s, so none can be left and the system stops
// playing by itself.
TEST_F(ParticleTest, BurstDiesAndReportsNotAlive) {
  ParticleSystem* p = Add("burst");
  p->looping = false;
  p->duration = 0.3f;
  p->bursts = {{0, 12}};
  p->startLifetime = {0.3f, 0.6f};
  EXPECT_FALSE(p->IsAlive());
  p->Play();
  Frame();
  EXPECT_EQ(p->particleCount(), 12);
  EXPECT_TRUE(p->IsAlive());
  Run(0.35);
  EXPECT_FALSE(p->isEmitting());  // the cycle of 0.3 s is over
  EXPECT_GT(p->particleCount(), 0);
  EXPECT_LT(p->particleCount(), 12);
  Run(0.25);
  EXPECT_EQ(p->particleCount(), 0);
  EXPECT_FALSE(p->IsAlive());
  EXPECT_FALSE(p->isPlaying());
}

// The parent's particles last 0.2 s and the child's 1.0 s. About half a second in, the parent
// alone is dead but the child keeps the pair alive; after a further 0.6 s both are gone. IsAlive
// without an argument has to agree with IsAlive(true), so children count by default.
TEST_F(ParticleTest, AliveCountsChildSystems) {
  ParticleSystem* parent = Add("parent");
  ParticleSystem* child = Add("child", &parent->entity());
  for (ParticleSystem* p : {parent, child}) {
    p->looping = false;
    p->duration = 0.1f;
    p->bursts = {{0, 3}};
  }
  parent->startLifetime = 0.2f;
  child->startLifetime = 1.0f;
  parent->Play();  // plays the child too
  Frame();
  EXPECT_EQ(child->particleCount(), 3);
  Run(0.5);
  EXPECT_EQ(parent->particleCount(), 0);
  EXPECT_FALSE(parent->IsAlive(false));
  EXPECT_TRUE(parent->IsAlive(true));
  EXPECT_TRUE(parent->IsAlive());
  Run(0.6);
  EXPECT_FALSE(parent->IsAlive(true));
}

// One frame length and running time, with the number of particles that a rate of 10 per second
// must have produced by then.
struct RateCase {
  const char* name;
  int64_t frameMicros;
  double seconds;
  int expected;
};

class EmissionRate : public ParticleTest, public ::testing::WithParamInterface<RateCase> {};

// The fraction of a particle left over from one frame must be carried into the next. With frames
// of 0.25 s each frame is worth 2.5 particles: ten frames give 25, while dropping the halves would
// give 20. Nothing dies within the run, so the live count is the emitted count.
TEST_P(EmissionRate, CountFollowsRateWhateverTheFrameLength) {
  const RateCase& c = GetParam();
  ParticleSystem* p = Add("stream");
  p->rateOverTime = 10;
  p->duration = 5;
  p->Play();
  Run(c.seconds, c.frameMicros);
  EXPECT_EQ(p->particleCount(), c.expected);
}

// Expected counts are seconds times 10, rounded down: 0.55 s gives 5 and 7.35 s gives 73. The last
// case runs past the 5 s duration, so it also checks that a new cycle neither loses nor adds
// particles. The final argument turns the case name into the test's name.
INSTANTIATE_TEST_SUITE_P(Frames, EmissionRate,
                         ::testing::Values(RateCase{"sixty_hz_one_second", 16667, 1.0, 10},
                                           RateCase{"thirty_hz_one_second", 33334, 1.0, 10},
                                           RateCase{"long_frames", 250000, 2.5, 25},
                                           RateCase{"short_frames", 5000, 0.55, 5},
                                           RateCase{"across_a_loop", 20000, 7.35, 73}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ParticleTest, LoopingBurstsRepeatEachCycle) {
  ParticleSystem* p = Add("loop");
  p->duration = 1;
  p->bursts = {{0, 5}, {0.5f, 2}};
  p->Play();
  // Stopping at 2.25 s keeps clear of the next burst, which is due at 2.5.
  Run(2.25, 10000);  // cycles start at 0, 1 and 2; the half-way bursts at 0.5 and 1.5
  EXPECT_EQ(p->particleCount(), 3 * 5 + 2 * 2);
}

TEST_F(ParticleTest, BurstCyclesRepeatWithinOneCycle) {
  ParticleSystem* p = Add("cycles");
  p->looping = false;
  p->duration = 1;
  // The four values are the time of the first burst, its particle count, the number of repeats and
  // the interval between them. By 0.35 s two bursts of 4 have fired, making 8; the third brings
  // 12, and since the system does not loop the count then stays there.
  p->bursts = {{0.1f, 4, 3, 0.2f}};  // at 0.1, 0.3 and 0.5
  p->Play();
  Run(0.35, 10000);
  EXPECT_EQ(p->particleCount(), 8);
  Run(1.0, 10000);
  EXPECT_EQ(p->particleCount(), 12);
}

// Three seconds are run but only the first second emits, so 10 per second yields 10 particles.
// They outlive the emission by far, which is why the system is no longer emitting and yet still
// alive.
TEST_F(ParticleTest, PlayOnceStopsEmittingAfterItsDuration) {
  ParticleSystem* p = Add("once");
  p->looping = false;
  p->duration = 1;
  p->rateOverTime = 10;
  p->Play();
  Run(3);
  EXPECT_EQ(p->particleCount(), 10);
  EXPECT_FALSE(p->isEmitting());
  EXPECT_TRUE(p->IsAlive());
}

// The burst asks for 20 particles at once; the cap must cut into a single burst and not merely
// hold back later ones.
TEST_F(ParticleTest, MaxParticlesCapsTheCount) {
  ParticleSystem* p = Add("capped");
  p->maxParticles = 7;
  p->bursts = {{0, 20}};
  p->Play();
  Frame();
  EXPECT_EQ(p->particleCount(), 7);
}

// At 20 per second and a life of 0.5 s about 10 particles are alive at a time, so more than 5 is a
// loose lower bound. Stop ends the emission only: the remaining particles need up to 0.5 s to die,
// and the 0.6 s run covers that.
TEST_F(ParticleTest, StopLetsParticlesDieAndClearRemovesThem) {
  ParticleSystem* p = Add("stop");
  p->rateOverTime = 20;
  p->startLifetime = 0.5f;
  p->Play();
  Run(1);
  int live = p->particleCount();
  EXPECT_GT(live, 5);
  p->Stop();
  EXPECT_FALSE(p->isEmitting());
  EXPECT_TRUE(p->IsAlive());
  Run(0.6);
  EXPECT_EQ(p->particleCount(), 0);
  EXPECT_FALSE(p->IsAlive());
  p->Play();
  Run(0.3);
  EXPECT_GT(p->particleCount(), 0);
  // Emission is stopped before clearing, so that an empty system has nothing left to produce and
  // must report not alive at once.
  p->Stop();
  p->Clear();
  EXPECT_EQ(p->particleCount(), 0);
  EXPECT_FALSE(p->IsAlive());
}

// A restart by the second Play would show twice: the burst at time 0 would fire again and make 8
// particles, and the clock would read about 0.2 instead of 0.7. The tolerance of 0.02 allows for
// whole frames not adding up to the exact time.
TEST_F(ParticleTest, PlayWhileEmittingDoesNotRestart) {
  ParticleSystem* p = Add("again");
  p->looping = false;
  p->duration = 1;
  p->bursts = {{0, 4}};
  p->Play();
  Run(0.5);
  p->Play();
  Run(0.2);
  EXPECT_EQ(p->particleCount(), 4);
  EXPECT_NEAR(p->time(), 0.7f, 0.02f);
}

// Two seconds at half speed are one second of game time, hence 10 particles and not 20. At scale 0
// the frames go on but no game time passes, so the count must not change.
TEST_F(ParticleTest, RunsInScaledGameTime) {
  ParticleSystem* p = Add("slow");
  p->rateOverTime = 10;
  p->Play();
  engine.timeScale = 0.5f;
  Run(2);
  EXPECT_EQ(p->particleCount(), 10);
  engine.timeScale = 0;
  Run(1);
  EXPECT_EQ(p->particleCount(), 10);
}

TEST_F(ParticleTest, PlayOnAwakeStartsWhenEnabled) {
  // Built by hand because Add turns playOnAwake off, and here the component's own default is under
  // test. The entity stays inactive until the fields are set, otherwise the system would start
  // before its burst is in place.
  Entity* e = engine.CreateEntity("auto");
  e->SetActive(false);
  auto* p = e->AddComponent<ParticleSystem>();
  p->bursts = {{0, 2}};
  p->rateOverTime = 0;
  EXPECT_FALSE(p->isPlaying());
  e->SetActive(true);
  EXPECT_TRUE(p->isPlaying());
  Frame();
  EXPECT_EQ(p->particleCount(), 2);
}

// The speed range and the circle shape both draw random numbers, so a different seed has to show
// in the positions. Equal seeds must match exactly, without a tolerance, since the same draws go
// through the same steps.
TEST_F(ParticleTest, SameSeedRepeatsAndAnotherSeedDiffers) {
  auto positions = [&](int seed) {
    ParticleSystem* p = Add("seeded");
    p->randomSeed = seed;
    p->startSpeed = {0.5f, 2};
    p->shape.type = ParticleShapeType::Circle;
    p->bursts = {{0, 5}};
    p->Play();
    // Steps this one system directly, without an engine frame, so that each system compared has
    // had the same single step.
    p->Simulate(0.1f);
    std::vector<Vec2> out;
    for (auto& q : p->particles()) out.push_back(q.position);
    return out;
  };
  auto a = positions(11), b = positions(11), c = positions(12);
  ASSERT_EQ(a.size(), 5u);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
}

TEST_F(ParticleTest, GravityPullsParticlesDown) {
  ParticleSystem* p = Add("falling");
  p->gravityModifier = 1;
  p->bursts = {{0, 1}};
  p->Play();
  // Stepping at 10 ms can miss the exact fall of 4.905 by about 9.81 * 0.01 / 2 = 0.05, which the
  // tolerance of 0.1 below takes in.
  Run(1, 10000);
  ASSERT_EQ(p->particleCount(), 1);
  // Under 9.81 m/s^2 for (nearly) a second; the integration runs frame by frame.
  EXPECT_NEAR(p->particles()[0].position.y, -0.5f * 9.81f, 0.1f);
  EXPECT_NEAR(p->particles()[0].position.x, 0, 1e-5f);
}

TEST_F(ParticleTest, ShapesPlaceAndAimParticles) {
  ParticleSystem* cone = Add("cone");
  cone->shape = {ParticleShapeType::Cone, 0.2f, 10, {1, 1}};
  cone->startSpeed = 1;
  cone->bursts = {{0, 50}};
  cone->Play();
  // A step of zero length fires the burst at time 0 without moving anything, so the positions read
  // below are the places of birth.
  cone->Simulate(0);
  for (auto& q : cone->particles()) {
    EXPECT_LE(std::fabs(q.position.x), 0.2f);
    EXPECT_NEAR(q.position.y, 0, 1e-6f);
    // At speed 1 the upward part of the velocity is the cosine of the angle from straight up; the
    // extra half degree is slack for rounding.
    EXPECT_GT(q.velocity.y, std::cos(10.5f * kDeg2Rad) - 1e-4f);  // within 10 degrees of up
  }
  ParticleSystem* box = Add("box");
  // The box size is its full extent, centred on the entity: 2 by 0.5 puts particles within 1 and
  // 0.25 of the middle.
  box->shape = {ParticleShapeType::Box, 0, 0, {2, 0.5f}};
  box->bursts = {{0, 50}};
  box->Play();
  box->Simulate(0);
  for (auto& q : box->particles()) {
    EXPECT_LE(std::fabs(q.position.x), 1.f);
    EXPECT_LE(std::fabs(q.position.y), 0.25f);
  }
  ParticleSystem* circle = Add("circle");
  circle->shape = {ParticleShapeType::Circle, 0.3f, 0, {1, 1}};
  circle->startSpeed = 1;
  circle->bursts = {{0, 50}};
  circle->Play();
  circle->Simulate(0);
  for (auto& q : circle->particles()) {
    EXPECT_LE(q.position.Length(), 0.3f + 1e-5f);
    EXPECT_NEAR(q.velocity.Length(), 1.f, 1e-4f);
  }
}

// Local particles are stored relative to the entity and so read (0, 0) wherever it stands. World
// particles take the entity's place at birth, (1, 2), and keep it when the entity moves on to (5,
// 5).
TEST_F(ParticleTest, LocalParticlesMoveWithTheEntityWorldOnesStay) {
  ParticleSystem* local = Add("local");
  ParticleSystem* world = Add("world");
  world->simulationSpace = SimulationSpace::World;
  for (ParticleSystem* p : {local, world}) {
    p->entity().SetPosition({1, 2, 0});
    p->bursts = {{0, 1}};
    p->Play();
  }
  Frame();
  EXPECT_EQ(local->particles()[0].position, Vec2(0, 0));
  EXPECT_EQ(world->particles()[0].position, Vec2(1, 2));
  local->entity().SetPosition({5, 5, 0});
  world->entity().SetPosition({5, 5, 0});
  Frame();
  EXPECT_EQ(local->particles()[0].position, Vec2(0, 0));  // drawn at the entity, wherever it goes
  EXPECT_EQ(world->particles()[0].position, Vec2(1, 2));
}

TEST_F(ParticleTest, OverLifeCurvesRunFromStartToEnd) {
  FloatOverLife size{1, 0, AnimEase::Linear};
  EXPECT_FLOAT_EQ(size.Evaluate(0), 1);
  EXPECT_FLOAT_EQ(size.Evaluate(0.25f), 0.75f);
  EXPECT_FLOAT_EQ(size.Evaluate(1), 0);
  // InQuad turns 0.5 into 0.25, so green and alpha have gone a quarter of the way from 1 to 0 and
  // read 0.75. Red is 1 at both ends and must not move.
  ColorOverLife fade{Color(1, 1, 1, 1), Color(1, 0, 0, 0), AnimEase::InQuad};
  Color half = fade.Evaluate(0.5f);
  EXPECT_FLOAT_EQ(half.g, 0.75f);
  EXPECT_FLOAT_EQ(half.a, 0.75f);
  EXPECT_FLOAT_EQ(half.r, 1);
}

// A range field takes either a pair, read as min and max, or a single number that fills both ends,
// as startSpeed does here.
TEST_F(ParticleTest, ReadsItsFieldsFromATemplate) {
  auto tmpl = Parse(R"({ "name": "fx", "components": [ { "type": "ParticleSystem",
      "looping": false, "duration": 0.5, "playOnAwake": false, "rateOverTime": 0,
      "bursts": [ { "time": 0, "count": 6 } ], "startLifetime": [0.2, 0.4], "startSpeed": 2,
      "simulationSpace": "World", "shape": { "type": "Cone", "angle": 30 },
      "sizeOverLifetime": { "start": 1, "end": 0, "ease": "OutQuad" }, "sortingOrder": 5 } ] })");
  Entity* e = engine.Instantiate(*tmpl);
  ASSERT_NE(e, nullptr);
  auto* p = e->GetComponent<ParticleSystem>();
  ASSERT_NE(p, nullptr);
  EXPECT_FALSE(p->looping);
  EXPECT_FLOAT_EQ(p->startLifetime.min, 0.2f);
  EXPECT_FLOAT_EQ(p->startLifetime.max, 0.4f);
  EXPECT_FLOAT_EQ(p->startSpeed.min, 2);
  EXPECT_FLOAT_EQ(p->startSpeed.max, 2);
  EXPECT_EQ(p->simulationSpace, SimulationSpace::World);
  EXPECT_EQ(p->shape.type, ParticleShapeType::Cone);
  EXPECT_EQ(p->sizeOverLifetime.ease, AnimEase::OutQuad);
  EXPECT_EQ(p->sortingOrder, 5);
  ASSERT_EQ(p->bursts.size(), 1u);
  EXPECT_EQ(p->bursts[0].count, 6);
  EXPECT_FALSE(p->isPlaying());
}

// A range of three numbers fails the whole instantiation: no entity comes back, and the log names
// the field so that the author of the template can find it.
TEST_F(ParticleTest, BadRangeIsRefusedWithItsField) {
  LogCapture log;
  auto tmpl = Parse(R"({ "name": "fx", "components": [ { "type": "ParticleSystem", "startSize": [1, 2, 3] } ] })");
  EXPECT_EQ(engine.Instantiate(*tmpl), nullptr);
  EXPECT_TRUE(log.Contains("startSize"));
}

}  // namespace
}  // namespace bq::test
