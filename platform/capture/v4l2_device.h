#pragma once
// The calls a V4L2 webcam is driven through: open, ioctl, mmap and a wait for
// a filled buffer. SystemV4l2Device makes the real system calls on a device
// node; tests put a device of their own in its place, so the whole
// negotiation and streaming code runs without a camera.
#include <sys/types.h>

#include <cstddef>
#include <memory>
#include <string>

namespace bq {

class V4l2Device {
 public:
  virtual ~V4l2Device() = default;
  /// Opens the device node; 0, or the errno of the failure.
  virtual int Open(const std::string& path) = 0;
  virtual void Close() = 0;
  /// One ioctl: 0, or the errno of the failure (EINTR is retried inside).
  virtual int Ioctl(unsigned long request, void* arg) = 0;
  /// Maps `length` bytes of the device's buffer memory at `offset`; nullptr on failure.
  virtual void* Map(size_t length, off_t offset) = 0;
  virtual void Unmap(void* start, size_t length) = 0;
  enum class Wait { Ready, Timeout, Woken, Failed };
  /// Waits up to `timeoutMs` until a filled buffer can be taken, or until
  /// `wakeFd` (a pipe's read end, -1 for none) becomes readable.
  virtual Wait WaitForFrame(int wakeFd, int timeoutMs) = 0;
};

/// The real device: system calls on a /dev/video node.
std::unique_ptr<V4l2Device> MakeSystemV4l2Device();

}  // namespace bq
