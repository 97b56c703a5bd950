/*
 * Checks single tweens by running an engine in fixed frames and comparing the animated value with
 * the one worked out by hand from the easing curve. The fixture installs the tween system first,
 * and each created tween then plays without being started. Values arrive either through a setter
 * lambda or on an entity's transform. The remaining tests deal with a tween's life: delay, loops,
 * pause, kill, reuse after completion, and the loss of its target. The default ease is static
 * state shared by all tweens, so a test that changes it must put it back.
 */
#include <gtest/gtest.h>

#include "platform/tween/tween_params.h"
#include "platform/tween/tween_system.h"
#include "platform/tween/tweens.h"
#include "tests/support/engine_fixture.h"

namespace bq {
namespace {

constexpr int64_t kFrame = 10000;  // 10 ms frames: whole-millisecond times land on frame edges

class TweenTest : public test::EngineTest {
 protected:
  TweenTest() { TweenSystem::Install(engine); }
  void Play(double seconds) { Run(seconds, kFrame); }
};

TEST_F(TweenTest, LinearFloatIsHalfWayAtHalfTime) {
  float value = -1;
  tween::Float(0, 10, 1.f, [&](float v) { value = v; })->SetEase(Ease::Linear);
  Play(0.5);
  EXPECT_FLOAT_EQ(value, 5.f);
  Play(0.5);
  EXPECT_FLOAT_EQ(value, 10.f);
}

TEST_F(TweenTest, DefaultEaseIsOutQuadAndCanBeChanged) {
  EXPECT_EQ(Tween::DefaultEase(), Ease::OutQuad);
  float value = 0;
  auto t = tween::Float(0, 1, 1.f, [&](float v) { value = v; });
  EXPECT_EQ(t->ease(), Ease::OutQuad);
  Play(0.5);
  // OutQuad at half time is 1 - (1 - 0.5)^2 = 0.75, which tells it apart from a linear 0.5.
  EXPECT_FLOAT_EQ(value, 0.75f);
  Tween::SetDefaultEase(Ease::Linear);
  EXPECT_EQ(tween::Float(0, 1, 1.f, [](float) {})->ease(), Ease::Linear);
  // The default outlives this test's engine, so leaving Linear in place would alter later tests in
  // the same process.
  Tween::SetDefaultEase(Ease::OutQuad);
}

TEST_F(TweenTest, OutElasticScaleEndsExactlyAtOne) {
  Entity* e = engine.CreateEntity("Arrow");
  e->SetLocalScale({0, 0, 0});
  bool done = false;
  tween::Scale(e, 1.f, 1.f)->SetEase(Ease::OutElastic)->OnComplete([&] { done = true; });
  Play(0.99);
  EXPECT_FALSE(done);
  Play(0.01);
  EXPECT_TRUE(done);
  // Compared exactly, not approximately: the last frame must write the end value itself, whatever
  // rounding the elastic curve leaves.
  EXPECT_EQ(e->localScale(), (Vec3{1, 1, 1}));
}

TEST_F(TweenTest, EveryCurveStartsAtZeroAndEndsAtOne) {
  // Walks the enum's name table, so a curve added there is checked without editing this test.
  for (auto& [name, ease] : EnumNames<Ease>::Get()) {
    SCOPED_TRACE(std::string(name));
    EXPECT_EQ(Evaluate(ease, 0.f), 0.f);
    EXPECT_EQ(Evaluate(ease, 1.f), 1.f);
    float mid = Evaluate(ease, 0.5f);
    // The bounds are wider than 0 to 1 because some curves pull back or overshoot on the way.
    EXPECT_GT(mid, -0.5f);
    EXPECT_LT(mid, 1.5f);
  }
  // A few known points of the standard curves.
  EXPECT_FLOAT_EQ(Evaluate(Ease::InQuad, 0.5f), 0.25f);
  // OutCubic is 1 - 0.5^3 = 0.875, InOutQuad in its first half is 2 * 0.25^2 = 0.125, and OutExpo
  // is 1 - 2^-5 = 0.96875.
  EXPECT_FLOAT_EQ(Evaluate(Ease::OutCubic, 0.5f), 0.875f);
  EXPECT_FLOAT_EQ(Evaluate(Ease::InOutQuad, 0.25f), 0.125f);
  EXPECT_FLOAT_EQ(Evaluate(Ease::OutBounce, 0.5f), 0.765625f);
  EXPECT_NEAR(Evaluate(Ease::OutExpo, 0.5f), 0.96875f, 1e-6);
  EXPECT_LT(Evaluate(Ease::InBack, 0.2f), 0.f);       // pulls back first
  EXPECT_GT(Evaluate(Ease::OutElastic, 0.15f), 1.f);  // overshoots
}

TEST_F(TweenTest, KilledTweenNeverCompletes) {
  Entity* e = engine.CreateEntity("Box");
  bool completed = false, killed = false;
  auto t = tween::Move(e, {10, 0, 0}, 1.f)->OnComplete([&] { completed = true; })->OnKill([&] { killed = true; });
  Play(0.3);
  t->Kill();
  float x = e->position().x;
  Play(2);
  EXPECT_FALSE(completed);
  EXPECT_TRUE(killed);
  EXPECT_FALSE(t->IsActive());
  EXPECT_FLOAT_EQ(e->position().x, x);
  t->Complete();  // a kept handle is harmless
  t->Restart();
  EXPECT_FALSE(completed);
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEnd) {
  Entity* e = engine.CreateEntity("Box");
  int completed = 0;
  auto t = tween::MoveX(e, 4, 1.f)->OnComplete([&] { ++completed; });
  Play(0.2);
  // The jump and the completion callback happen inside this call, since no frame runs before the
  // checks.
  t->Kill(true);
  EXPECT_EQ(completed, 1);
  EXPECT_FLOAT_EQ(e->position().x, 4.f);
}

TEST_F(TweenTest, SnappingRoundsToWholeUnits) {
  Vec2 anchored{0, -500};
  auto t = tween::To<Vec2>([&] { return anchored; }, [&](Vec2 v) { anchored = v; }, Vec2{0, 0}, 1.f);
  t->SetEase(Ease::OutExpo)->SetSnapping(true);
  // Steps one frame at a time so that every intermediate value is checked for rounding, not just
  // the last.
  for (int i = 0; i < 100; ++i) {
    Play(0.01);
    EXPECT_EQ(anchored.y, std::round(anchored.y));
  }
  EXPECT_EQ(anchored, (Vec2{0, 0}));
}

TEST_F(TweenTest, DelayRelativeAndStartValueReadAfterTheDelay) {
  Entity* e = engine.CreateEntity("Box");
  // Relative means the end is an offset from the start value. The start is read when the delay
  // ends, at y = 1, so the target is 1 + 2 = 3 and the half-way value is 2.
  auto t = tween::LocalMoveY(e, 2, 1.f)->SetRelative()->SetDelay(0.5f)->SetEase(Ease::Linear);
  Play(0.25);
  e->SetLocalPosition({0, 1, 0});  // moved during the delay: the tween starts from here
  Play(0.25);
  EXPECT_FLOAT_EQ(e->localPosition().y, 1.f);
  Play(0.5);
  EXPECT_FLOAT_EQ(e->localPosition().y, 2.f);
  Play(0.5);
  EXPECT_FLOAT_EQ(e->localPosition().y, 3.f);
  EXPECT_FALSE(t->IsActive());
}

TEST_F(TweenTest, YoyoLoopsGoThereAndBack) {
  float v = 0;
  int completes = 0;
  tween::Float(0, 1, 1.f, [&](float x) { v = x; })
      ->SetEase(Ease::Linear)
      ->SetLoops(3, LoopType::Yoyo)
      ->OnComplete([&] { ++completes; });
  // Yoyo runs every second loop backwards. At 1.25 s the value is 1 - 0.25 = 0.75, at 2.25 s the
  // third loop is going forward again at 0.25, and an odd loop count finishes at the end value.
  // Completion is reported once for the whole tween, not per loop.
  Play(1.25);
  EXPECT_FLOAT_EQ(v, 0.75f);
  Play(1.0);
  EXPECT_FLOAT_EQ(v, 0.25f);
  Play(0.75);
  EXPECT_FLOAT_EQ(v, 1.f);
  EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, RestartLoopsAndInfiniteLoopsIgnoreComplete) {
  float v = 0;
  auto t = tween::Float(0, 1, 1.f, [&](float x) { v = x; })->SetEase(Ease::Linear);
  // A count of -1 loops forever, so there is no final state for Complete to jump to and the call
  // leaves the tween playing.
  t->SetLoops(-1);
  Play(2.5);
  EXPECT_FLOAT_EQ(v, 0.5f);
  t->Complete();
  EXPECT_TRUE(t->IsPlaying());
}

TEST_F(TweenTest, UnscaledTweensIgnoreTheTimeScale) {
  float scaled = 0, unscaled = 0;
  tween::Float(0, 1, 1.f, [&](float x) { scaled = x; })->SetEase(Ease::Linear);
  tween::Float(0, 1, 1.f, [&](float x) { unscaled = x; })->SetEase(Ease::Linear)->SetUpdate(true);
  // One second of frames gives the scaled tween only half a second of progress, while
  // SetUpdate(true) makes the other follow the unscaled clock.
  engine.timeScale = 0.5f;
  Play(1.0);
  EXPECT_FLOAT_EQ(scaled, 0.5f);
  EXPECT_FLOAT_EQ(unscaled, 1.f);
}

TEST_F(TweenTest, ReusableTweenRestartsTowardsANewEnd) {
  Entity* follower = engine.CreateEntity("Follower");
  auto t = tween::Move(follower, {2, 0, 0}, 2.f);
  // With auto-kill off, completion leaves the tween active. Otherwise the finished handle could
  // not be restarted below.
  t->SetAutoKill(false)->SetEase(Ease::Linear);
  Play(2);
  EXPECT_TRUE(t->IsComplete());
  EXPECT_TRUE(t->IsActive());  // kept for reuse
  EXPECT_FLOAT_EQ(follower->position().x, 2.f);

  // Both ends are replaced before Restart, so the second run goes from (2, 0, 0) to (2, 4, 0) and
  // y is 2 after one of its two seconds.
  t->ChangeEndValue({2, 4, 0})->ChangeStartValue(follower->position());
  t->Restart();
  EXPECT_TRUE(t->IsPlaying());
  Play(1);
  EXPECT_FLOAT_EQ(follower->position().y, 2.f);
  Play(1);
  EXPECT_EQ(follower->position(), (Vec3{2, 4, 0}));
}

TEST_F(TweenTest, TweenOnDestroyedEntityEndsSilently) {
  Entity* e = engine.CreateEntity("Saw");
  int calls = 0;
  auto t = tween::Move(e, {5, 0, 0}, 1.f)
               ->OnUpdate([&] { ++calls; })
               ->OnComplete([&] { ++calls; })
               ->OnKill([&] { ++calls; });
  Play(0.2);
  // OnUpdate has already been counting, so the test compares with this snapshot instead of zero.
  // After the destroy no callback of any kind may run, not even OnKill.
  int before = calls;
  engine.Destroy(e);
  Play(2);
  EXPECT_EQ(calls, before);
  EXPECT_FALSE(t->IsActive());
  t->Complete();
  EXPECT_EQ(calls, before);
}

TEST_F(TweenTest, KillTweensOfStopsOnlyThatEntity) {
  Entity* a = engine.CreateEntity("A");
  Entity* b = engine.CreateEntity("B");
  auto ta = tween::MoveX(a, 1, 1.f);
  auto ta2 = tween::Scale(a, 2.f, 1.f);
  auto tb = tween::MoveX(b, 1, 1.f);
  // The return value is the number of tweens stopped: the move and the scale on a, but not the
  // move on b.
  EXPECT_EQ(tween::KillTweensOf(a), 2);
  EXPECT_FALSE(ta->IsActive());
  EXPECT_FALSE(ta2->IsActive());
  EXPECT_TRUE(tb->IsActive());
}

TEST_F(TweenTest, CallbacksRunInOrder) {
  std::vector<std::string> log;
  tween::Float(0, 1, 0.05f, [](float) {})
      ->OnStart([&] { log.push_back("start"); })
      ->OnComplete([&] { log.push_back("complete"); })
      ->OnKill([&] { log.push_back("kill"); });
  Play(0.1);
  // The kill callback follows completion because a finished tween is killed automatically by
  // default.
  EXPECT_EQ(log, (std::vector<std::string>{"start", "complete", "kill"}));
}

TEST_F(TweenTest, ParamsCarryEaseAndSettings) {
  TweenParams outElastic = TweenParams().SetEase(Ease::OutElastic).SetSnapping(true);
  float v = 0;
  auto t = tween::Float(0, 100, 1.f, [&](float x) { v = x; })->SetAs(outElastic);
  EXPECT_EQ(t->ease(), Ease::OutElastic);
  // Stops part way, where the unrounded elastic value would be fractional, so a whole number shows
  // that the snapping setting was carried over too.
  Play(0.33);
  EXPECT_EQ(v, std::round(v));
}

TEST_F(TweenTest, PauseHoldsAndPlayResumes) {
  float v = 0;
  auto t = tween::Float(0, 1, 1.f, [&](float x) { v = x; })->SetEase(Ease::Linear);
  Play(0.25);
  t->Pause();
  EXPECT_FALSE(t->IsPlaying());
  Play(1);
  EXPECT_FLOAT_EQ(v, 0.25f);
  t->Play();
  Play(0.25);
  EXPECT_FLOAT_EQ(v, 0.5f);
}

TEST_F(TweenTest, RotateZTakesTheShortestWay) {
  Entity* e = engine.CreateEntity("Platform");
  e->SetEulerAngles({0, 0, 350});
  // From 350 to 10 the short way is 20 degrees up through 360, so half way reads 0. Interpolating
  // the raw numbers would pass through 180 instead.
  tween::RotateZ(e, 10, 1.f)->SetEase(Ease::Linear);
  Play(0.5);
  EXPECT_NEAR(e->eulerAngles().z, 0.f, 1e-3f);
  Play(0.5);
  EXPECT_NEAR(e->eulerAngles().z, 10.f, 1e-3f);
}

}  // namespace
}  // namespace bq
