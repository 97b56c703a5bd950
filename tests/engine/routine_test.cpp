/*
 * Runs coroutines on a component through the engine's frame loop and checks when they resume and
 * what ends them. The routines leave their progress in plain fields of the component: a time,
 * counters and flags. Each test starts a routine through StartRoutine, runs frames for a chosen
 * stretch of time and then reads those fields or asks the engine whether the handle is still
 * running.
 */
#include <functional>
#include <stdexcept>

#include "platform/engine/type_info.h"
#include "tests/support/engine_fixture.h"

namespace bq {
namespace {

class Waiter : public Component {
 public:
  static void Describe(TypeBuilder<Waiter>&) {}
  // Ends one frame after doneAt is written, because of the second wait, so a routine that awaits
  // this one is held for that extra frame too.
  Routine WaitThenMark(float seconds) {
    co_await Seconds(seconds);
    doneAt = Time::time();
    co_await NextFrame();
    steps++;
  }
  Routine Forever() {
    for (;;) {
      co_await NextFrame();
      ticks++;
    }
  }
  Routine Parent(Routine child) {
    co_await StartRoutine(std::move(child));
    parentDone = true;
  }
  // Waits on `condition`, counting the frames it was asked; `after` tells
  // whether the routine went on past the wait.
  Routine WaitOn(std::function<bool()> condition) {
    co_await Until(std::move(condition));
    after = true;
  }
  Routine Throw(const char* what) {
    co_await NextFrame();
    throw std::runtime_error(what);
  }
  bool after = false;
  // Game time is not negative, so -1 means the wait has not ended yet.
  float doneAt = -1;
  int steps = 0, ticks = 0;
  bool parentDone = false;
};

class RoutineTest : public test::EngineTest {
 protected:
  RoutineTest() { TypeRegistry::Get().Add<Waiter>("Waiter"); }
};

TEST_F(RoutineTest, WaitsSecondsOfScaledGameTime) {
  for (float scale : {1.0f, 0.5f}) {
    Engine local;
    local.timeScale = scale;
    Waiter* w = local.CreateEntity("w")->AddComponent<Waiter>();
    w->StartRoutine(w->WaitThenMark(2.5f));
    // RunFor counts unscaled time while the routine waits in scaled time. At scale 0.5 this runs
    // 4.95 s, which is 2.475 s of game time and just short of 2.5; the next 0.1 s brings it to
    // 2.525.
    local.RunFor(2.5 / scale - 0.05, 10000);
    EXPECT_LT(w->doneAt, 0) << "scale " << scale;
    local.RunFor(0.1, 10000);
    // A wait can end up to one 10 ms frame late, which the tolerance of 0.011 covers.
    EXPECT_NEAR(w->doneAt, 2.5, 0.011) << "scale " << scale;
  }
}

TEST_F(RoutineTest, StopsOnDeactivationAndNeverResumes) {
  Entity* e = engine.CreateEntity("w");
  Waiter* w = e->AddComponent<Waiter>();
  w->StartRoutine(w->Forever());
  Run(0.1, 10000);
  int before = w->ticks;
  EXPECT_GT(before, 5);
  e->SetActive(false);
  Run(0.1, 10000);
  e->SetActive(true);
  Run(0.1, 10000);
  EXPECT_EQ(w->ticks, before);
}

TEST_F(RoutineTest, StopsWithItsOwnerAndCanBeStoppedByHandle) {
  Entity* e = engine.CreateEntity("w");
  Waiter* w = e->AddComponent<Waiter>();
  RoutineHandle h = w->StartRoutine(w->Forever());
  Run(0.05, 10000);
  EXPECT_TRUE(engine.IsRunning(h));
  w->StopRoutine(h);
  EXPECT_FALSE(engine.IsRunning(h));
  Waiter* w2 = engine.CreateEntity("w2")->AddComponent<Waiter>();
  RoutineHandle h2 = w2->StartRoutine(w2->Forever());
  engine.Destroy(w2->entityPtr());
  EXPECT_FALSE(engine.IsRunning(h2));
  Run(0.05, 10000);
}

TEST_F(RoutineTest, AwaitsAnotherRoutine) {
  Waiter* w = engine.CreateEntity("w")->AddComponent<Waiter>();
  w->StartRoutine(w->Parent(w->WaitThenMark(1.0f)));
  Run(0.9, 10000);
  EXPECT_FALSE(w->parentDone);
  Run(0.2, 10000);
  EXPECT_TRUE(w->parentDone);
}

TEST_F(RoutineTest, AnExceptionStopsOnlyItsRoutineWhetherThrownInTheBodyOrTheWaitCondition) {
  struct Case {
    const char* where;
    bool inCondition;
  };
  for (const Case& c : {Case{"body", false}, Case{"wait condition", true}}) {
    LogCapture log;
    Waiter* w = engine.CreateEntity("w")->AddComponent<Waiter>();
    Waiter* other = engine.CreateEntity("other")->AddComponent<Waiter>();
    int asked = 0;
    // The lambda spells out its bool result because a body that only throws would be deduced as
    // void, which std::function<bool()> does not accept.
    RoutineHandle h = c.inCondition ? w->StartRoutine(w->WaitOn([&asked]() -> bool {
      ++asked;
      throw std::length_error("out of room");
    }))
                                    : w->StartRoutine(w->Throw("out of room"));
    other->StartRoutine(other->Forever());
    Run(0.1, 10000);
    EXPECT_FALSE(engine.IsRunning(h)) << c.where;
    EXPECT_FALSE(w->after) << c.where;
    EXPECT_EQ(log.Count("ROUTINE: stopped by an exception: out of room"), 1) << c.where;
    if (c.inCondition) {
      EXPECT_EQ(asked, 1);  // never asked again once it threw
    }
    EXPECT_GT(other->ticks, 3) << c.where;   // the frame loop and other routines go on
    engine.Destroy(w->entityPtr());
    engine.Destroy(other->entityPtr());
    Run(0.02, 10000);
  }
}

}  // namespace
}  // namespace bq
