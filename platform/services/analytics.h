#pragma once
// Analytics: named custom events with key-value data, appended as JSON lines
// to "analytics.jsonl" in the data folder. One line per event:
//   {"event":"LevelComplete","time":"2026-12-22T19:30:00Z","data":{"levelCompleted":3}}
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace bq {

enum class AnalyticsResult {
  Ok,
  Disabled,      ///< sending is switched off
  InvalidName,   ///< empty or over 100 characters
  TooManyItems,  ///< more than kMaxItems values
  WriteFailed,   ///< the file could not be written
};
std::string_view AnalyticsResultName(AnalyticsResult r);

/// One value of an event: text, a whole number, a number or a flag.
class AnalyticsValue {
 public:
  AnalyticsValue(std::string v) : value_(std::move(v)) {}          // NOLINT: values convert freely
  AnalyticsValue(const char* v) : value_(std::string(v)) {}        // NOLINT
  AnalyticsValue(std::string_view v) : value_(std::string(v)) {}   // NOLINT
  AnalyticsValue(int v) : value_(static_cast<int64_t>(v)) {}       // NOLINT
  AnalyticsValue(long v) : value_(static_cast<int64_t>(v)) {}      // NOLINT
  AnalyticsValue(long long v) : value_(static_cast<int64_t>(v)) {} // NOLINT
  AnalyticsValue(double v) : value_(v) {}                          // NOLINT
  AnalyticsValue(bool v) : value_(v) {}                            // NOLINT
  const std::variant<std::string, int64_t, double, bool>& value() const { return value_; }

 private:
  std::variant<std::string, int64_t, double, bool> value_;
};

class Analytics {
 public:
  static constexpr int kMaxItems = 50;

  /// Records one event. The name and the data are escaped by the JSON writer.
  static AnalyticsResult CustomEvent(std::string_view name, const std::map<std::string, AnalyticsValue>& data = {});
  template <class V>
  static AnalyticsResult CustomEvent(std::string_view name, const std::map<std::string, V>& data) {
    std::map<std::string, AnalyticsValue> values;
    for (auto& [k, v] : data) values.emplace(k, AnalyticsValue(v));
    return CustomEvent(name, values);
  }

  static void SetEnabled(bool enabled);
  static bool enabled();
  /// The events file (in Paths::DataDir()).
  static std::filesystem::path FilePath();
};

}  // namespace bq
