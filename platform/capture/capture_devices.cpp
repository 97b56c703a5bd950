#include "platform/capture/capture_devices.h"

#include "platform/capture/browser_camera.h"
#include "platform/capture/test_camera.h"

#include <fcntl.h>
#include <unistd.h>
// Webcams are V4L2 nodes on Linux. The browser build has none: its camera
// comes from the browser (BrowserCameras).
#if __has_include(<linux/videodev2.h>)
#include <linux/videodev2.h>
#include <sys/ioctl.h>
#define BQ_HAVE_V4L2 1
#else
#define BQ_HAVE_V4L2 0
#endif

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <mutex>

namespace bq {

namespace {

std::mutex settingMutex;
bool settingChosen = false;
std::string chosenSetting;
int firstFrameDelay = 0;

bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

bool IsDeviceNode(const std::string& value) { return StartsWith(value, "/dev/video"); }

// The card name of a V4L2 node and whether it captures video. A node that
// exists but cannot be opened for lack of rights is still listed, so that the
// permission request can report the refusal.
bool QueryNode(const std::string& path, CameraDevice& out) {
#if !BQ_HAVE_V4L2
  (void)path;
  (void)out;
  return false;
#else
  out.kind = CameraDevice::Kind::V4L2;
  out.path = path;
  out.isFrontFacing = true;
  int fd = ::open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    if (errno != EACCES && errno != EPERM) return false;
    out.name = "Camera (" + path + ")";
    return true;
  }
  v4l2_capability cap{};
  bool ok = ::ioctl(fd, VIDIOC_QUERYCAP, &cap) == 0;
  ::close(fd);
  if (!ok) return false;
  uint32_t caps = (cap.capabilities & V4L2_CAP_DEVICE_CAPS) ? cap.device_caps : cap.capabilities;
  if (!(caps & V4L2_CAP_VIDEO_CAPTURE) || !(caps & V4L2_CAP_STREAMING)) return false;
  std::string card(reinterpret_cast<const char*>(cap.card), strnlen(reinterpret_cast<const char*>(cap.card), sizeof cap.card));
  out.name = (card.empty() ? std::string("Camera") : card) + " (" + path + ")";
  return true;
#endif
}

int NodeNumber(const std::string& path) {
  std::string digits = path.substr(std::string("/dev/video").size());
  if (digits.empty() || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return -1;
  return std::atoi(digits.c_str());
}

// Whether a test picture can deliver anything: the file (or the first file of
// a numbered sequence) exists and starts like a PNG file. A file that exists
// but cannot be read for lack of rights still counts, so that the permission
// request can report the refusal. Decoding is left to the camera; a file that
// only starts like a PNG shows up there ("The camera sends no picture").
bool PictureLooksUsable(const std::string& setting) {
  if (setting.empty()) return false;
  std::string file = setting;
  if (setting.find('%') != std::string::npos) {
    file = NumberedFileName(setting, 0);
    if (file.empty()) return false;
    if (!std::filesystem::exists(file)) file = NumberedFileName(setting, 1);
  }
  int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno == EACCES || errno == EPERM;
  static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  unsigned char head[8] = {};
  const ssize_t n = ::read(fd, head, sizeof head);
  ::close(fd);
  return n == static_cast<ssize_t>(sizeof head) && std::memcmp(head, kSignature, sizeof head) == 0;
}

std::vector<CameraDevice> ListNodes() {
  std::vector<std::pair<int, std::string>> nodes;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/dev", ec)) {
    std::string path = entry.path().string();
    if (!IsDeviceNode(path)) continue;
    int n = NodeNumber(path);
    if (n >= 0) nodes.emplace_back(n, path);
  }
  std::sort(nodes.begin(), nodes.end());
  std::vector<CameraDevice> devices;
  for (const auto& [n, path] : nodes) {
    CameraDevice d;
    if (QueryNode(path, d)) devices.push_back(d);
  }
  return devices;
}

}  // namespace

void CaptureDevices::UseTestCamera(std::string pathOrPattern) {
  std::lock_guard lock(settingMutex);
  settingChosen = !pathOrPattern.empty();
  chosenSetting = std::move(pathOrPattern);
}

std::string CaptureDevices::Setting() {
  std::lock_guard lock(settingMutex);
  if (settingChosen) return chosenSetting;
  const char* env = std::getenv("BRISQUEL_CAMERA");
  return env ? std::string(env) : std::string();
}

void CaptureDevices::SetTestCameraFirstFrameDelay(int updates) {
  std::lock_guard lock(settingMutex);
  firstFrameDelay = std::max(0, updates);
}

int CaptureDevices::TestCameraFirstFrameDelay() {
  std::lock_guard lock(settingMutex);
  return firstFrameDelay;
}

CameraDevice CaptureDevices::TestDevice(const std::string& setting) {
  CameraDevice d;
  d.isFrontFacing = true;
  d.path = setting;
  if (setting == "pattern" || StartsWith(setting, "pattern:")) {
    d.kind = CameraDevice::Kind::TestPattern;
    d.name = "Test Camera (" + setting + ")";
  } else {
    d.kind = CameraDevice::Kind::TestFile;
    d.name = "Test Camera (" + std::filesystem::path(setting).filename().string() + ")";
  }
  return d;
}

std::vector<CameraDevice> CaptureDevices::List() {
  std::string setting = Setting();
  if (setting.empty()) {
    std::vector<CameraDevice> devices = ListNodes();
    for (auto& d : BrowserCameras()) devices.push_back(std::move(d));
    return devices;
  }
  if (IsDeviceNode(setting)) {
    CameraDevice d;
    if (QueryNode(setting, d)) return {d};
    return {};
  }
  CameraDevice d = TestDevice(setting);
  if (d.kind == CameraDevice::Kind::TestFile && !PictureLooksUsable(setting)) return {};
  return {d};
}

bool CaptureDevices::IsUsablePicture(const std::string& setting) { return PictureLooksUsable(setting); }

bool CaptureDevices::Find(std::string_view name, CameraDevice& out) {
  for (const auto& d : List()) {
    if (d.name == name) {
      out = d;
      return true;
    }
  }
  return false;
}

}  // namespace bq
