#pragma once
// The moves of a player who steers by keyboard or game controller, read from
// the frame's keys: arrows or the d-pad (or left stick) move, Tab and
// Shift+Tab step through, Enter, Space or A press, Esc, Backspace, B, the
// right mouse button or the mouse's back button go back, Start pauses, Page
// Up/Down or the shoulder buttons turn pages, R retries.
//
// Each action is seen by whoever takes it first in a frame: the interface's
// focus takes a press it acts on, so the level behind it never sees the
// same press (a resume that would also tap a box).
#include "platform/render/input.h"

namespace bq {

enum class NavAction { Up, Down, Left, Right, Next, Previous, Press, Back, Pause, PageNext, PagePrevious, Retry, Count };

class Navigation {
 public:
  /// Whether the action was asked for this frame and nobody has taken it yet.
  static bool Pressed(NavAction action);
  /// Marks the action as taken for the rest of the frame.
  static void Use(NavAction action);
  /// Pressed, then taken: whether the caller got it.
  static bool Take(NavAction action);
  /// Whether any direction, step or press was asked for this frame (taken or not).
  static bool AnyMove();
  /// Forgets what was taken (tests).
  static void Reset();
};

}  // namespace bq
