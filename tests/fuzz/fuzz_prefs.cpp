// The save store: any file is read (what cannot be read is dropped or kept
// aside), and whatever the store then holds is saved and read back exactly,
// with nothing dropped on the second read.
#include <cstdlib>
#include <string>

#include "platform/engine/preferences.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

// The first bytes also drive a few writes before the save: keys and values
// of every type, floats from the input's bits (NaN and infinity included).
void ApplyWrites(const uint8_t* data, size_t size) {
  for (size_t at = 0; at + 6 <= size && at < 60; at += 6) {
    std::string key = "k" + std::to_string(data[at] % 8);
    uint32_t bits = uint32_t(data[at + 2]) | uint32_t(data[at + 3]) << 8 | uint32_t(data[at + 4]) << 16 |
                    uint32_t(data[at + 5]) << 24;
    switch (data[at + 1] % 4) {
      case 0: bq::Preferences::SetInt(key, static_cast<int>(bits)); break;
      case 1: {
        float f;
        static_assert(sizeof f == sizeof bits);
        __builtin_memcpy(&f, &bits, sizeof f);
        bq::Preferences::SetFloat(key, f);
        break;
      }
      case 2: bq::Preferences::SetString(key, std::string(reinterpret_cast<const char*>(data + at + 2), 4)); break;
      default: bq::Preferences::DeleteKey(key);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  bq::fuzz::QuietLog();
  std::filesystem::path dir = bq::fuzz::ScratchDir() / "store";
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  std::filesystem::create_directories(dir);
  std::filesystem::path file = dir / "prefs.json";
  bq::fuzz::WriteScratch("store/prefs.json", data, size);
  bq::Preferences::Open(file);
  ApplyWrites(data, size);
  // Snapshot every key the store holds through the public getters.
  std::vector<std::string> keys;
  for (int i = 0; i < 8; ++i) keys.push_back("k" + std::to_string(i));
  auto snapshot = [&] {
    std::vector<std::string> out;
    for (auto& k : keys) {
      if (!bq::Preferences::HasKey(k)) {
        out.push_back("-");
        continue;
      }
      float f = bq::Preferences::GetFloat(k, 0.125f);
      out.push_back(std::to_string(bq::Preferences::GetInt(k, -7)) + "|" + std::to_string(f) + "|" +
                    bq::Preferences::GetString(k, "\x01"));
    }
    return out;
  };
  auto before = snapshot();
  if (!bq::Preferences::Save()) return 0;
  bq::LogCapture log;
  bq::Preferences::Open(file);
  if (!log.Lines().empty()) std::abort();  // a saved store reads back without a word
  if (snapshot() != before) std::abort();
  bq::Preferences::OpenInMemory();
  return 0;
}
