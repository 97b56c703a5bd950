#include "platform/services/analytics.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>

#include <nlohmann/json.hpp>

#include "platform/engine/data_sync.h"
#include "platform/engine/log.h"
#include "platform/engine/paths.h"

namespace bq {

namespace {
bool g_enabled = true;
bool g_warned = false;

// Appends `text` in one write, or not at all: a write that fails part way
// (a full disk) is cut back off, and a file this call made is removed again.
std::string AppendWhole(const std::filesystem::path& file, const std::string& text) {
  std::error_code ec;
  bool existed = std::filesystem::exists(file, ec);
  int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return std::strerror(errno);
  struct stat before {};
  bool sized = ::fstat(fd, &before) == 0 && S_ISREG(before.st_mode);
  size_t done = 0;
  std::string why;
  while (done < text.size()) {
    ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      why = n < 0 ? std::strerror(errno) : "nothing written";
      break;
    }
    done += static_cast<size_t>(n);
  }
  if (why.empty() && ::close(fd) != 0) why = std::strerror(errno);
  else if (!why.empty()) {
    if (sized && done > 0 && ::ftruncate(fd, before.st_size) != 0) why += " (a part of a line is left)";
    ::close(fd);
    if (!existed && sized) ::unlink(file.c_str());
  }
  return why;
}

std::string UtcNow() {
  std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm tm{};
  gmtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
  return buf;
}
}  // namespace

std::string_view AnalyticsResultName(AnalyticsResult r) {
  switch (r) {
    case AnalyticsResult::Ok: return "Ok";
    case AnalyticsResult::Disabled: return "Disabled";
    case AnalyticsResult::InvalidName: return "InvalidName";
    case AnalyticsResult::TooManyItems: return "TooManyItems";
    case AnalyticsResult::WriteFailed: return "WriteFailed";
  }
  return "Unknown";
}

void Analytics::SetEnabled(bool enabled) { g_enabled = enabled; }
bool Analytics::enabled() { return g_enabled; }
std::filesystem::path Analytics::FilePath() { return Paths::DataFile("analytics.jsonl"); }

AnalyticsResult Analytics::CustomEvent(std::string_view name, const std::map<std::string, AnalyticsValue>& data) {
  if (!g_enabled) return AnalyticsResult::Disabled;
  if (name.empty() || name.size() > 100) return AnalyticsResult::InvalidName;
  if (data.size() > static_cast<size_t>(kMaxItems)) return AnalyticsResult::TooManyItems;

  nlohmann::json values = nlohmann::json::object();
  for (auto& entry : data)
    std::visit([&](const auto& x) { values[entry.first] = x; }, entry.second.value());
  nlohmann::json line = {{"event", std::string(name)}, {"time", UtcNow()}, {"data", std::move(values)}};
  // Bytes that are not UTF-8 are replaced rather than refused: an event is never lost to a bad name.
  std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);

  if (FilePath().empty()) return AnalyticsResult::WriteFailed;  // no data folder: nothing is kept
  text += '\n';
  std::error_code ec;
  std::filesystem::create_directories(Paths::DataDir(), ec);
  std::string why = AppendWhole(FilePath(), text);
  if (!why.empty()) {
    // Said once until a write works again, not for every event.
    if (!g_warned) Log::Warning("ANALYTICS: cannot write " + FilePath().string() + ": " + why);
    g_warned = true;
    return AnalyticsResult::WriteFailed;
  }
  g_warned = false;
  SyncDataFolder();
  return AnalyticsResult::Ok;
}

}  // namespace bq
