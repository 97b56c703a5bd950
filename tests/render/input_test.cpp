/*
 * Feeds touches, clicks, keys and window events in between frames and checks what the game can
 * read from Input once a frame has run. Events come either through the Inject calls or as SDL
 * events given to the window, and both wait until the next Frame() before they show. A probe
 * component samples Input during Update, and the tests also read Input directly after the frame,
 * when that frame's state still holds. The order of events and Frame() calls is therefore the
 * substance of each test: one more or one fewer frame changes the expected phase.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "tests/render/render_fixture.h"

namespace bq::test {
namespace {

// Reads the input during the frame hooks, as the game does.
struct InputProbe : Component {
  // Starts at -1 so that a probe whose Update never ran cannot pass for one that saw no touches.
  int touches = -1;
  // Starts with a phase that no test here expects.
  TouchPhase firstPhase = TouchPhase::Canceled;
  bool mouseDown = false;
  bool escape = false;
  void Update() override {
    touches = Input::touchCount();
    // Without a touch the phase keeps its last value, so it has meaning only while touches is
    // above zero.
    if (touches > 0) firstPhase = Input::GetTouch(0).phase;
    mouseDown = Input::GetMouseButtonDown(0);
    escape = Input::GetKeyDown(Key::Escape);
  }
};

TEST_F(RenderTest, InjectedTouchReachesTheNextFrame) {
  auto* probe = engine.CreateEntity("probe")->AddComponent<InputProbe>();
  Frame();
  Input::InjectTouchDown(3, {20, 30});
  EXPECT_EQ(Input::touchCount(), 0);  // not before the frame starts
  Frame();
  EXPECT_EQ(probe->touches, 1);
  EXPECT_EQ(probe->firstPhase, TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
  EXPECT_EQ(Input::GetTouch(0).position, Vec2(20, 30));
  // Nothing was injected since the last frame, so the touch that began there is now stationary.
  Frame();
  EXPECT_EQ(probe->firstPhase, TouchPhase::Stationary);
  Input::InjectTouchMove(3, {25, 30});
  Frame();
  EXPECT_EQ(probe->firstPhase, TouchPhase::Moved);
  // The finger went from x = 20 to x = 25, so the change is (5, 0).
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2(5, 0));
  // The lifted touch is still listed for one frame, as Ended, and leaves the list in the frame
  // after.
  Input::InjectTouchUp(3, {25, 30});
  Frame();
  EXPECT_EQ(probe->firstPhase, TouchPhase::Ended);
  Frame();
  EXPECT_EQ(probe->touches, 0);
}

// Down and up wait together before a single frame. The end is held over to the second frame, so a
// game that looks once a frame sees both phases.
TEST_F(RenderTest, QuickTapBetweenFramesStillBeginsThenEnds) {
  Input::InjectTouchDown(0, {5, 5});
  Input::InjectTouchUp(0, {5, 5});
  Frame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  Frame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  Frame();
  EXPECT_EQ(Input::touchCount(), 0);
}

// Events of different fingers are not spread over frames as one finger's down and up are.
TEST_F(RenderTest, TwoFingersDownInOneFrameAreTwoTouches) {
  Input::InjectTouchDown(0, {10, 10});
  Input::InjectTouchDown(1, {90, 90});
  Frame();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(1).position, Vec2(90, 90));
}

TEST_F(RenderTest, ClickShowsDownForOneFrameThenUp) {
  auto* probe = engine.CreateEntity("probe")->AddComponent<InputProbe>();
  Input::InjectClick({40, 60});
  Frame();
  EXPECT_TRUE(probe->mouseDown);
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::mousePosition(), Vec3(40, 60, 0));
  EXPECT_EQ(probe->touches, 0);  // a click is not a touch
  Frame();
  EXPECT_FALSE(probe->mouseDown);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  // In the frame of the release, Up is true and the held state is already false.
  EXPECT_FALSE(Input::GetMouseButton(0));
  Frame();
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
}

TEST_F(RenderTest, KeyPressShowsOnceAndBadButtonsAreIgnored) {
  auto* probe = engine.CreateEntity("probe")->AddComponent<InputProbe>();
  Input::InjectKeyPress(Key::Escape);
  Frame();
  EXPECT_TRUE(probe->escape);
  Frame();
  EXPECT_FALSE(probe->escape);
  // One injected press covers both halves: down in the first frame, up in the second.
  EXPECT_TRUE(Input::GetKeyUp(Key::Escape));
  // Buttons and touches outside the range give plain default answers, so callers need not check
  // the index first.
  EXPECT_FALSE(Input::GetMouseButtonDown(7));
  EXPECT_FALSE(Input::GetMouseButton(-1));
  EXPECT_EQ(Input::GetTouch(5).fingerId, 0);
}

// SDL measures from the top, the game from the bottom. The finger comes as fractions of the 200
// pixel window: 0.25 * 200 = 50 and (1 - 0.1) * 200 = 180. The mouse comes in pixels: 200 - 190 =
// 10.
TEST_F(RenderTest, SdlEventsBecomeScreenPositionsFromTheBottomLeft) {
  SDL_Event e{};
  e.type = SDL_FINGERDOWN;
  e.tfinger.touchId = 77;
  e.tfinger.fingerId = 123456789;
  e.tfinger.x = 0.25f;
  e.tfinger.y = 0.1f;  // near the top
  window->HandleEvent(e);
  // SDL_Event is a union, so the finger's bytes must be cleared or they would be read as fields of
  // the mouse event.
  e = {};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 10;
  e.button.y = 190;  // near the bottom
  window->HandleEvent(e);
  e = {};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_ESCAPE;
  window->HandleEvent(e);
  Frame();
  ASSERT_EQ(Input::touchCount(), 1);
  // SDL's large finger id is replaced by a small number, 0 for the first finger down.
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  EXPECT_EQ(Input::GetTouch(0).position, Vec2(50, 180));
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::mousePosition(), Vec3(10, 10, 0));
  EXPECT_TRUE(Input::GetKeyDown(Key::Escape));
}

TEST_F(RenderTest, ADroppedFileShowsForOneFrame) {
  SDL_Event e{};
  e.type = SDL_DROPFILE;
  e.drop.file = SDL_strdup("/home/player/Pictures/me.png");  // the window frees it, as SDL asks
  window->HandleEvent(e);
  EXPECT_TRUE(Input::droppedFiles().empty());  // shows with the next frame
  Frame();
  EXPECT_EQ(Input::droppedFiles(), std::vector<std::string>{"/home/player/Pictures/me.png"});
  Frame();
  EXPECT_TRUE(Input::droppedFiles().empty());
}

TEST_F(RenderTest, FocusLossTellsTheListeners) {
  std::vector<bool> seen;
  window->AddFocusListener([&](bool f) { seen.push_back(f); });
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  window->HandleEvent(e);
  EXPECT_FALSE(window->focused());
  window->HandleEvent(e);  // a repeat changes nothing
  e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
  window->HandleEvent(e);
  EXPECT_TRUE(window->focused());
  // Three events give two calls. The first call shows that the window counted as focused from the
  // start.
  EXPECT_EQ(seen, (std::vector<bool>{false, true}));
}

TEST_F(RenderTest, TouchInputReachesTheWorldThroughTheMainCamera) {
  // The point is 50 pixels right of and 50 below the centre (100, 100); at 100 pixels per unit
  // that is (0.5, -0.5).
  Input::InjectTouchDown(0, {150, 50});
  Frame();
  Vec2 p = Input::GetTouch(0).position;
  Vec3 w = Camera::main()->ScreenToWorldPoint({p.x, p.y, 0});
  EXPECT_NEAR(w.x, 0.5f, 1e-4f);
  EXPECT_NEAR(w.y, -0.5f, 1e-4f);
}

}  // namespace
}  // namespace bq::test
