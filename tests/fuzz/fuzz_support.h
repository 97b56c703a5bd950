#pragma once
// Shared by the fuzz targets: a scratch file for targets whose code under
// test reads from disk, and a quiet log.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/engine/log.h"

namespace bq::fuzz {

/// A folder of this process's own, in memory when /dev/shm is there.
inline const std::filesystem::path& ScratchDir() {
  static const std::filesystem::path dir = [] {
    std::filesystem::path base = std::filesystem::exists("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
    std::filesystem::path d = base / ("bq_fuzz_" + std::to_string(::getpid()));
    std::filesystem::create_directories(d);
    std::atexit([] { std::error_code ec; std::filesystem::remove_all(ScratchDir(), ec); });
    return d;
  }();
  return dir;
}

/// Writes the input to `name` in the scratch folder and returns its path.
inline std::filesystem::path WriteScratch(const std::string& name, const uint8_t* data, size_t size) {
  std::filesystem::path file = ScratchDir() / name;
  FILE* f = std::fopen(file.c_str(), "wb");
  if (size) std::fwrite(data, 1, size, f);
  std::fclose(f);
  return file;
}

inline void QuietLog() {
  static bool once = [] {
    Log::SetConsole(false, false);
    return true;
  }();
  (void)once;
}

}  // namespace bq::fuzz
