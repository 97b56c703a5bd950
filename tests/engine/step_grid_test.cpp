// The physics steps lie on a fixed grid of game time, and what the game does
// between two grid lines reaches the same step at any frame rate.
#include <cstdint>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/entity.h"
#include "platform/engine/routine.h"
#include "platform/engine/type_info.h"
#include "tests/support/engine_fixture.h"

namespace bq {
namespace {

// Records the game time of every step, and the step in which a flag set by
// a routine after `wait` seconds (and a further wait from there) is first seen.
class StepLog : public Component {
 public:
  static void Describe(TypeBuilder<StepLog>&) {}
  float wait = 0.25f;
  std::vector<int64_t> stepTimes;
  int flagStep = -1, chainStep = -1;
  bool flag = false, chain = false;

  void Start() override { StartRoutine(Waits()); }
  void FixedUpdate() override {
    stepTimes.push_back(Time::timeMicros());
    int index = static_cast<int>(stepTimes.size()) - 1;
    if (flag && flagStep < 0) flagStep = index;
    if (chain && chainStep < 0) chainStep = index;
  }
  Routine Waits() {
    co_await Seconds(wait);
    flag = true;
    co_await Seconds(0.07f);
    chain = true;
  }
};

class StepGrid : public test::EngineTest {};

TEST_F(StepGrid, StepsAndWhatTheySeeAreTheSameAtEveryFrameRate) {
  TypeRegistry::Get().Add<StepLog>("StepLog");
  struct Case {
    const char* name;
    std::vector<int64_t> frames;  // repeated
  } cases[] = {
      {"30 fps", {33333}}, {"60 fps", {16667}}, {"100 fps", {10000}}, {"144 fps", {6944}},
      {"uneven", {3000, 41000, 17000, 20000, 1}},
  };
  std::vector<int64_t> firstTimes;
  int firstFlag = -1, firstChain = -1;
  for (const Case& c : cases) {
    Engine e;
    e.RestartFixedSteps();
    StepLog* log = e.CreateEntity("log")->AddComponent<StepLog>();
    e.Tick(0);  // Start: the routine begins at time 0
    for (size_t i = 0; e.timeMicros() < 1000000; ++i) e.Tick(c.frames[i % c.frames.size()]);
    // Every step has run at its grid line, however the frames fell.
    std::vector<int64_t> times(log->stepTimes.begin(), log->stepTimes.begin() + 40);
    for (size_t i = 0; i < times.size(); ++i) EXPECT_EQ(times[i], static_cast<int64_t>(i) * 20000) << c.name;
    EXPECT_EQ(e.fixedStepIndex(), static_cast<int64_t>(log->stepTimes.size())) << c.name;
    if (firstFlag < 0) {
      firstTimes = times;
      firstFlag = log->flagStep;
      firstChain = log->chainStep;
      EXPECT_EQ(firstFlag, 13) << "0.25 s is seen by the step from the next line, 0.26 s";
      EXPECT_EQ(firstChain, 17) << "0.26 + 0.07 s is seen from 0.34 s";
    }
    EXPECT_EQ(log->flagStep, firstFlag) << c.name;
    EXPECT_EQ(log->chainStep, firstChain) << c.name;
  }
}

TEST_F(StepGrid, RestartPutsTheNextStepOnAFreshGrid) {
  TypeRegistry::Get().Add<StepLog>("StepLog");
  StepLog* log = engine.CreateEntity("log")->AddComponent<StepLog>();
  log->wait = 100;
  engine.RestartFixedSteps();
  Frame(0);
  Frame(16667);
  Frame(16667);  // 33.3 ms: steps from 0 and 20 ms have run
  ASSERT_EQ(log->stepTimes.size(), 2u);
  engine.RestartFixedSteps();
  EXPECT_EQ(engine.fixedStepIndex(), 0);
  EXPECT_EQ(engine.fixedOriginMicros(), engine.timeMicros());
  EXPECT_TRUE(engine.atStepBoundary());
  EXPECT_FLOAT_EQ(engine.fixedStepFraction(), 1.f);
  int64_t origin = engine.timeMicros();
  Run(0.1, 7000);
  ASSERT_GE(log->stepTimes.size(), 7u);
  for (size_t i = 2; i < 7; ++i) EXPECT_EQ(log->stepTimes[i] - origin, static_cast<int64_t>(i - 2) * 20000);
  // Drawing stands between the last two stepped poses.
  float f = engine.fixedStepFraction();
  EXPECT_GT(f, 0.f);
  EXPECT_LE(f, 1.f);
}

// A level starts its grid from a component's Start, in the middle of a
// frame: on an engine that had no grid yet, and on one whose grid was
// between two lines (that frame is cut at the old line, and Start runs in its
// first part). Either way the next step is step 0, at the end of the frame
// part Start ran in, and the steps go on every 20 ms from there.
class StartsGrid : public Component {
 public:
  static void Describe(TypeBuilder<StartsGrid>&) {}
  std::vector<int64_t> stepTimes;
  int64_t origin = -1;
  void Start() override {
    entity().engine().RestartFixedSteps();
    origin = Time::timeMicros();
  }
  void FixedUpdate() override { stepTimes.push_back(Time::timeMicros()); }
};

TEST_F(StepGrid, AGridStartedInAStartHookBeginsAtThatFrame) {
  TypeRegistry::Get().Add<StartsGrid>("StartsGrid");
  for (bool gridBefore : {false, true}) {
    Engine e;
    if (gridBefore) e.RestartFixedSteps();
    for (int i = 0; i < 5; ++i) e.Tick(7000);  // 35 ms: 5 ms past a line
    StartsGrid* s = e.CreateEntity("level")->AddComponent<StartsGrid>();
    e.Tick(7000);
    const int64_t origin = gridBefore ? 40000 : 42000;
    ASSERT_EQ(s->origin, origin) << gridBefore;
    EXPECT_EQ(e.fixedOriginMicros(), origin) << gridBefore;
    for (int i = 0; i < 10; ++i) e.Tick(7000);
    ASSERT_GE(s->stepTimes.size(), 3u) << gridBefore;
    for (size_t i = 0; i < s->stepTimes.size(); ++i)
      EXPECT_EQ(s->stepTimes[i], origin + static_cast<int64_t>(i) * 20000) << gridBefore << " step " << i;
    EXPECT_EQ(e.fixedStepIndex(), static_cast<int64_t>(s->stepTimes.size())) << gridBefore;
  }
}

}  // namespace
}  // namespace bq
