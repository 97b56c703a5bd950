/*
 * Polls SDL once a frame and turns the state of the open controllers into key-down and key-up
 * calls on Input. PreUpdate refreshes SDL, has Detect bring the pad list up to date, gathers
 * buttons and left sticks into one bit mask and compares it with the mask of the frame before.
 * Only differences are injected, so two pads holding the same button act as one key.
 */
#include "platform/input/gamepad.h"

#include <SDL.h>

#include <algorithm>
#include <memory>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/input/navigation.h"
#include "platform/render/input.h"

namespace bq {

// Defined here so that the header needs no SDL types. Copies share one controller handle and a Pad
// does not close it; Detect and the destructor do.
struct GamepadSystem::Pad {
  SDL_GameController* controller = nullptr;
  SDL_JoystickID id = -1;
  std::string name;
};

namespace {

constexpr Key kFirst = Key::GamepadA;
// The keys from GamepadA to GamepadRightShoulder are treated as one run of enum values with a mask
// bit each, so each key in kButtons must lie inside it and the run must fit in 32 bits.
constexpr int kPadKeys = static_cast<int>(Key::GamepadRightShoulder) - static_cast<int>(kFirst) + 1;
// The stick counts as a d-pad past half way and lets go below a third, so
// a resting stick never flickers.
constexpr int kStickOn = 16384, kStickOff = 10923;

uint32_t Bit(Key k) { return 1u << (static_cast<int>(k) - static_cast<int>(kFirst)); }

struct ButtonKey {
  SDL_GameControllerButton button;
  Key key;
};
constexpr ButtonKey kButtons[] = {
    {SDL_CONTROLLER_BUTTON_A, Key::GamepadA},
    {SDL_CONTROLLER_BUTTON_B, Key::GamepadB},
    {SDL_CONTROLLER_BUTTON_X, Key::GamepadX},
    {SDL_CONTROLLER_BUTTON_Y, Key::GamepadY},
    {SDL_CONTROLLER_BUTTON_START, Key::GamepadStart},
    {SDL_CONTROLLER_BUTTON_BACK, Key::GamepadBack},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, Key::GamepadUp},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, Key::GamepadDown},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, Key::GamepadLeft},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, Key::GamepadRight},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, Key::GamepadLeftShoulder},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, Key::GamepadRightShoulder},
};

// `sign` picks the half of the axis to test. With value -12000 and sign -1, v is 12000: enough to
// keep a held direction (over 10923), too little to start one (not over 16384).
bool StickPast(int value, bool wasOn, int sign) {
  int v = value * sign;
  return wasOn ? v > kStickOff : v > kStickOn;
}

}  // namespace

GamepadSystem& GamepadSystem::Install(Engine& engine) {
  if (auto* s = engine.GetSystem<GamepadSystem>()) return *s;
  return *engine.AddSystem(std::make_unique<GamepadSystem>());
}

GamepadSystem::GamepadSystem() {
  // The marks of taken actions are static and outlive an engine, so they are cleared for each new
  // system.
  Navigation::Reset();
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    Log::Warning(std::string("GAMEPAD: controllers are not available: ") + SDL_GetError());
    return;
  }
  started_ = true;
}

GamepadSystem::~GamepadSystem() {
  for (Pad& p : pads_) SDL_GameControllerClose(p.controller);
  pads_.clear();
  // SDL counts subsystem starts, so only a successful start may be paired with a quit.
  if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

int GamepadSystem::connectedCount() const { return static_cast<int>(pads_.size()); }

std::vector<std::string> GamepadSystem::ConnectedNames() const {
  std::vector<std::string> out;
  for (const Pad& p : pads_) out.push_back(p.name);
  return out;
}

void GamepadSystem::Detect() {
  // Gone ones first: their ids may be handed out again.
  std::erase_if(pads_, [](Pad& p) {
    if (SDL_GameControllerGetAttached(p.controller)) return false;
    Log::Info("GAMEPAD: disconnected " + p.name);
    SDL_GameControllerClose(p.controller);
    return true;
  });
  for (int i = 0, n = SDL_NumJoysticks(); i < n; ++i) {
    if (!SDL_IsGameController(i)) continue;
    // The device index i shifts as controllers come and go; the instance id stays the same while
    // one is connected, so the id tells whether it is already open.
    SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(i);
    if (std::any_of(pads_.begin(), pads_.end(), [id](const Pad& p) { return p.id == id; })) continue;
    SDL_GameController* c = SDL_GameControllerOpen(i);
    if (!c) {
      Log::Warning(std::string("GAMEPAD: cannot open a controller: ") + SDL_GetError());
      continue;
    }
    const char* name = SDL_GameControllerName(c);
    // SDL may give a null name, which a std::string cannot be built from.
    pads_.push_back({c, id, name ? name : "controller"});
    Log::Info("GAMEPAD: connected " + pads_.back().name);
  }
}

void GamepadSystem::PreUpdate() {
  if (!started_) return;
  SDL_GameControllerUpdate();  // also finds controllers plugged in or pulled out
  Detect();
  uint32_t now = 0;
  for (const Pad& p : pads_) {
    for (const ButtonKey& b : kButtons)
      if (SDL_GameControllerGetButton(p.controller, b.button)) now |= Bit(b.key);
    int x = SDL_GameControllerGetAxis(p.controller, SDL_CONTROLLER_AXIS_LEFTX);
    int y = SDL_GameControllerGetAxis(p.controller, SDL_CONTROLLER_AXIS_LEFTY);  // down is positive
    // held_ is the merged state of all pads, so a direction held by a d-pad button also puts the
    // stick on the lower threshold.
    if (StickPast(x, held_ & Bit(Key::GamepadLeft), -1)) now |= Bit(Key::GamepadLeft);
    if (StickPast(x, held_ & Bit(Key::GamepadRight), 1)) now |= Bit(Key::GamepadRight);
    if (StickPast(y, held_ & Bit(Key::GamepadUp), -1)) now |= Bit(Key::GamepadUp);
    if (StickPast(y, held_ & Bit(Key::GamepadDown), 1)) now |= Bit(Key::GamepadDown);
  }
  for (int i = 0; i < kPadKeys; ++i) {
    uint32_t bit = 1u << i;
    Key key = static_cast<Key>(static_cast<int>(kFirst) + i);
    if ((now & bit) && !(held_ & bit)) Input::InjectKeyDown(key);
    // A pad pulled out with a button down no longer adds its bit, so the key is released here
    // unless another pad holds it.
    if (!(now & bit) && (held_ & bit)) Input::InjectKeyUp(key);
  }
  held_ = now;
}

}  // namespace bq
