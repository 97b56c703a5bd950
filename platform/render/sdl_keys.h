/*
 * Turns an SDL key code into the game's Key, by offset for the letter, digit and function-key runs
 * and by a switch for the rest.
 */
#pragma once
// SDL key codes to the game's keys. Internal to the drawing module.
#include <SDL.h>

#include "platform/render/input.h"

namespace bq {

inline Key KeyFromSdl(SDL_Keycode k) {
  // Adds the distance from the first code of the run, so SDLK_c gives Key::A + 2. Key must keep
  // each of these runs consecutive and in SDL's order.
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Num0) + (k - SDLK_0));
  if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (k - SDLK_F1));
  switch (k) {
    case SDLK_ESCAPE: case SDLK_AC_BACK: return Key::Escape;
    case SDLK_SPACE: return Key::Space;
    case SDLK_RETURN: case SDLK_KP_ENTER: return Key::Return;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_TAB: return Key::Tab;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_LSHIFT: case SDLK_RSHIFT: return Key::Shift;
    case SDLK_PAGEUP: return Key::PageUp;
    case SDLK_PAGEDOWN: return Key::PageDown;
    default: return Key::None;
  }
}

}  // namespace bq
