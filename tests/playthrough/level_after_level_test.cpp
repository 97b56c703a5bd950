#include "tests/playthrough/playthrough_fixture.h"

namespace bq::test {
namespace {

// Level 15 reached through level 14's Next button plays as level 15 started
// from the menu. The level is created inside a frame cut at a grid line of the
// steps before it; its own grid must still begin where a frame ends, or the
// old grid's phase shifts every later frame against its steps (at 30 frames a
// second a tap at 3.0 s then won 2 stars one way and 3 the other).
TEST_F(PlaythroughTest, ALevelAfterTheLevelBeforeItPlaysAsOneStartedFromTheMenu) {
  frameMicros = 33333;
  StoreProgress(std::vector<int>(14, 3));
  ASSERT_TRUE(LaunchAtMenu());
  Solution taps = *Solution::Load(Solution::FileFor(15));
  for (float t : {2.55f, 3.f}) {
    SCOPED_TRACE("tap at " + std::to_string(t));
    taps.taps[0].time = t;
    EnterLevelFromMenu(15);
    if (HasFatalFailure()) return;
    EXPECT_EQ(MicrosSinceLevelStart() % frameMicros, 0) << "the level's steps begin inside a frame";
    PlayTaps(taps);
    const int fresh = GameMaster::Gameplay->star;
    WaitForDialog();
    ASSERT_TRUE(Tap("Level Complete Dialog/Menu Button"));
    ASSERT_TRUE(WaitFor([&] { return InScene("Menu"); }));

    EnterLevelFromMenu(14);
    if (HasFatalFailure()) return;
    PlaySolution(14);
    WaitForDialog();
    ASSERT_TRUE(Tap("Level Complete Dialog/Next Button"));
    ASSERT_TRUE(WaitForLevel(15));
    EXPECT_EQ(MicrosSinceLevelStart() % frameMicros, 0) << "the level's steps begin inside a frame";
    PlayTaps(taps);
    EXPECT_EQ(GameMaster::Gameplay->star, fresh);
    EXPECT_EQ(fresh, 3);
    WaitForDialog();
    ASSERT_TRUE(Tap("Level Complete Dialog/Menu Button"));
    ASSERT_TRUE(WaitFor([&] { return InScene("Menu"); }));
  }
}

}  // namespace
}  // namespace bq::test
