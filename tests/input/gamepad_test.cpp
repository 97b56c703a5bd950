// A game controller as SDL's virtual joystick: plugged in, pressed, tilted
// and pulled out while the game runs, read as Input's Gamepad keys.
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/input/gamepad.h"
#include "platform/input/navigation.h"
#include "platform/render/input.h"
#include "platform/render/render_system.h"

namespace {

// Joins a virtual SDL joystick to an engine with gamepad and input handling. An index of -1 and a
// null stick mean that nothing is plugged in, and the destructor relies on this to clean up only
// what is still there.
class GamepadTest : public ::testing::Test {
 protected:
  GamepadTest() {
    // Input is static and outlives a test, so it is reset here and again in the destructor to keep
    // held keys from reaching the next test.
    bq::Input::Reset();
    pads = &bq::GamepadSystem::Install(engine);  // before the input system, as the game does
    bq::InputSystem::Install(engine);
  }
  ~GamepadTest() override {
    if (index >= 0) SDL_JoystickDetachVirtual(index);
    if (stick) SDL_JoystickClose(stick);
    bq::Input::Reset();
  }
  /// Plugs in a controller with the standard layout.
  void PlugIn() {
    index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                      SDL_CONTROLLER_BUTTON_MAX, 0);
    // A failed ASSERT leaves only this helper, not the test that called it. It also requires the
    // function to return void.
    ASSERT_GE(index, 0) << SDL_GetError();
    // SDL sets virtual buttons and axes through an open joystick handle, so Hold and Tilt need
    // this call first.
    stick = SDL_JoystickOpen(index);
    ASSERT_NE(stick, nullptr) << SDL_GetError();
  }
  void Hold(SDL_GameControllerButton b, bool down) { SDL_JoystickSetVirtualButton(stick, b, down ? 1 : 0); }
  void Tilt(SDL_GameControllerAxis a, int value) { SDL_JoystickSetVirtualAxis(stick, a, static_cast<Sint16>(value)); }
  void Frame() { engine.Tick(16667); }

  bq::Engine engine;
  bq::GamepadSystem* pads = nullptr;
  SDL_Joystick* stick = nullptr;
  int index = -1;
};

TEST_F(GamepadTest, APluggedInControllerIsFoundAndItsButtonsBecomeKeys) {
  // A frame without a controller comes first, so the count of 1 below must come from plugging in.
  Frame();
  EXPECT_EQ(pads->connectedCount(), 0);
  PlugIn();
  Frame();
  ASSERT_EQ(pads->connectedCount(), 1);
  struct Case {
    SDL_GameControllerButton button;
    bq::Key key;
    bq::NavAction action;
  };
  const Case cases[] = {
      {SDL_CONTROLLER_BUTTON_A, bq::Key::GamepadA, bq::NavAction::Press},
      {SDL_CONTROLLER_BUTTON_B, bq::Key::GamepadB, bq::NavAction::Back},
      {SDL_CONTROLLER_BUTTON_START, bq::Key::GamepadStart, bq::NavAction::Pause},
      {SDL_CONTROLLER_BUTTON_DPAD_UP, bq::Key::GamepadUp, bq::NavAction::Up},
      {SDL_CONTROLLER_BUTTON_DPAD_LEFT, bq::Key::GamepadLeft, bq::NavAction::Left},
      {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, bq::Key::GamepadRightShoulder, bq::NavAction::PageNext},
  };
  // Each round lets go of its button before the next, so a key seen going down belongs to the
  // current case.
  for (const Case& c : cases) {
    Hold(c.button, true);
    // Exactly one frame runs before the check, because GetKeyDown holds only for the frame in
    // which the key goes down. GetKey stays true while the button is held.
    Frame();
    EXPECT_TRUE(bq::Input::GetKeyDown(c.key)) << static_cast<int>(c.key);
    EXPECT_TRUE(bq::Navigation::Pressed(c.action)) << static_cast<int>(c.key);
    EXPECT_EQ(bq::Input::lastDevice(), bq::InputDevice::Gamepad);
    Frame();
    EXPECT_FALSE(bq::Input::GetKeyDown(c.key)) << "a held button presses once";
    EXPECT_TRUE(bq::Input::GetKey(c.key));
    Hold(c.button, false);
    Frame();
    EXPECT_TRUE(bq::Input::GetKeyUp(c.key));
  }
}

TEST_F(GamepadTest, TheLeftStickIsADpadThatDoesNotFlickerNearItsThreshold) {
  PlugIn();
  Frame();
  struct Step {
    int x;
    bool held;
  };
  // Past half way it presses; it lets go only below a third.
  const Step steps[] = {{12000, false}, {17000, true}, {12000, true}, {9000, false}, {-20000, false}};
  // The steps depend on their order, as the stick keeps its state between them. The axis reaches
  // 32767, so half is about 16384 and a third about 10922. The value 12000 lies between: it does
  // not press from rest, but it keeps a press begun at 17000. 9000 then lets go.
  for (const Step& s : steps) {
    Tilt(SDL_CONTROLLER_AXIS_LEFTX, s.x);
    Frame();
    EXPECT_EQ(bq::Input::GetKey(bq::Key::GamepadRight), s.held) << s.x;
  }
  // The last step left the stick at -20000, past half way on the other side, so left is held now.
  EXPECT_TRUE(bq::Input::GetKey(bq::Key::GamepadLeft));
  Tilt(SDL_CONTROLLER_AXIS_LEFTY, 30000);  // down is positive on the stick
  Frame();
  EXPECT_TRUE(bq::Input::GetKeyDown(bq::Key::GamepadDown));
}

TEST_F(GamepadTest, PullingTheControllerOutLetsGoOfItsButtons) {
  PlugIn();
  Frame();
  // The button is never let go, so only the loss of the controller can clear the key.
  Hold(SDL_CONTROLLER_BUTTON_A, true);
  Frame();
  ASSERT_TRUE(bq::Input::GetKey(bq::Key::GamepadA));
  SDL_JoystickClose(stick);
  stick = nullptr;
  ASSERT_EQ(SDL_JoystickDetachVirtual(index), 0);
  // The test has closed and detached the controller itself, so both fields go back to their empty
  // values. Otherwise the destructor would do it a second time.
  index = -1;
  Frame();
  Frame();
  EXPECT_EQ(pads->connectedCount(), 0);
  EXPECT_FALSE(bq::Input::GetKey(bq::Key::GamepadA));
  // This fills index and stick again, so the destructor removes the second controller.
  PlugIn();  // and again: hot-plugging works any number of times
  Frame();
  EXPECT_EQ(pads->connectedCount(), 1);
}

}  // namespace
