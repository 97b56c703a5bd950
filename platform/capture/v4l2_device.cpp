/*
 * Carries out the device calls on one file descriptor and turns failures into errno values, null
 * pointers or wait results.
 */
#include "platform/capture/v4l2_device.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>

namespace bq {

namespace {

class SystemV4l2Device : public V4l2Device {
 public:
  ~SystemV4l2Device() override { Close(); }
  int Open(const std::string& path) override {
    // Opening again first releases the old descriptor, which would otherwise leak.
    Close();
    // Non-blocking mode leaves the waiting to poll; taking a buffer when none is filled returns
    // EAGAIN at once.
    fd_ = ::open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    return fd_ < 0 ? errno : 0;
  }
  void Close() override {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }
  int Ioctl(unsigned long request, void* arg) override {
    int r;
    do {
      r = ::ioctl(fd_, request, arg);
    } while (r < 0 && errno == EINTR);
    return r < 0 ? errno : 0;
  }
  void* Map(size_t length, off_t offset) override {
    void* p = ::mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_SHARED, fd_, offset);
    return p == MAP_FAILED ? nullptr : p;
  }
  void Unmap(void* start, size_t length) override { ::munmap(start, length); }
  Wait WaitForFrame(int wakeFd, int timeoutMs) override {
    pollfd fds[2] = {{fd_, POLLIN, 0}, {wakeFd, POLLIN, 0}};
    int r;
    do {
      r = ::poll(fds, wakeFd >= 0 ? 2 : 1, timeoutMs);
    } while (r < 0 && errno == EINTR);
    if (r < 0) return Wait::Failed;
    // A wake-up is checked first, so a request to stop wins over a picture that is ready. Error
    // bits come next and win over readable data.
    if (wakeFd >= 0 && (fds[1].revents & POLLIN)) return Wait::Woken;
    if (fds[0].revents & (POLLERR | POLLHUP | POLLNVAL)) return Wait::Failed;
    return (fds[0].revents & POLLIN) ? Wait::Ready : Wait::Timeout;
  }

 private:
  int fd_ = -1;
};

}  // namespace

std::unique_ptr<V4l2Device> MakeSystemV4l2Device() { return std::make_unique<SystemV4l2Device>(); }

}  // namespace bq
