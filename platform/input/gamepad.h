#pragma once
// Game controllers through SDL's game controller API: every controller that
// SDL knows a mapping for (its built-in database, or SDL_GAMECONTROLLERCONFIG)
// is opened when it appears and closed when it goes, at any time. Each frame
// the buttons of all of them, and the left stick as a d-pad, become the
// Gamepad keys of Input, so game code reads a controller like a keyboard
// and never sees SDL.
//
// Install before the input system so a press shows in the frame it is read.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/system.h"

namespace bq {

class Engine;

class GamepadSystem : public System {
 public:
  /// Adds the system (once) and starts SDL's controller support; without it
  /// the game runs on without controllers (logged).
  static GamepadSystem& Install(Engine& engine);
  GamepadSystem();
  ~GamepadSystem() override;

  void PreUpdate() override;

  /// Names of the controllers open now.
  std::vector<std::string> ConnectedNames() const;
  int connectedCount() const;

 private:
  struct Pad;
  void Detect();
  bool started_ = false;
  std::vector<Pad> pads_;
  uint32_t held_ = 0;  // one bit per Gamepad key, as last fed to Input
};

}  // namespace bq
