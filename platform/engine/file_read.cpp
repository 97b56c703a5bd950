/*
 * Reads a regular file into a string up to a size limit and reports failures as values. The type
 * and size are checked on the open descriptor, so they describe the very file that is then read.
 * On failure bytes is left empty.
 */
#include "platform/engine/file_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <algorithm>

namespace bq {
namespace {

FileReadResult Failed(const std::filesystem::path& file, int err, const std::string& why) {
  FileReadResult r;
  r.errnoValue = err;
  r.reason = why;
  r.error = file.string() + ": " + why;
  return r;
}

}  // namespace

FileReadResult ReadWholeFile(const std::filesystem::path& file, std::string& bytes, size_t maxBytes) {
  bytes.clear();
  // Without O_NONBLOCK, opening a pipe that has no writer would hang here, before the type check
  // below could refuse it.
  int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) {
    int err = errno;
    return Failed(file, err, std::strerror(err));
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    // Saved before close, which may itself change errno.
    int err = errno;
    ::close(fd);
    return Failed(file, err, std::strerror(err));
  }
  if (S_ISDIR(st.st_mode)) {
    ::close(fd);
    return Failed(file, EISDIR, "is a folder, not a file");
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    return Failed(file, EINVAL, "is not a regular file");
  }
  if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
    ::close(fd);
    return Failed(file, EFBIG, "is too large (" + std::to_string(st.st_size) + " bytes)");
  }
  bytes.resize(static_cast<size_t>(st.st_size));
  size_t got = 0;
  for (;;) {
    if (got == bytes.size()) {
      // The file may have grown since fstat: read on until its end.
      if (bytes.size() >= maxBytes) {
        char probe;
        ssize_t more = ::read(fd, &probe, 1);
        if (more > 0) {
          ::close(fd);
          bytes.clear();
          return Failed(file, EFBIG, "is too large");
        }
        break;
      }
      // Extra room lets the next read find the end: a 10-byte file fills 10, grows to 65546, reads
      // 0 and is trimmed back to 10.
      bytes.resize(std::min(maxBytes, bytes.size() + 65536));
    }
    ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      int err = errno;
      ::close(fd);
      bytes.clear();
      return Failed(file, err, std::strerror(err));
    }
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  ::close(fd);
  bytes.resize(got);
  return {};
}

}  // namespace bq
