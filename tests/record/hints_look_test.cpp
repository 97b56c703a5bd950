// Pictures of the hint ladder, a demonstration and the level page's record
// for a person to look at, drawn headless. Disabled in normal runs:
//   BRISQUEL_LOOK_DIR=docs/screenshots/hints test_record --gtest_also_run_disabled_tests --gtest_filter='*HintsLook*'
// writes the PNG files to $BRISQUEL_LOOK_DIR (default /tmp).
#include <cstdlib>

#include "play/solution_demo.h"
#include "tests/record/record_fixture.h"
#include "tests/support/look_window.h"

namespace bq::test {
namespace {

class HintsLookTest : public RecordTest {
 protected:
  /// Seconds on the level's own clock (its physics steps' grid).
  float LevelClock() const { return static_cast<float>((engine.timeMicros() - engine.fixedOriginMicros()) / 1e6); }
  LookWindow look;
};

TEST_F(HintsLookTest, DISABLED_HintsDemonstrationAndLevelPage) {
  const int level = 12;
  look.Open(engine, 1280, 720);
  Preferences::SetInt(std::string(RecordOfPlay::string_failsSinceWin) + std::to_string(level), 2);
  EnterLevel(level);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(WaitForTaps());
  Seconds(0.1);
  look.Shot("hint_button");
  ASSERT_TRUE(Tap("Header/Hint Button"));
  Seconds(0.1);
  look.Shot("hint_1_first_box");
  ASSERT_TRUE(Tap("Header/Hint Button"));
  Seconds(0.05);
  look.Shot("hint_2_timing");
  Seconds(0.8);
  look.Shot("hint_2_timing_nearly_now");
  Retry();
  ASSERT_TRUE(WaitForTaps());
  Seconds(0.15);
  look.Shot("hint_2_timing_later_attempt");
  ASSERT_TRUE(Tap("Header/Hint Button"));
  auto shipped = Solution::Load(Solution::FileFor(level));
  ASSERT_TRUE(shipped);
  // Just after the first shown tap lands, then the rescue.
  const float first = shipped->taps.front().time;
  ASSERT_TRUE(WaitFor([&] { return LevelClock() > first - 0.35f; }, 5));
  look.Shot("hint_3_demonstration_ring");
  ASSERT_TRUE(WaitFor([&] { return LevelClock() > first + 0.08f; }, 5));
  look.Shot("hint_3_demonstration_tap");
  ASSERT_TRUE(WaitFor([&] { return SolutionDemo::com->wonLast(); }, 30));
  look.Shot("hint_3_demonstration_won");
  ASSERT_TRUE(WaitForLevel(level, GameMaster::Gameplay->levelPanel.get()));
  PlaySolution(level);
  WaitForDialog();
  ASSERT_TRUE(Tap("Level Complete Dialog/Menu Button"));
  ASSERT_TRUE(WaitFor([&] { return InScene("Menu"); }));
  ASSERT_TRUE(Tap("Main Buttons/Button Play"));
  Seconds(1);
  look.Shot("level_page_record");
  Input::InjectMouseMove(*ScreenOf(Item(3)->entity()));
  Seconds(0.5);
  look.Shot("level_page_record_other_level");
  Input::InjectMouseMove(*ScreenOf(Item(level)->entity()));
  Seconds(0.3);
  ASSERT_TRUE(Tap("Level Record/Watch Best Button"));
  ASSERT_TRUE(WaitFor([&] { return InScene("Level") && SolutionDemo::com && SolutionDemo::com->playing(); }, 3));
  ASSERT_TRUE(WaitFor([&] { return LevelClock() > first + 0.08f; }, 5));
  look.Shot("watch_your_best");
}

// The header with the hint button and a timing cue on narrow and wide screens.
TEST_F(HintsLookTest, DISABLED_HintOnOtherScreens) {
  struct Shape {
    int w, h;
    const char* name;
  };
  const Shape shape = std::getenv("BRISQUEL_HINTS_WIDE") && *std::getenv("BRISQUEL_HINTS_WIDE") ? Shape{2560, 1080, "hint_2_timing_21x9"} : Shape{1024, 768, "hint_2_timing_4x3"};
  look.Open(engine, shape.w, shape.h);
  Preferences::SetInt(std::string(RecordOfPlay::string_failsSinceWin) + "12", 2);
  Preferences::SetInt(std::string(RecordOfPlay::string_hintsUsed) + "12", 2);
  EnterLevel(12);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(WaitForTaps());
  Seconds(0.5);
  look.Shot(shape.name);
}

}  // namespace
}  // namespace bq::test
