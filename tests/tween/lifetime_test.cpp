/*
 * Checks how long tweens live and when they run: with their target, with the engine, across
 * restarts and inside sequences. The fixture installs a TweenSystem in its engine, and Play
 * advances game time, which moves the tweens and fires their callbacks. Linear easing makes each
 * expected value a plain fraction of the elapsed time.
 */
#include <gtest/gtest.h>

#include "platform/engine/component.h"
#include "platform/tween/tween_system.h"
#include "platform/tween/tweens.h"
#include "tests/support/engine_fixture.h"

namespace bq {
namespace {

// 10 ms in microseconds, so 0.25 s or 0.5 s is a whole number of frames; the default 16667 would
// miss those times slightly.
constexpr int64_t kFrame = 10000;

class TweenLifetimeTest : public test::EngineTest {
 protected:
  TweenLifetimeTest() { TweenSystem::Install(engine); }
  void Play(double seconds) { Run(seconds, kFrame); }
};

// A component standing in for a camera whose size is tweened through a setter.
class FakeCamera : public Component {
 public:
  float orthographicSize = 1.1f;
};

TEST_F(TweenLifetimeTest, SetterTweenBoundToAComponentStopsWithIt) {
  Entity* e = engine.CreateEntity("Camera");
  auto* cam = e->AddComponent<FakeCamera>();
  bool completed = false;
  // Passing `cam` as the target ties the tween to it. The lambdas hold the raw pointer, so they
  // must not run once the component is destroyed. Halfway, the size is (1.1 + 0.25) / 2 = 0.675.
  auto t = tween::To<float>(cam, [cam] { return cam->orthographicSize; },
                            [cam](float s) { cam->orthographicSize = s; }, 0.25f, 0.2f);
  t->SetEase(Ease::Linear)->OnComplete([&] { completed = true; });
  Play(0.1);
  EXPECT_NEAR(cam->orthographicSize, 0.675f, 1e-5f);
  engine.Destroy(cam);
  Play(0.5);  // the component is gone: the setter is never called again
  EXPECT_FALSE(completed);
  EXPECT_FALSE(t->IsActive());
  EXPECT_EQ(tween::KillTweensOf(cam), 0);
}

TEST_F(TweenLifetimeTest, InstallIsIdempotentAndCurrentFindsIt) {
  TweenSystem& a = TweenSystem::Install(engine);
  EXPECT_EQ(&a, &TweenSystem::Install(engine));
  EXPECT_EQ(&a, &TweenSystem::Current());
  tween::Float(0, 1, 1.f, [](float) {});
  EXPECT_EQ(a.ActiveCount(), 1);
  // One frame past the full second, so rounding cannot leave the tween unfinished.
  Play(1.01);
  EXPECT_EQ(a.ActiveCount(), 0);
}

TEST_F(TweenLifetimeTest, HandlesOutliveTheEngine) {
  TweenPtr kept;
  {
    Engine other;
    TweenSystem::Install(other);
    // The handle keeps the tween object alive after `other` is destroyed, but the calls below must
    // then do nothing; any call to the setter fails the test.
    kept = tween::Float(0, 1, 1.f, [](float) { FAIL() << "the setter ran after the engine was gone"; });
  }
  EXPECT_FALSE(kept->IsActive());
  kept->Restart();
  kept->Complete();
  kept->Kill(true);
}

TEST_F(TweenLifetimeTest, TweenStartedInACallbackBeginsFromNow) {
  float second = -1;
  tween::Float(0, 1, 0.5f, [](float) {})->OnComplete([&] {
    tween::Float(0, 10, 1.f, [&](float v) { second = v; })->SetEase(Ease::Linear);
  });
  Play(0.5);
  // The second tween starts at zero in the frame that created it, so half a second later it is at
  // 5.
  EXPECT_FLOAT_EQ(second, 0.f);
  Play(0.5);
  EXPECT_FLOAT_EQ(second, 5.f);
}

TEST_F(TweenLifetimeTest, RestartReplaysTheDelayUnlessAskedNotTo) {
  float v = 0;
  // Delay and run together take 1.5 s. Auto-kill is off because a finished tween would otherwise
  // be gone before Restart.
  auto t = tween::Float(0, 1, 1.f, [&](float x) { v = x; })->SetEase(Ease::Linear)->SetDelay(0.5f)->SetAutoKill(false);
  Play(1.5);
  EXPECT_FLOAT_EQ(v, 1.f);
  t->Restart();
  EXPECT_FLOAT_EQ(v, 0.f);
  Play(0.5);
  EXPECT_FLOAT_EQ(v, 0.f);
  Play(0.5);
  EXPECT_FLOAT_EQ(v, 0.5f);
  t->Restart(false);
  Play(0.25);
  EXPECT_FLOAT_EQ(v, 0.25f);
}

TEST_F(TweenLifetimeTest, NestedAndYoyoSequences) {
  Entity* e = engine.CreateEntity("Piece");
  auto inner = Sequence::Create();
  inner->Append(tween::MoveX(e, 1, 0.5f)->SetEase(Ease::Linear));
  auto outer = Sequence::Create();
  outer->Append(inner)->Append(tween::MoveX(e, 2, 0.5f)->SetEase(Ease::Linear));
  outer->SetLoops(2, LoopType::Yoyo);
  int completes = 0;
  outer->OnComplete([&] { ++completes; });
  // The first half second goes from 0 to 1 and the next from 1 to 2, so 0.75 s gives 1.5. The yoyo
  // runs the whole outer sequence backwards, nested part included, and completes once after both
  // loops.
  Play(0.75);
  EXPECT_FLOAT_EQ(e->position().x, 1.5f);
  Play(0.5);  // 0.25 s into the way back
  EXPECT_FLOAT_EQ(e->position().x, 1.5f);
  Play(0.75);
  EXPECT_FLOAT_EQ(e->position().x, 0.f);
  EXPECT_EQ(completes, 1);
}

TEST_F(TweenLifetimeTest, ASequenceRefusesChangesOnceStarted) {
  auto s = Sequence::Create()->AppendInterval(1.f);
  Play(0.1);
  LogCapture log;
  s->Append(tween::Float(0, 1, 1.f, [](float) {}));
  // The refused tween was not added, and the interval does not count as a part.
  EXPECT_EQ(s->partCount(), 0);
  EXPECT_TRUE(log.Contains("cannot change once it has started"));
}

}  // namespace
}  // namespace bq
