// The game played without a mouse or a finger: by the keyboard alone, and by
// a game controller (SDL's virtual joystick, plugged in as the game runs).
// The player steers the focus ring (and the box highlight in a level)
// toward what they want, the way one looks at the screen and presses an
// arrow, and presses it.
#include <SDL.h>

#include "frontend/settings_panel.h"
#include "pieces/box_controller.h"
#include "play/box_highlight.h"
#include "platform/input/navigation.h"
#include "platform/ui/ui_focus.h"
#include "tests/playthrough/playthrough_fixture.h"

namespace bq::test {
namespace {

enum class Move { Up, Down, Left, Right, Press, Back, Pause };

class SteeringTest : public PlaythroughTest, public ::testing::WithParamInterface<bool> {
 protected:
  SteeringTest() {
    Preferences::SetInt("ShowFaceRoomAtLaunch", 1);
    if (!GetParam()) return;
    pad = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                    SDL_CONTROLLER_BUTTON_MAX, 0);
    stick = pad >= 0 ? SDL_JoystickOpen(pad) : nullptr;
  }
  ~SteeringTest() override {
    if (stick) SDL_JoystickClose(stick);
    if (pad >= 0) SDL_JoystickDetachVirtual(pad);
  }
  bool usesController() const { return GetParam(); }

  /// One press and release of the key or controller button for a move.
  void Push(Move m) {
    if (usesController()) {
      static constexpr SDL_GameControllerButton kButtons[] = {
          SDL_CONTROLLER_BUTTON_DPAD_UP, SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_CONTROLLER_BUTTON_DPAD_LEFT,
          SDL_CONTROLLER_BUTTON_DPAD_RIGHT, SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_B,
          SDL_CONTROLLER_BUTTON_START};
      SDL_GameControllerButton b = kButtons[static_cast<int>(m)];
      SDL_JoystickSetVirtualButton(stick, b, 1);
      Frame(kFrame);
      SDL_JoystickSetVirtualButton(stick, b, 0);
      Frame(kFrame);
    } else {
      static constexpr Key kKeys[] = {Key::Up, Key::Down, Key::Left, Key::Right, Key::Return, Key::Escape, Key::Escape};
      Input::InjectKeyPress(kKeys[static_cast<int>(m)]);
      Frame(kFrame);
    }
    Frame(kFrame);
  }
  /// The arrow toward `to` from `from` (screen pixels): along the longer way.
  static Move Toward(Vec2 from, Vec2 to) {
    Vec2 d = to - from;
    if (std::fabs(d.x) > std::fabs(d.y)) return d.x < 0 ? Move::Left : Move::Right;
    return d.y < 0 ? Move::Down : Move::Up;
  }
  /// Arrows until the focus ring is on `target`; whether it got there.
  bool SteerTo(const std::function<Entity*()>& find, const std::string& what) {
    UIFocus* focus = UIFocus::Get();
    for (int i = 0; i < 30; ++i) {
      Entity* target = find();
      if (!target || !UIFocus::Reachable(*target->GetComponent<UIButton>())) {
        Frame(kFrame);
        continue;
      }
      UIButton* on = focus->focused();
      if (on && &on->entity() == target && focus->ringShown()) return true;
      if (!on || !focus->ringShown()) {
        Push(Move::Down);  // the first press shows the ring
        continue;
      }
      Push(Toward(*ScreenOf(on->entity()), *ScreenOf(*target)));
    }
    ADD_FAILURE() << "the focus never reached " << what;
    return false;
  }
  bool SteerTo(const std::string& path) { return SteerTo([&] { return FindButton(path); }, path); }
  /// Steers to the button and presses it; whether the press clicked.
  bool Choose(const std::string& path) {
    if (!SteerTo(path)) return false;
    int clicks = UISystem::Get()->clickCount();
    Push(Move::Press);
    return UISystem::Get()->clickCount() > clicks;
  }
  BoxHighlight* Highlight() const { return engine.FindObjectOfType<BoxHighlight>(); }
  /// Arrows (the first press shows the highlight) until the box named `name` is highlighted.
  bool SteerToBox(const std::string& name) {
    for (int i = 0; i < 20; ++i) {
      BoxController* on = Highlight()->highlighted();
      if (on && on->entity().name == name && Highlight()->shown()) return true;
      Push(on ? Move::Right : Move::Down);
    }
    ADD_FAILURE() << "the highlight never reached " << name;
    return false;
  }

  int pad = -1;
  SDL_Joystick* stick = nullptr;
};

TEST_P(SteeringTest, TheMenuAndLevelOneWithoutAPointer) {
  if (usesController()) {
    ASSERT_NE(stick, nullptr) << SDL_GetError();
  }
  ASSERT_TRUE(engine.LoadSceneNow("Menu"));
  Seconds(2);  // the logo has grown and the buttons have risen
  ASSERT_TRUE(Tappable(FindButton("Main Buttons/Button Play")));
  Push(Move::Down);
  ASSERT_NE(UIFocus::Get()->focused(), nullptr);
  EXPECT_EQ(UIFocus::Get()->focused()->entity().name, "Button Play") << "the main choice takes the focus first";
  EXPECT_TRUE(UIFocus::Get()->ringShown());
  EXPECT_EQ(Input::lastDevice(), usesController() ? InputDevice::Gamepad : InputDevice::Keyboard);

  Push(Move::Press);
  ASSERT_TRUE(WaitFor([&] { return MenuController::com->currentLevelPage == 1; }, 2));
  auto level1 = [&]() -> Entity* { return Item(1) ? &Item(1)->entity() : nullptr; };
  ASSERT_TRUE(SteerTo(level1, "level 1"));
  Push(Move::Press);
  ASSERT_TRUE(WaitForLevel(1, nullptr));

  // In the level the arrows move the box highlight; the press taps the box.
  while (SinceLevelStart() < 1.3f) Frame(kFrame);
  ASSERT_TRUE(SteerToBox("Wood"));
  EXPECT_FALSE(UIFocus::Get()->ringShown()) << "the level has the moves";
  Push(Move::Press);
  ASSERT_TRUE(WaitFor([] { return !GameMaster::isGameStart; }, 30)) << "the tap did not win level 1";
  EXPECT_GE(Preferences::GetInt("starAtLevel_1"), 1);

  ASSERT_TRUE(WaitFor([&] {
    if (Tappable(FindButton("Ask Share Dialog/Ask Share Close Button"))) Push(Move::Back);
    return Tappable(FindButton("Level Complete Dialog/Next Button"));
  })) << "no level-complete dialog";
  Entity* before = GameMaster::Gameplay->levelPanel.get();
  ASSERT_TRUE(Choose("Level Complete Dialog/Next Button"));
  ASSERT_TRUE(WaitForLevel(2, before));

  // Pause (Esc or Start), then the pause panel's way to the menu.
  Seconds(1.2);
  Push(Move::Pause);
  ASSERT_TRUE(PauseController::com && PauseController::com->isPaused());
  ASSERT_TRUE(Choose("Pause/Pause Menu Button"));
  ASSERT_TRUE(WaitFor([&] { return InScene("Menu"); }, 5));
  EXPECT_EQ(engine.timeScale, 1.f);
}

TEST_P(SteeringTest, RetryAndResumeFromThePausePanel) {
  ASSERT_TRUE(engine.LoadSceneNow("Menu"));
  EnterLevelFromMenu(1);
  Seconds(1.2);
  Push(Move::Pause);
  ASSERT_TRUE(PauseController::com->isPaused());
  Push(Move::Back);  // back (Esc, B) resumes
  EXPECT_FALSE(PauseController::com->isPaused());
  Push(Move::Pause);
  Entity* before = GameMaster::Gameplay->levelPanel.get();
  ASSERT_TRUE(Choose("Pause/Pause Retry Button"));
  ASSERT_TRUE(WaitForLevel(1, before));
  EXPECT_FALSE(PauseController::com->isPaused());
}

INSTANTIATE_TEST_SUITE_P(ByKeyboardAndByController, SteeringTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& p) { return p.param ? "Controller" : "Keyboard"; });

}  // namespace
}  // namespace bq::test
