/*
 * Sends each log line to standard error, to an optional file and to the registered sinks, in that
 * order. All settings live in one shared state object, and the Info, Warning and Error shortcuts
 * go through Write. The file is rotated both when it is opened and after a write that reaches the
 * limit. LogCapture is simply a sink tied to an object's lifetime.
 */
#include "platform/engine/log.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <map>
#include <memory>

namespace bq {
namespace {
struct LogState {
  std::map<int, Log::Sink> sinks;
  int nextId = 1;
  bool console = true;
  bool verbose = false;
  // fclose runs whenever the pointer is reset or replaced, but not while it is null.
  std::unique_ptr<FILE, int (*)(FILE*)> file{nullptr, &fclose};
  std::string filePath;
  long rotateBytes = Log::kRotateBytes;
};
LogState& State() {
  // Built on first use, so logging works even from the constructors of other static objects.
  static LogState s;
  return s;
}
const char* LevelName(LogLevel l) {
  switch (l) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "";
}
// "2026-12-25 05:44:44.123", local time.
std::string Timestamp() {
  using namespace std::chrono;
  auto now = system_clock::now();
  std::time_t t = system_clock::to_time_t(now);
  std::tm tm{};
  localtime_r(&t, &tm);
  int ms = static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d.%03d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                tm.tm_hour, tm.tm_min, tm.tm_sec, ms);
  return buf;
}

// log.2 -> log.3, log.1 -> log.2, log -> log.1; the oldest is overwritten.
void Rotate(const std::string& path) {
  std::error_code ec;
  // Runs from the highest number down so that no file is overwritten before it has moved: .2 to
  // .3, then .1 to .2. Errors are ignored because the older files may not exist yet.
  for (int i = Log::kKeptFiles - 1; i >= 1; --i)
    std::filesystem::rename(path + "." + std::to_string(i), path + "." + std::to_string(i + 1), ec);
  std::filesystem::rename(path, path + ".1", ec);
}

void OpenFile(LogState& s) {
  std::error_code ec;
  auto size = std::filesystem::file_size(s.filePath, ec);
  if (!ec && static_cast<long>(size) >= s.rotateBytes) Rotate(s.filePath);
  // If opening fails the pointer is null, and Write then skips the file while the console and
  // sinks carry on.
  s.file.reset(std::fopen(s.filePath.c_str(), "a"));
}
}  // namespace

void Log::Info(std::string_view t) { Write(LogLevel::Info, t); }
void Log::Warning(std::string_view t) { Write(LogLevel::Warning, t); }
void Log::Error(std::string_view t) { Write(LogLevel::Error, t); }

void Log::Write(LogLevel level, std::string_view text) {
  LogState& s = State();
  LogLine line{level, std::string(text)};
  if (s.console && (level != LogLevel::Info || s.verbose))
    std::fprintf(stderr, "[%s] %s\n", LevelName(level), line.text.c_str());
  if (s.file) {
    std::fprintf(s.file.get(), "%s [%s] %s\n", Timestamp().c_str(), LevelName(level), line.text.c_str());
    std::fflush(s.file.get());
    // Checked after the write, so a line is never split: with a limit of 100, a file at 95 takes a
    // 20-byte line, is rotated at 115, and the next line starts a new file.
    if (std::ftell(s.file.get()) >= s.rotateBytes) {
      s.file.reset();
      OpenFile(s);
    }
  }
  // Copy so a sink may remove itself while we walk the list.
  auto sinks = s.sinks;
  for (auto& [id, sink] : sinks) sink(line);
}

int Log::AddSink(Sink sink) {
  LogState& s = State();
  // Ids are never reused, so removing an old id twice cannot hit a newer sink.
  int id = s.nextId++;
  s.sinks[id] = std::move(sink);
  return id;
}

void Log::RemoveSink(int id) { State().sinks.erase(id); }

void Log::SetConsole(bool enabled, bool verbose) {
  State().console = enabled;
  State().verbose = verbose;
}

void Log::SetFile(const std::string& path, long rotateBytes) {
  LogState& s = State();
  s.file.reset();
  s.filePath = path;
  s.rotateBytes = rotateBytes > 0 ? rotateBytes : kRotateBytes;
  if (!path.empty()) OpenFile(s);
}

LogCapture::LogCapture() {
  // The sink holds this, which is why the class cannot be copied and the destructor must remove
  // it.
  id_ = Log::AddSink([this](const LogLine& l) { lines_.push_back(l); });
}
LogCapture::~LogCapture() { Log::RemoveSink(id_); }

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

int LogCapture::Count(std::string_view text) const {
  int n = 0;
  for (auto& l : lines_)
    if (l.text.find(text) != std::string::npos) ++n;
  return n;
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
  for (auto& l : lines_)
    if (l.level == level && l.text.find(text) != std::string::npos) return true;
  return false;
}

}  // namespace bq
