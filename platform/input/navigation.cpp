/*
 * Maps keys and mouse buttons that went down this frame to navigation actions and lets one caller
 * claim each. Pressed combines the raw input from AskedFor with a shared array of frame serials,
 * Use writes the current serial there, and Take does both. A claim lapses by itself once the
 * serial moves on, so nothing needs clearing between frames.
 */
#include "platform/input/navigation.h"

#include <array>


namespace bq {
namespace {

constexpr int kActions = static_cast<int>(NavAction::Count);

// The input frame in which each action was taken (0: never).
std::array<uint64_t, kActions>& TakenIn() {
  static std::array<uint64_t, kActions> frames{};
  return frames;
}

uint64_t FrameNow() { return Input::frameSerial(); }

bool AskedFor(NavAction a) {
  auto key = [](Key k) { return Input::GetKeyDown(k); };
  bool shift = Input::GetKey(Key::Shift);
  switch (a) {
    case NavAction::Up: return key(Key::Up) || key(Key::GamepadUp);
    case NavAction::Down: return key(Key::Down) || key(Key::GamepadDown);
    case NavAction::Left: return key(Key::Left) || key(Key::GamepadLeft);
    case NavAction::Right: return key(Key::Right) || key(Key::GamepadRight);
    // Shift decides between Next and Previous, so one Tab press never counts as both.
    case NavAction::Next: return key(Key::Tab) && !shift;
    case NavAction::Previous: return key(Key::Tab) && shift;
    case NavAction::Press: return key(Key::Return) || key(Key::Space) || key(Key::GamepadA);
    case NavAction::Back:
      return key(Key::Escape) || key(Key::Backspace) || key(Key::GamepadB) || Input::GetMouseButtonDown(1) ||
             Input::GetMouseButtonDown(kMouseBack);
    case NavAction::Pause: return key(Key::GamepadStart);
    case NavAction::PageNext: return key(Key::PageDown) || key(Key::GamepadRightShoulder);
    case NavAction::PagePrevious: return key(Key::PageUp) || key(Key::GamepadLeftShoulder);
    case NavAction::Retry: return key(Key::R);
    case NavAction::Count: break;
  }
  return false;
}

}  // namespace

bool Navigation::Pressed(NavAction a) {
  int i = static_cast<int>(a);
  // Keeps the array index in range; NavAction::Count itself is turned away too.
  if (i < 0 || i >= kActions) return false;
  // If Back was taken in frame 120, this is false for the rest of 120; in 121 a new key-down
  // counts again.
  return TakenIn()[i] != FrameNow() && AskedFor(a);
}

void Navigation::Use(NavAction a) {
  int i = static_cast<int>(a);
  if (i >= 0 && i < kActions) TakenIn()[i] = FrameNow();
}

bool Navigation::Take(NavAction a) {
  if (!Pressed(a)) return false;
  Use(a);
  return true;
}

bool Navigation::AnyMove() {
  // Back, Pause, the page turns and Retry do not count as moves.
  for (NavAction a : {NavAction::Up, NavAction::Down, NavAction::Left, NavAction::Right, NavAction::Next,
                      NavAction::Previous, NavAction::Press})
    if (AskedFor(a)) return true;
  return false;
}

void Navigation::Reset() { TakenIn().fill(0); }

}  // namespace bq
