// The moves a keyboard player makes, read from the frame's keys and mouse.
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/engine.h"
#include "platform/input/navigation.h"
#include "platform/render/input.h"
#include "platform/render/render_system.h"

namespace {

using bq::Key;
using bq::NavAction;

// Each test injects key, mouse or touch events, Frame() ticks the engine so that they take effect,
// and the test then reads the moves asked for or the last device. Input and Navigation are reached
// through static calls rather than through the engine, so the constructor resets both before it
// installs the input system on this test's own engine.
class NavigationTest : public ::testing::Test {
 protected:
  NavigationTest() {
    bq::Input::Reset();
    bq::Navigation::Reset();
    bq::InputSystem::Install(engine);
  }
  ~NavigationTest() override { bq::Input::Reset(); }
  void Frame() { engine.Tick(16667); }
  // Walks the enum from 0 up to Count, so moves come back in enum order and an expected list of
  // several would have to follow it. It reads with Pressed and not Take, which would use the moves
  // up.
  std::vector<NavAction> Asked() {
    std::vector<NavAction> out;
    for (int i = 0; i < static_cast<int>(NavAction::Count); ++i)
      if (bq::Navigation::Pressed(static_cast<NavAction>(i))) out.push_back(static_cast<NavAction>(i));
    return out;
  }
  bq::Engine engine;
};

TEST_F(NavigationTest, EachKeyAsksForItsMove) {
  struct Case {
    std::vector<Key> held;  // the last one is pressed
    std::vector<NavAction> asked;
  };
  const Case cases[] = {
      {{Key::Up}, {NavAction::Up}},
      {{Key::Right}, {NavAction::Right}},
      {{Key::Tab}, {NavAction::Next}},
      {{Key::Shift, Key::Tab}, {NavAction::Previous}},
      {{Key::Return}, {NavAction::Press}},
      {{Key::Space}, {NavAction::Press}},
      {{Key::Escape}, {NavAction::Back}},
      {{Key::Backspace}, {NavAction::Back}},
      {{Key::PageDown}, {NavAction::PageNext}},
      {{Key::PageUp}, {NavAction::PagePrevious}},
      {{Key::R}, {NavAction::Retry}},
      {{Key::A}, {}},
  };
  for (const Case& c : cases) {
    // Keys go down in list order within one frame: Shift is already held when Tab arrives, and the
    // pair must give Previous alone, without Next.
    for (Key k : c.held) bq::Input::InjectKeyDown(k);
    Frame();
    EXPECT_EQ(Asked(), c.asked) << static_cast<int>(c.held.back());
    // Releasing and ticking again leaves no key held for the next case, and shows that a release
    // asks for nothing.
    for (Key k : c.held) bq::Input::InjectKeyUp(k);
    Frame();
    EXPECT_TRUE(Asked().empty());
  }
}

TEST_F(NavigationTest, TheRightAndTheBackMouseButtonsGoBack) {
  for (int button : {1, bq::kMouseBack}) {
    bq::Input::InjectMouseDown({10, 10}, button);
    Frame();
    EXPECT_EQ(Asked(), std::vector<NavAction>{NavAction::Back}) << button;
    EXPECT_EQ(bq::Input::lastDevice(), bq::InputDevice::Pointer);
    bq::Input::InjectMouseUp({10, 10}, button);
    Frame();
  }
}

TEST_F(NavigationTest, ATakenMoveIsGoneForTheRestOfTheFrameOnly) {
  bq::Input::InjectKeyDown(Key::Return);
  Frame();
  EXPECT_TRUE(bq::Navigation::Take(NavAction::Press));
  EXPECT_FALSE(bq::Navigation::Pressed(NavAction::Press)) << "the level behind must not see it";
  EXPECT_FALSE(bq::Navigation::Take(NavAction::Press));
  // Release and new press are injected together, and the press is checked only after two ticks, so
  // it must show in the second frame.
  bq::Input::InjectKeyUp(Key::Return);
  bq::Input::InjectKeyDown(Key::Return);
  Frame();
  Frame();
  EXPECT_TRUE(bq::Navigation::Pressed(NavAction::Press)) << "a new press is seen again";
}

TEST_F(NavigationTest, TheLastDeviceFollowsThePlayer) {
  EXPECT_EQ(bq::Input::lastDevice(), bq::InputDevice::Pointer);
  bq::Input::InjectKeyPress(Key::Down);
  Frame();
  EXPECT_EQ(bq::Input::lastDevice(), bq::InputDevice::Keyboard);
  bq::Input::InjectMouseMove({0, 0});  // where the mouse already is: no move
  Frame();
  EXPECT_EQ(bq::Input::lastDevice(), bq::InputDevice::Keyboard);
  bq::Input::InjectKeyPress(Key::GamepadA);
  Frame();
  EXPECT_EQ(bq::Input::lastDevice(), bq::InputDevice::Gamepad);
  bq::Input::InjectMouseMove({40, 30});
  Frame();
  EXPECT_EQ(bq::Input::lastDevice(), bq::InputDevice::Pointer);
  // Both events land in one frame, so only their order of injection decides the device.
  bq::Input::InjectTouchDown(0, {5, 5});
  bq::Input::InjectKeyPress(Key::Tab);
  Frame();
  EXPECT_EQ(bq::Input::lastDevice(), bq::InputDevice::Keyboard) << "the later event wins";
}

}  // namespace
