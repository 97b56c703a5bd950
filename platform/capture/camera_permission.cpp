/*
 * Decides whether the cameras may be used and remembers the latest answer in lastAnswer. Request
 * settles it at once from a simulated value or by trying to open the listed devices, but with a
 * browser camera listed it only puts the question. HasPermission then turns the browser's reply
 * into a stored answer once there is one.
 */
#include "platform/capture/camera_permission.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/capture/browser_camera.h"
#include "platform/capture/capture_devices.h"
#include "platform/engine/log.h"

namespace bq {

namespace {

enum class Answer { Unknown, Granted, Refused, AskedOfBrowser };
Answer lastAnswer = Answer::Unknown;
std::optional<bool> simulated;

// Whether the device can be opened as far as access rights go.
bool Accessible(const CameraDevice& device) {
  if (device.kind == CameraDevice::Kind::TestPattern) return true;
  int flags = device.kind == CameraDevice::Kind::V4L2 ? O_RDWR | O_NONBLOCK : O_RDONLY;
  int fd = ::open(device.path.c_str(), flags | O_CLOEXEC);
  if (fd >= 0) {
    ::close(fd);
    return true;
  }
  // Only missing rights count as a refusal: ENOENT or EBUSY gives true, EACCES gives false.
  return errno != EACCES && errno != EPERM;
}

bool BrowserAnswered() {
  auto state = BrowserCameraState();
  return state != BrowserCameraAnswer::Unasked && state != BrowserCameraAnswer::Pending;
}

bool BrowserGranted() {
  auto state = BrowserCameraState();
  return state == BrowserCameraAnswer::Granted || state == BrowserCameraAnswer::NoCamera;
}

bool Check() {
  auto devices = CaptureDevices::List();
  // Without this, an empty list would fall through the loop and count as refused.
  if (devices.empty()) return true;
  for (const auto& d : devices)
    if (Accessible(d)) return true;
  return false;
}

}  // namespace

PermissionRequest PermissionRequest::AskedOfBrowser() {
  PermissionRequest request(false);
  request.browser_ = true;
  return request;
}

// A browser request stores no answer of its own; it reads the browser's current state at each
// call.
bool PermissionRequest::isDone() const { return !browser_ || BrowserAnswered(); }

bool PermissionRequest::granted() const { return browser_ ? BrowserAnswered() && BrowserGranted() : granted_; }

PermissionRequest CameraPermission::Request() {
  // A simulated answer comes before the device list, so the browser is not asked.
  if (!simulated) {
    auto devices = CaptureDevices::List();
    if (std::any_of(devices.begin(), devices.end(),
                    [](const CameraDevice& d) { return d.kind == CameraDevice::Kind::Browser; })) {
      AskBrowserForCamera();
      lastAnswer = Answer::AskedOfBrowser;
      return PermissionRequest::AskedOfBrowser();
    }
  }
  bool granted = simulated ? *simulated : Check();
  lastAnswer = granted ? Answer::Granted : Answer::Refused;
  if (!granted) Log::Warning("CAPTURE: camera permission refused: no access rights to the camera");
  return PermissionRequest(granted);
}

bool CameraPermission::HasPermission() {
  // With a browser camera listed, this call itself puts the question, and the result is false
  // while the reply is pending.
  if (lastAnswer == Answer::Unknown) return Request().granted();
  if (lastAnswer == Answer::AskedOfBrowser) {
    if (!BrowserAnswered()) return false;
    const bool granted = BrowserGranted();
    // Storing the reply ends the pending state, so the warning is logged once per request.
    lastAnswer = granted ? Answer::Granted : Answer::Refused;
    if (!granted) Log::Warning("CAPTURE: camera permission refused by the browser (" + BrowserCameraError() + ")");
    return granted;
  }
  return lastAnswer == Answer::Granted;
}

// A simulated answer stays in force.
void CameraPermission::Reset() { lastAnswer = Answer::Unknown; }

void CameraPermission::Simulate(std::optional<bool> granted) {
  simulated = granted;
  lastAnswer = Answer::Unknown;
}

}  // namespace bq
