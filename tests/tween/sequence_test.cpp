/*
 * Drives sequences of tweens through a real engine in fixed 10 ms frames and checks values,
 * callbacks and handle state at chosen times. The fixture installs the tween system in its
 * constructor, so a sequence created in a test body advances on its own once Play runs frames.
 * Successive Play calls add up on one clock, which is why the expected values depend on the total
 * time so far. The tests cover how parts are placed in time, how a sequence ends (completion,
 * kill, destroyed entity), looping, and a coroutine waiting on a sequence.
 */
#include <gtest/gtest.h>

#include "platform/engine/component.h"
#include "platform/tween/tween_system.h"
#include "platform/tween/tweens.h"
#include "tests/support/engine_fixture.h"

namespace bq {
namespace {

// Frame length in microseconds, so Play(0.5) steps 50 frames.
constexpr int64_t kFrame = 10000;

class SequenceTest : public test::EngineTest {
 protected:
  SequenceTest() { TweenSystem::Install(engine); }
  void Play(double seconds) { Run(seconds, kFrame); }
};

TEST_F(SequenceTest, CompletionFiresOnceAfterEveryPart) {
  Entity* e = engine.CreateEntity("Piece");
  int completes = 0;
  auto s = Sequence::Create();
  s->Append(tween::MoveX(e, 1, 1.f)->SetEase(Ease::Linear));
  s->Append(tween::MoveY(e, 2, 1.f)->SetEase(Ease::Linear));
  s->OnComplete([&] { ++completes; });
  // After 1.5 s the first part is finished and the second is half way: y = 2 * 0.5 = 1. The
  // sequence must not report completion when only one part has ended.
  Play(1.5);
  EXPECT_FLOAT_EQ(e->position().x, 1.f);
  EXPECT_FLOAT_EQ(e->position().y, 1.f);
  EXPECT_EQ(completes, 0);
  Play(3);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(e->position(), (Vec3{1, 2, 0}));
  EXPECT_FALSE(s->IsActive());
}

TEST_F(SequenceTest, JoinedPartsRunTogether) {
  Entity* e = engine.CreateEntity("Platform");
  float angle = 0;
  auto s = Sequence::Create();
  s->Join(tween::Move(e, {4, 0, 0}, 2.f)->SetEase(Ease::InOutQuad));
  s->Join(tween::To<float>([&] { return angle; }, [&](float a) { angle = a; }, 60.f, 2.f)->SetEase(Ease::InOutQuad));
  // InOutQuad passes through 0.5 at half time, so both joined parts sit at half their range: 4
  // becomes 2 and 60 becomes 30.
  Play(1);
  EXPECT_FLOAT_EQ(e->position().x, 2.f);
  EXPECT_FLOAT_EQ(angle, 30.f);
  Play(1);
  EXPECT_FLOAT_EQ(e->position().x, 4.f);
  EXPECT_FLOAT_EQ(angle, 60.f);
  EXPECT_FLOAT_EQ(s->Duration(), 2.f);
}

TEST_F(SequenceTest, IntervalsCallbacksAndInsertKeepTheirTimes) {
  std::vector<std::string> log;
  float v = 0;
  auto s = Sequence::Create();
  s->AppendCallback([&] { log.push_back("begin"); });
  s->AppendInterval(0.5f);
  s->AppendCallback([&] { log.push_back("half"); });
  // Insert takes an absolute time: the part runs from 1.0 to 1.5 s, leaving a gap after the
  // interval ends at 0.5 s. The duration is therefore 1.5 s, not 0.5 + 0.5.
  s->Insert(1.f, tween::Float(0, 1, 0.5f, [&](float x) { v = x; })->SetEase(Ease::Linear));
  s->OnComplete([&] { log.push_back("end"); });
  Play(0.01);
  EXPECT_EQ(log, (std::vector<std::string>{"begin"}));
  Play(0.49);
  EXPECT_EQ(log.size(), 2u);
  // Total time is now 1.25 s, which is 0.25 s into the inserted 0.5 s part, so v is 0.5.
  Play(0.75);
  EXPECT_FLOAT_EQ(v, 0.5f);
  Play(0.25);
  EXPECT_EQ(log, (std::vector<std::string>{"begin", "half", "end"}));
  EXPECT_FLOAT_EQ(s->Duration(), 1.5f);
}

TEST_F(SequenceTest, EmptySequenceCompletesOnItsFirstFrame) {
  int completes = 0;
  Sequence::Create()->OnComplete([&] { ++completes; });
  Play(0.01);
  EXPECT_EQ(completes, 1);
  Play(0.1);
  EXPECT_EQ(completes, 1);
}

TEST_F(SequenceTest, KilledSequenceNeverCompletesNorMovesItsParts) {
  Entity* e = engine.CreateEntity("Piece");
  bool completed = false, partCompleted = false;
  // The part has its own completion callback, to show that killing the sequence silences its parts
  // as well.
  auto part = tween::MoveX(e, 1, 1.f)->OnComplete([&] { partCompleted = true; });
  auto s = Sequence::Create()->Append(part);
  s->OnComplete([&] { completed = true; });
  Play(0.5);
  s->Kill();
  float x = e->position().x;
  Play(1);
  EXPECT_FALSE(completed);
  EXPECT_FALSE(partCompleted);
  EXPECT_FALSE(part->IsActive());
  EXPECT_FLOAT_EQ(e->position().x, x);
}

TEST_F(SequenceTest, PartsCannotBeControlledOneByOne) {
  Entity* e = engine.CreateEntity("Piece");
  auto part = tween::MoveX(e, 1, 1.f)->SetEase(Ease::Linear);
  auto s = Sequence::Create()->Append(part);
  part->Kill();  // ignored: the part belongs to the sequence
  Play(1);
  EXPECT_FLOAT_EQ(e->position().x, 1.f);
}

TEST_F(SequenceTest, DestroyedPartEntityEndsTheSequenceSilently) {
  Entity* e = engine.CreateEntity("Piece");
  int calls = 0;
  auto s = Sequence::Create()->Append(tween::MoveX(e, 1, 1.f));
  // Both callbacks raise one counter, so a final zero proves that neither completion nor kill was
  // reported.
  s->OnComplete([&] { ++calls; })->OnKill([&] { ++calls; });
  Play(0.2);
  engine.Destroy(e);
  Play(2);
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(s->IsActive());
}

TEST_F(SequenceTest, RestartLoopsReplayFromTheStart) {
  Entity* e = engine.CreateEntity("Piece");
  int callbacks = 0, completes = 0;
  auto s = Sequence::Create();
  s->Append(tween::MoveX(e, 1, 0.5f)->SetEase(Ease::Linear));
  s->Append(tween::MoveX(e, 3, 0.5f)->SetEase(Ease::Linear));
  s->AppendCallback([&] { ++callbacks; });
  s->SetLoops(2);
  s->OnComplete([&] { ++completes; });
  // One pass lasts 1 s, so this is 0.25 s into the second: the first part is half way from 0 to 1.
  // A value of 0.5 shows the replay begins at the original start, not at the 3 where the first
  // pass ended.
  Play(1.25);
  EXPECT_FLOAT_EQ(e->position().x, 0.5f);
  EXPECT_EQ(callbacks, 1);
  Play(0.75);
  EXPECT_FLOAT_EQ(e->position().x, 3.f);
  EXPECT_EQ(callbacks, 2);
  EXPECT_EQ(completes, 1);
}

// A routine that waits for a tween, the way a waypoint leg does.
class Leg : public Component {
 public:
  Sequence::Ptr sequence;
  int arrivals = 0;
  Routine Run() {
    // Resumes after a kill as well as after completion, so arrivals counts ended waits rather than
    // finished moves.
    co_await sequence->WaitForCompletion();
    ++arrivals;
  }
};

TEST_F(SequenceTest, RoutineWaitsForASequence) {
  Entity* e = engine.CreateEntity("Mover");
  auto* leg = e->AddComponent<Leg>();
  leg->sequence = Sequence::Create();
  leg->sequence->Join(tween::MoveX(e, 2, 2.f));
  leg->StartRoutine(leg->Run());
  Play(1.99);
  EXPECT_EQ(leg->arrivals, 0);
  Play(0.02);  // completes, and the routine sees it on the next frame
  EXPECT_EQ(leg->arrivals, 1);
  EXPECT_FLOAT_EQ(e->position().x, 2.f);
}

TEST_F(SequenceTest, RoutineWaitEndsWhenTheSequenceIsKilled) {
  Entity* e = engine.CreateEntity("Mover");
  auto* leg = e->AddComponent<Leg>();
  leg->sequence = Sequence::Create();
  leg->sequence->Join(tween::MoveX(e, 2, 2.f));
  leg->StartRoutine(leg->Run());
  Play(0.5);
  // Without a release on kill, the routine would stay suspended and arrivals would remain 0.
  leg->sequence->Kill();
  Play(0.02);
  EXPECT_EQ(leg->arrivals, 1);
}

TEST_F(SequenceTest, LaterPartStartsFromWhereTheEarlierEnded) {
  Entity* e = engine.CreateEntity("Piece");
  auto s = Sequence::Create();
  s->Append(tween::MoveX(e, 10, 0.1f));
  // The start value has to be read when this part begins. From 10, half of the way to 20 gives 15;
  // a start captured at creation, when x was 0, would give 10.
  s->Append(tween::MoveX(e, 20, 1.f)->SetEase(Ease::Linear));
  Play(0.6);  // one big step past the first part would still hand over its end value
  EXPECT_FLOAT_EQ(e->position().x, 15.f);
}

}  // namespace
}  // namespace bq
