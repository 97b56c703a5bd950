/*
 * Runs a reader thread for a started camera. The thread decodes into a spare buffer and swaps it
 * with ready_ under the mutex; Poll swaps ready_ with the caller's frame, so three buffers
 * circulate without copying pixels. Errors travel the same way, through error_ to TakeError.
 */
#include "platform/capture/v4l2_camera.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/capture/v4l2_stream.h"

namespace bq {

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
  // The flag ends the loop, and the byte in the pipe cuts short a wait of up to a second so that
  // the join returns soon. The pipe is closed only after the join because the thread polls its
  // read end.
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
  V4l2Stream stream(MakeSystemV4l2Device());
  const std::string why = stream.Open(device_.path, width_, height_, fps_);
  if (!why.empty()) {
    Fail(why);
    return;
  }
  CameraFrame spare;
  while (!stop_) {
    switch (stream.ReadFrame(spare, wakeRead_, 1000)) {
      case V4l2Stream::Result::Frame: {
        std::lock_guard lock(mutex_);
        // A picture not yet polled is replaced by the newer one, and its buffer becomes the next
        // spare.
        std::swap(spare, ready_);
        hasReady_ = true;
        break;
      }
      case V4l2Stream::Result::NoFrame: break;
      case V4l2Stream::Result::Stopped: return;
      case V4l2Stream::Result::Failed: Fail(stream.error()); return;
    }
  }
}

}  // namespace bq
