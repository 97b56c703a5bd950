/*
 * Turns a queue of raw events into a per-frame snapshot of touches, mouse, keys and dropped files.
 * The Inject functions only append to queues in one process-wide state, and the getters read only
 * the snapshot. BeginFrame() connects the two: it clears the last frame's edges, replays the queue
 * in order, and puts back events that would hide an earlier one in the same frame. A burst of
 * input is thus spread over several frames.
 */
#include "platform/render/input.h"

#include <algorithm>
#include <array>

namespace bq {
namespace {

enum class EventKind { TouchDown, TouchMove, TouchUp, TouchCancel, MouseDown, MouseUp, MouseMove, KeyDown, KeyUp };

struct Event {
  EventKind kind;
  int id = 0;  // finger id, mouse button or key
  Vec2 position;
};

constexpr int kButtons = 5;
constexpr int kKeys = static_cast<int>(Key::Count);

// The held arrays last from press to release, while the down and up arrays are edges that live for
// one frame.
struct InputState {
  std::vector<Event> queue;
  std::vector<Touch> touches;
  std::vector<bool> moved;  // per touch, this frame
  Vec2 mouse;
  std::array<bool, kButtons> held{}, down{}, up{};
  std::array<bool, kKeys> keyHeld{}, keyDown{}, keyUp{};
  std::vector<std::string> dropQueue, dropped;
  InputDevice device = InputDevice::Pointer;
};

// Relies on the gamepad keys being contiguous in Key, from GamepadA to GamepadRightShoulder; a new
// one has to go between them.
bool IsGamepadKey(int k) {
  return k >= static_cast<int>(Key::GamepadA) && k <= static_cast<int>(Key::GamepadRightShoulder);
}

// Built on first use, so it is ready even for calls made during static initialization.
InputState& S() {
  static InputState s;
  return s;
}

void Queue(EventKind kind, int id, Vec2 position = {}) { S().queue.push_back({kind, id, position}); }

// Lifted fingers are skipped, so an id that comes down again in the frame it ended gets a new
// entry beside the old one. The pointer is valid only until the touch list changes.
Touch* FindTouch(int fingerId) {
  for (Touch& t : S().touches)
    if (t.fingerId == fingerId && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) return &t;
  return nullptr;
}

bool ValidButton(int b) { return b >= 0 && b < kButtons; }
// Zero is Key::None, which is never reported as pressed.
bool ValidKey(int k) { return k > 0 && k < kKeys; }

}  // namespace

int Input::touchCount() { return static_cast<int>(S().touches.size()); }
Touch Input::GetTouch(int index) {
  auto& t = S().touches;
  // A bad index yields a default Touch, whose phase reads Began, so check touchCount() first.
  return index >= 0 && index < static_cast<int>(t.size()) ? t[index] : Touch{};
}
const std::vector<Touch>& Input::touches() { return S().touches; }

bool Input::GetMouseButtonDown(int b) { return ValidButton(b) && S().down[b]; }
bool Input::GetMouseButton(int b) { return ValidButton(b) && S().held[b]; }
bool Input::GetMouseButtonUp(int b) { return ValidButton(b) && S().up[b]; }
Vec3 Input::mousePosition() { return {S().mouse.x, S().mouse.y, 0}; }
InputDevice Input::lastDevice() { return S().device; }

namespace {
// Kept outside InputState so that Reset() does not rewind it.
uint64_t serial = 0;
}
uint64_t Input::frameSerial() { return serial; }

bool Input::GetKeyDown(Key k) { return ValidKey(static_cast<int>(k)) && S().keyDown[static_cast<int>(k)]; }
bool Input::GetKey(Key k) { return ValidKey(static_cast<int>(k)) && S().keyHeld[static_cast<int>(k)]; }
bool Input::GetKeyUp(Key k) { return ValidKey(static_cast<int>(k)) && S().keyUp[static_cast<int>(k)]; }

void Input::InjectTouch(int fingerId, Vec2 position, TouchPhase phase) {
  switch (phase) {
    case TouchPhase::Began: return Queue(EventKind::TouchDown, fingerId, position);
    case TouchPhase::Moved: return Queue(EventKind::TouchMove, fingerId, position);
    // Nothing to queue: BeginFrame() makes every finger that did not move Stationary by itself.
    case TouchPhase::Stationary: return;
    case TouchPhase::Ended: return Queue(EventKind::TouchUp, fingerId, position);
    case TouchPhase::Canceled: return Queue(EventKind::TouchCancel, fingerId, position);
  }
}
void Input::InjectMouseDown(Vec2 p, int button) { Queue(EventKind::MouseDown, button, p); }
void Input::InjectMouseUp(Vec2 p, int button) { Queue(EventKind::MouseUp, button, p); }
void Input::InjectMouseMove(Vec2 p) { Queue(EventKind::MouseMove, 0, p); }
void Input::InjectClick(Vec2 p) {
  InjectMouseDown(p, 0);
  InjectMouseUp(p, 0);
}
const std::vector<std::string>& Input::droppedFiles() { return S().dropped; }
void Input::InjectFileDrop(std::string path) { S().dropQueue.push_back(std::move(path)); }

void Input::InjectKeyDown(Key k) { Queue(EventKind::KeyDown, static_cast<int>(k)); }
void Input::InjectKeyUp(Key k) { Queue(EventKind::KeyUp, static_cast<int>(k)); }
void Input::InjectKeyPress(Key k) {
  InjectKeyDown(k);
  InjectKeyUp(k);
}

void Input::BeginFrame() {
  ++serial;
  InputState& s = S();
  // Fingers that ended last frame are gone; the rest rest unless they move.
  std::erase_if(s.touches, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
  // Has to follow the erase: resetting phases first would turn Ended fingers into Stationary ones
  // that never leave the list.
  for (Touch& t : s.touches) t.phase = TouchPhase::Stationary, t.deltaPosition = {};
  s.down.fill(false);
  s.up.fill(false);
  s.keyDown.fill(false);
  s.keyUp.fill(false);
  s.dropped.clear();
  s.dropped.swap(s.dropQueue);

  // A press and release between two frames shows the press now and keeps the
  // release for the next frame, so nothing is missed.
  std::vector<Event> later;
  std::array<bool, kButtons> releasedThisFrame{};
  std::array<bool, kKeys> keyReleasedThisFrame{};
  std::vector<int> begun;
  for (const Event& e : s.queue) {
    // The device is chosen before any validity or deferral check. A move to the position the mouse
    // already has does not count, so a resting pointer does not take over from a keyboard or
    // gamepad, and key releases change nothing.
    switch (e.kind) {
      case EventKind::KeyDown: s.device = IsGamepadKey(e.id) ? InputDevice::Gamepad : InputDevice::Keyboard; break;
      case EventKind::KeyUp: break;
      case EventKind::MouseMove:
        if (!(e.position == s.mouse)) s.device = InputDevice::Pointer;
        break;
      default: s.device = InputDevice::Pointer; break;
    }
    switch (e.kind) {
      case EventKind::TouchDown:
        // A second down for a finger still on the screen restarts its touch instead of adding a
        // duplicate.
        if (Touch* t = FindTouch(e.id)) {
          t->deltaPosition += e.position - t->position;
          t->position = e.position;
          t->phase = TouchPhase::Began;
        } else {
          s.touches.push_back({e.id, e.position, {}, TouchPhase::Began});
        }
        begun.push_back(e.id);
        break;
      case EventKind::TouchMove:
        if (Touch* t = FindTouch(e.id)) {
          if (std::find(begun.begin(), begun.end(), e.id) != begun.end()) {
            t->position = e.position;  // still its first frame: stays Began
          } else {
            t->deltaPosition += e.position - t->position;
            t->position = e.position;
            t->phase = TouchPhase::Moved;
          }
        }
        break;
      case EventKind::TouchUp:
      case EventKind::TouchCancel:
        // A finger that began in this frame keeps its release for the next: down and up queued
        // together show Began, then Ended, and the entry is erased in the third frame.
        if (std::find(begun.begin(), begun.end(), e.id) != begun.end()) {
          later.push_back(e);
        } else if (Touch* t = FindTouch(e.id)) {
          t->deltaPosition += e.position - t->position;
          t->position = e.position;
          t->phase = e.kind == EventKind::TouchUp ? TouchPhase::Ended : TouchPhase::Canceled;
        }
        break;
      case EventKind::MouseDown:
        if (!ValidButton(e.id)) break;
        s.mouse = e.position;
        // One button shows at most one edge per frame. Two clicks queued at once take four frames:
        // down, up, down, up.
        if (releasedThisFrame[e.id] || s.down[e.id]) {
          later.push_back(e);
        } else {
          s.down[e.id] = s.held[e.id] = true;
        }
        break;
      case EventKind::MouseUp:
        if (!ValidButton(e.id)) break;
        if (s.down[e.id] || releasedThisFrame[e.id]) {
          later.push_back(e);
        } else {
          s.mouse = e.position;
          // A release without a press raises no up edge, though it still moves the mouse and holds
          // back a press later in this frame.
          if (s.held[e.id]) s.up[e.id] = true;
          s.held[e.id] = false;
          releasedThisFrame[e.id] = true;
        }
        break;
      case EventKind::MouseMove:
        if (!later.empty()) later.push_back(e);  // keep moves in order after a deferred press
        else s.mouse = e.position;
        break;
      case EventKind::KeyDown:
        if (!ValidKey(e.id)) break;
        if (keyReleasedThisFrame[e.id] || s.keyDown[e.id]) later.push_back(e);
        else if (!s.keyHeld[e.id]) s.keyDown[e.id] = s.keyHeld[e.id] = true;
        break;
      case EventKind::KeyUp:
        if (!ValidKey(e.id)) break;
        // As with buttons, a release waits if its press is only now being shown, so GetKeyDown and
        // GetKeyUp are not both true for a key in one frame.
        if (s.keyDown[e.id] || keyReleasedThisFrame[e.id]) later.push_back(e);
        else if (s.keyHeld[e.id]) s.keyUp[e.id] = true, s.keyHeld[e.id] = false, keyReleasedThisFrame[e.id] = true;
        break;
    }
  }
  // Deferred events keep their order and come before whatever is injected until the next call.
  s.queue = std::move(later);
}

void Input::Reset() {
  // Held buttons and keys are forgotten too, so a release that arrives afterwards raises no up
  // edge.
  S() = InputState{};
}

}  // namespace bq

