// Pictures of the focus ring, the box highlight, the pause panel and the
// settings for a person to look at, drawn headless. Disabled in normal runs:
//   test_playthrough --gtest_also_run_disabled_tests --gtest_filter='*SteeringLook*'
// writes the PNG files to $BRISQUEL_LOOK_DIR (default /tmp).
#include "frontend/settings_panel.h"
#include "tests/playthrough/playthrough_fixture.h"
#include "tests/support/look_window.h"

namespace bq::test {
namespace {

class SteeringLookTest : public PlaythroughTest {
 protected:
  void Key(bq::Key k) {
    Input::InjectKeyPress(k);
    Frame(kFrame);
    Frame(kFrame);
  }
  LookWindow look;
};

TEST_F(SteeringLookTest, DISABLED_FocusPauseAndSettings) {
  look.Open(engine, 1280, 720);
  Preferences::SetInt("ShowFaceRoomAtLaunch", 1);
  StoreProgress({3, 2, 1});
  ASSERT_TRUE(engine.LoadSceneNow("Menu"));
  Seconds(2.5);
  Key(Key::Down);
  Seconds(0.3);
  look.Shot("focus_menu");
  Key(Key::Return);
  Seconds(1);
  Key(Key::Up);
  Seconds(0.3);
  look.Shot("focus_level_page");
  Key(Key::Escape);
  Seconds(1);
  ASSERT_TRUE(Tap("Main Menu/Button Settings"));
  Key(Key::Down);
  Seconds(0.5);
  look.Shot("settings_menu_keyboard");
  Key(Key::GamepadDown);
  Seconds(0.3);
  look.Shot("settings_menu_controller");
  Key(Key::Escape);
  Seconds(0.5);

  EnterLevelFromMenu(4);
  Seconds(1.2);
  Key(Key::Tab);
  Seconds(0.3);
  look.Shot("level_box_highlight");
  Key(Key::Escape);
  Seconds(0.5);
  look.Shot("pause_panel");
  Key(Key::Right);
  Key(Key::Right);
  Key(Key::Return);
  Seconds(0.5);
  look.Shot("settings_over_pause");
}

}  // namespace
}  // namespace bq::test
