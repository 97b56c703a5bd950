#pragma once
// Reading a whole file into memory without exceptions. Only regular files are
// read: a folder, a device or a pipe given where a file is expected is an
// error with a reason, never an exception or a read that does not end.
#include <cerrno>
#include <cstddef>
#include <filesystem>
#include <string>

namespace bq {

struct FileReadResult {
  std::string error;  ///< empty on success: "<file>: <reason>"
  std::string reason; ///< the reason alone
  int errnoValue = 0; ///< errno of a failed open or read, else 0
  bool ok() const { return error.empty(); }
  /// The file is not there (as opposed to there but unreadable).
  bool missing() const { return errnoValue == ENOENT || errnoValue == ENOTDIR; }
};

/// Reads `file` into `bytes`. Files larger than `maxBytes` are refused.
FileReadResult ReadWholeFile(const std::filesystem::path& file, std::string& bytes,
                             size_t maxBytes = size_t(1) << 30);

}  // namespace bq
