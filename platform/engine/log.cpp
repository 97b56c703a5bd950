#include "platform/engine/log.h"

#include <cstdio>
#include <map>
#include <memory>

namespace bq {
namespace {
struct LogState {
  std::map<int, Log::Sink> sinks;
  int nextId = 1;
  bool console = true;
  bool verbose = false;
  std::unique_ptr<FILE, int (*)(FILE*)> file{nullptr, &fclose};
};
LogState& State() {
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
    std::fprintf(s.file.get(), "[%s] %s\n", LevelName(level), line.text.c_str());
    std::fflush(s.file.get());
  }
  // Copy so a sink may remove itself while we walk the list.
  auto sinks = s.sinks;
  for (auto& [id, sink] : sinks) sink(line);
}

int Log::AddSink(Sink sink) {
  LogState& s = State();
  int id = s.nextId++;
  s.sinks[id] = std::move(sink);
  return id;
}

void Log::RemoveSink(int id) { State().sinks.erase(id); }

void Log::SetConsole(bool enabled, bool verbose) {
  State().console = enabled;
  State().verbose = verbose;
}

void Log::SetFile(const std::string& path) {
  State().file.reset(path.empty() ? nullptr : std::fopen(path.c_str(), "a"));
}

LogCapture::LogCapture() {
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
