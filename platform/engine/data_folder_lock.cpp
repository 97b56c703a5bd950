#include "platform/engine/data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <mutex>

namespace bq {

std::string LockDataFolder(const std::filesystem::path& dir) {
  // Locks are held by open files: one per folder for the whole run (asking
  // again from this process must not see its own lock as another's).
  static std::mutex mutex;
  static std::map<std::filesystem::path, int> held;
  std::lock_guard lock(mutex);
  std::error_code ec;
  std::filesystem::path key = std::filesystem::weakly_canonical(dir, ec);
  if (ec) key = dir;
  if (held.count(key)) return "";
  std::filesystem::create_directories(dir, ec);
  std::filesystem::path file = dir / "brisquel.lock";
  int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return "";
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    int err = errno;
    ::close(fd);
    if (err == EWOULDBLOCK) return "Brisquel is already running with the data folder " + dir.string();
    return "";
  }
  held[key] = fd;
  return "";
}

}  // namespace bq
