#include "platform/capture/browser_camera.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <cstdlib>
#include <utility>

// The page keeps the camera's stream, a video element playing it and a canvas
// to read its pictures from (platform/web/pre.js). Answers: 0 not asked,
// 1 asked, 2 granted, 3 refused, 4 no camera to be had.
EM_JS(int, bq_camera_count, (), { return Module.brisquelCamera.cameras; });
EM_JS(void, bq_camera_ask, (), { Module.brisquelCamera.ask(); });
EM_JS(int, bq_camera_answer, (), { return Module.brisquelCamera.answer; });
EM_JS(char*, bq_camera_text, (int failure), {
  var cam = Module.brisquelCamera;
  var text = failure ? cam.takeFailure() : cam.error;
  if (!text) return 0;
  var size = lengthBytesUTF8(text) + 1;
  var out = _malloc(size);
  stringToUTF8(text, out, size);
  return out;
});
EM_JS(void, bq_camera_start, (), { Module.brisquelCamera.start(); });
EM_JS(void, bq_camera_stop, (), { Module.brisquelCamera.stop(); });
// The size of a picture not handed out yet, as width * 65536 + height; 0 when none.
EM_JS(int, bq_camera_picture, (), { return Module.brisquelCamera.picture(); });
EM_JS(void, bq_camera_copy, (void* out, int w, int h), { Module.brisquelCamera.copy(out, w, h); });

namespace bq {

namespace {

std::string TakeText(bool failure) {
  char* text = bq_camera_text(failure ? 1 : 0);
  std::string out(text ? text : "");
  std::free(text);
  return out;
}

class BrowserCamera : public CameraSource {
 public:
  ~BrowserCamera() override { Stop(); }

  void Start() override {
    if (running_) return;
    running_ = true;
    TakeText(true);  // an old stream's failure is not this one's
    bq_camera_start();
  }

  void Stop() override {
    if (!running_) return;
    running_ = false;
    bq_camera_stop();
  }

  bool Poll(int64_t, CameraFrame& frame) override {
    if (!running_) return false;
    if (std::string failure = TakeText(true); !failure.empty())
      error_ = "CAPTURE: the browser's camera sends no picture (" + failure + ")";
    const int size = bq_camera_picture();
    if (size <= 0) return false;
    const int w = size / 65536, h = size % 65536;
    frame.width = w;
    frame.height = h;
    frame.pixels.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
    bq_camera_copy(frame.pixels.data(), w, h);
    return true;
  }

  std::string TakeError() override { return std::exchange(error_, std::string()); }

 private:
  bool running_ = false;
  std::string error_;
};

}  // namespace

std::vector<CameraDevice> BrowserCameras() {
  // Until the browser has counted its cameras (a moment after the page
  // opened), a browser that can give one at all is taken to have one.
  if (bq_camera_count() == 0) return {};
  CameraDevice d;
  d.name = "Browser Camera";
  d.kind = CameraDevice::Kind::Browser;
  d.isFrontFacing = true;
  return {d};
}

void AskBrowserForCamera() { bq_camera_ask(); }

BrowserCameraAnswer BrowserCameraState() {
  switch (bq_camera_answer()) {
    case 1: return BrowserCameraAnswer::Pending;
    case 2: return BrowserCameraAnswer::Granted;
    case 3: return BrowserCameraAnswer::Refused;
    case 4: return BrowserCameraAnswer::NoCamera;
    default: return BrowserCameraAnswer::Unasked;
  }
}

std::string BrowserCameraError() { return TakeText(false); }

std::unique_ptr<CameraSource> OpenBrowserCamera(const CameraDevice&) { return std::make_unique<BrowserCamera>(); }

}  // namespace bq

#else

namespace bq {

std::vector<CameraDevice> BrowserCameras() { return {}; }
void AskBrowserForCamera() {}
BrowserCameraAnswer BrowserCameraState() { return BrowserCameraAnswer::NoCamera; }
std::string BrowserCameraError() { return {}; }
std::unique_ptr<CameraSource> OpenBrowserCamera(const CameraDevice&) { return nullptr; }

}  // namespace bq

#endif
