#pragma once
// Touches, mouse and keys as the game reads them, one consistent picture per
// frame. Raw events (from SDL, or injected by tests and recorded solutions)
// queue up and take effect at the start of the next frame, when the input
// system calls BeginFrame().
//
// Positions are screen pixels with the origin at the lower-left corner and y
// growing upwards (the same space as Camera::ScreenToWorldPoint).
// Touches and the mouse are separate: a touch never moves the mouse and a
// click is never a touch, so a tap is seen once.
//
// Touch phases: a finger that went down shows Began for one frame, then
// Moved (when it moved that frame) or Stationary, and Ended (or Canceled)
// for one frame after it lifts. A finger that goes down and up between two
// frames still shows Began, then Ended on the following frame.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/math.h"

namespace bq {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vec2 position;
  Vec2 deltaPosition;
  TouchPhase phase = TouchPhase::Began;
};

enum class Key {
  None, Escape, Space, Return, Backspace, Tab, Left, Right, Up, Down,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Shift, PageUp, PageDown,
  // A game controller's buttons (any connected one), as platform/input feeds them.
  GamepadA, GamepadB, GamepadX, GamepadY, GamepadStart, GamepadBack,
  GamepadUp, GamepadDown, GamepadLeft, GamepadRight, GamepadLeftShoulder, GamepadRightShoulder,
  Count
};

/// What the player used last: prompts show its buttons.
enum class InputDevice { Pointer, Keyboard, Gamepad };

/// Mouse buttons beyond the first three: the side buttons (back and forward).
inline constexpr int kMouseBack = 3;
inline constexpr int kMouseForward = 4;

class Input {
 public:
  // Touches.
  static int touchCount();
  static Touch GetTouch(int index);
  static const std::vector<Touch>& touches();

  // Mouse (button 0 is the primary button, 1 the secondary, 2 the middle,
  // then the side buttons kMouseBack and kMouseForward).
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonUp(int button);
  static Vec3 mousePosition();

  // Keys ("back" on phones is Key::Escape).
  static bool GetKeyDown(Key key);
  static bool GetKey(Key key);
  static bool GetKeyUp(Key key);

  // Files dropped onto the window (their paths), for the one frame after the drop.
  static const std::vector<std::string>& droppedFiles();
  /// The device of the last press or pointer move (the pointer at start).
  static InputDevice lastDevice();

  // Raw events; they show on the next frame.
  static void InjectTouch(int fingerId, Vec2 position, TouchPhase phase);
  static void InjectTouchDown(int fingerId, Vec2 position) { InjectTouch(fingerId, position, TouchPhase::Began); }
  static void InjectTouchMove(int fingerId, Vec2 position) { InjectTouch(fingerId, position, TouchPhase::Moved); }
  static void InjectTouchUp(int fingerId, Vec2 position) { InjectTouch(fingerId, position, TouchPhase::Ended); }
  static void InjectMouseDown(Vec2 position, int button = 0);
  static void InjectMouseUp(Vec2 position, int button = 0);
  static void InjectMouseMove(Vec2 position);
  /// A press and release of button 0 at `position`: down on the next frame.
  static void InjectClick(Vec2 position);
  static void InjectKeyDown(Key key);
  static void InjectKeyUp(Key key);
  /// A press and release: GetKeyDown on the next frame.
  static void InjectKeyPress(Key key);
  static void InjectFileDrop(std::string path);

  /// Counts BeginFrame calls over the whole run (never reset): tells one
  /// frame's input from the next.
  static uint64_t frameSerial();

  /// Applies the queued events: called once per frame by the input system.
  static void BeginFrame();
  /// Forgets all state and queued events (tests, scene tools).
  static void Reset();
};

}  // namespace bq
