#pragma once
// Diagnostic log with info, warning and error lines. Sinks receive every line;
// tests install a capture sink to read what was logged.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace bq {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  using Sink = std::function<void(const LogLine&)>;
  static void Info(std::string_view text);
  static void Warning(std::string_view text);
  static void Error(std::string_view text);
  static void Write(LogLevel level, std::string_view text);

  /// Adds a sink; returns an id for RemoveSink.
  static int AddSink(Sink sink);
  static void RemoveSink(int id);
  /// Whether lines also go to standard error (on by default; info lines only when verbose).
  static void SetConsole(bool enabled, bool verbose);
  /// Appends every line to a file as well, each with the local date and time.
  /// A file that has reached `rotateBytes` is renamed to "<path>.1" (the older
  /// ones to ".2" and ".3"; the oldest is dropped) before the next line goes
  /// in, so a few runs are kept and the log never grows without end. An empty
  /// path closes the file.
  static void SetFile(const std::string& path, long rotateBytes = kRotateBytes);
  static constexpr long kRotateBytes = 1 << 20;
  static constexpr int kKeptFiles = 3;
};

/// Collects log lines for as long as it lives.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  const std::vector<LogLine>& Lines() const { return lines_; }
  bool Contains(std::string_view text) const;               ///< any line containing text
  int Count(std::string_view text) const;                   ///< lines containing text
  bool Contains(LogLevel level, std::string_view text) const;
  void Clear() { lines_.clear(); }

 private:
  int id_;
  std::vector<LogLine> lines_;
};

}  // namespace bq
