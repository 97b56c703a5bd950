#include "platform/engine/frame_driver.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace bq {

#ifdef __EMSCRIPTEN__

namespace {

void BrowserFrame(void* arg) {
  auto& frame = *static_cast<std::function<bool()>*>(arg);
  static bool first = true;
  bool more = frame();
  if (first) {
    // When the page showed its first picture, for the page and its test.
    EM_ASM({ Module.brisquelFirstFrameMs = performance.now(); });
    first = false;
  }
  if (!more) emscripten_cancel_main_loop();
}

}  // namespace

void DriveFrames(std::function<bool()> frame) {
  // Kept for the life of the page: the browser calls it after this returns.
  auto* kept = new std::function<bool()>(std::move(frame));
  // 0 frames a second: requestAnimationFrame. The last argument ends the
  // caller here, as an endless loop would, without unwinding its objects.
  emscripten_set_main_loop_arg(BrowserFrame, kept, 0, 1);
}

bool HostPacesFrames() { return true; }

#else

void DriveFrames(std::function<bool()> frame) {
  while (frame()) {
  }
}

bool HostPacesFrames() { return false; }

#endif

}  // namespace bq
