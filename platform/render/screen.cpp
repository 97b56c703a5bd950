/*
 * Holds the screen's size, density, orientation and full-screen flag in one process-wide state,
 * created on first use, which the static Screen methods read and change.
 */
#include "platform/render/screen.h"

namespace bq {
namespace {
struct ScreenState {
  int width = 1280, height = 720;
  float dpi = 96;
  ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;
  int orientationRequests = 0;
  bool fullScreen = false;
  void (*handler)(bool, void*) = nullptr;
  void* user = nullptr;
};
ScreenState& S() {
  static ScreenState s;
  return s;
}
}  // namespace

int Screen::width() { return S().width; }
int Screen::height() { return S().height; }
float Screen::dpi() { return S().dpi; }
ScreenOrientation Screen::orientation() { return S().orientation; }
void Screen::SetOrientation(ScreenOrientation o) {
  S().orientation = o;
  ++S().orientationRequests;
}
int Screen::orientationRequests() { return S().orientationRequests; }
bool Screen::fullScreen() { return S().fullScreen; }
void Screen::SetFullScreen(bool on) {
  // With a handler set, the flag here stays as it was until SetFullScreenState is called, so
  // fullScreen() may lag behind the request.
  if (S().handler)
    S().handler(on, S().user);
  else
    S().fullScreen = on;
}
void Screen::SetSize(int width, int height) {
  // Sizes below 1 become 1, so width() and height() are never zero.
  S().width = width > 0 ? width : 1;
  S().height = height > 0 ? height : 1;
}
void Screen::SetDpi(float dpi) { S().dpi = dpi > 0 ? dpi : 96; }
void Screen::SetFullScreenState(bool on) { S().fullScreen = on; }
void Screen::SetFullScreenHandler(void (*handler)(bool, void*), void* user) {
  S().handler = handler;
  S().user = user;
}

}  // namespace bq
