#include "platform/capture/v4l2_camera.h"

#include <fcntl.h>
#include <libv4l2.h>
#include <linux/videodev2.h>
#include <poll.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace bq {

namespace {

int Ioctl(int fd, unsigned long request, void* arg) {
  int r;
  do {
    r = v4l2_ioctl(fd, request, arg);
  } while (r < 0 && errno == EINTR);
  return r;
}

struct MappedBuffer {
  void* start = MAP_FAILED;
  size_t length = 0;
};

}  // namespace

V4l2Camera::V4l2Camera(const CameraDevice& device, int width, int height, int fps)
    : device_(device), width_(width), height_(height), fps_(fps) {}

V4l2Camera::~V4l2Camera() { Stop(); }

void V4l2Camera::Start() {
  Stop();  // a thread that ended on an error is joined before a new start
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) {
    Fail(std::string("cannot create a pipe: ") + std::strerror(errno));
    return;
  }
  wakeRead_ = fds[0];
  wakeWrite_ = fds[1];
  stop_ = false;
  thread_ = std::thread([this] { Run(); });
}

void V4l2Camera::Stop() {
  if (!thread_.joinable()) return;
  stop_ = true;
  char byte = 1;
  [[maybe_unused]] ssize_t n = ::write(wakeWrite_, &byte, 1);
  thread_.join();
  ::close(wakeRead_);
  ::close(wakeWrite_);
  wakeRead_ = wakeWrite_ = -1;
}

bool V4l2Camera::Poll(int64_t, CameraFrame& frame) {
  std::lock_guard lock(mutex_);
  if (!hasReady_) return false;
  std::swap(frame, ready_);  // the old front buffer becomes the thread's spare
  hasReady_ = false;
  return true;
}

std::string V4l2Camera::TakeError() {
  std::lock_guard lock(mutex_);
  std::string e;
  e.swap(error_);
  return e;
}

void V4l2Camera::Fail(std::string why) {
  std::lock_guard lock(mutex_);
  error_ = "CAPTURE: " + device_.path + ": " + why;
}

void V4l2Camera::Run() {
  int fd = v4l2_open(device_.path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    Fail(std::string("cannot open: ") + std::strerror(errno));
    return;
  }
  v4l2_format fmt{};
  fmt.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
  fmt.fmt.pix.width = static_cast<uint32_t>(width_);
  fmt.fmt.pix.height = static_cast<uint32_t>(height_);
  fmt.fmt.pix.pixelformat = V4L2_PIX_FMT_RGB24;
  fmt.fmt.pix.field = V4L2_FIELD_NONE;
  if (Ioctl(fd, VIDIOC_S_FMT, &fmt) < 0 || fmt.fmt.pix.pixelformat != V4L2_PIX_FMT_RGB24) {
    Fail("cannot deliver RGB24 pictures");
    v4l2_close(fd);
    return;
  }
  v4l2_streamparm parm{};
  parm.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
  parm.parm.capture.timeperframe.numerator = 1;
  parm.parm.capture.timeperframe.denominator = static_cast<uint32_t>(fps_ > 0 ? fps_ : 15);
  Ioctl(fd, VIDIOC_S_PARM, &parm);  // a camera without frame-rate control keeps its own
  int w = static_cast<int>(fmt.fmt.pix.width), h = static_cast<int>(fmt.fmt.pix.height);
  uint32_t bytesPerLine = fmt.fmt.pix.bytesperline ? fmt.fmt.pix.bytesperline : static_cast<uint32_t>(w) * 3;
  Stream(fd, w, h, bytesPerLine);
  v4l2_close(fd);
}

bool V4l2Camera::Stream(int fd, int w, int h, uint32_t bytesPerLine) {
  constexpr uint32_t kBuffers = 4;
  v4l2_requestbuffers req{};
  req.count = kBuffers;
  req.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
  req.memory = V4L2_MEMORY_MMAP;
  if (Ioctl(fd, VIDIOC_REQBUFS, &req) < 0 || req.count < 2) {
    Fail("no streaming buffers");
    return false;
  }
  std::vector<MappedBuffer> buffers(req.count);
  bool ok = true;
  for (uint32_t i = 0; i < req.count && ok; ++i) {
    v4l2_buffer buf{};
    buf.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    buf.memory = V4L2_MEMORY_MMAP;
    buf.index = i;
    ok = Ioctl(fd, VIDIOC_QUERYBUF, &buf) == 0;
    if (!ok) break;
    buffers[i].length = buf.length;
    buffers[i].start = v4l2_mmap(nullptr, buf.length, PROT_READ | PROT_WRITE, MAP_SHARED, fd, buf.m.offset);
    ok = buffers[i].start != MAP_FAILED && Ioctl(fd, VIDIOC_QBUF, &buf) == 0;
  }
  v4l2_buf_type type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
  if (ok) ok = Ioctl(fd, VIDIOC_STREAMON, &type) == 0;
  if (!ok) Fail(std::string("cannot start streaming: ") + std::strerror(errno));

  CameraFrame spare;
  const size_t rowBytes = static_cast<size_t>(w) * 3;
  while (ok && !stop_) {
    pollfd fds[2] = {{fd, POLLIN, 0}, {wakeRead_, POLLIN, 0}};
    int r = ::poll(fds, 2, 1000);
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) {
      Fail(std::string("wait failed: ") + std::strerror(errno));
      break;
    }
    if (stop_ || (fds[1].revents & POLLIN)) break;
    if (!(fds[0].revents & POLLIN)) continue;
    v4l2_buffer buf{};
    buf.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    buf.memory = V4L2_MEMORY_MMAP;
    if (Ioctl(fd, VIDIOC_DQBUF, &buf) < 0) {
      if (errno == EAGAIN) continue;
      Fail(std::string("cannot read a picture: ") + std::strerror(errno));
      break;
    }
    const auto* src = static_cast<const uint8_t*>(buffers[buf.index].start);
    if (buf.bytesused >= bytesPerLine * static_cast<uint32_t>(h - 1) + rowBytes) {
      spare.width = w;
      spare.height = h;
      spare.pixels.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
      for (int y = 0; y < h; ++y) {
        const uint8_t* in = src + static_cast<size_t>(y) * bytesPerLine;
        Rgba32* out = spare.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(w);
        for (int x = 0; x < w; ++x) out[x] = {in[3 * x], in[3 * x + 1], in[3 * x + 2], 255};
      }
      std::lock_guard lock(mutex_);
      std::swap(spare, ready_);
      hasReady_ = true;
    }
    Ioctl(fd, VIDIOC_QBUF, &buf);
  }
  Ioctl(fd, VIDIOC_STREAMOFF, &type);
  for (auto& b : buffers)
    if (b.start != MAP_FAILED) v4l2_munmap(b.start, b.length);
  return ok;
}

}  // namespace bq
