#include "platform/services/analytics.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/engine/log.h"
#include "platform/engine/paths.h"

namespace bq {

namespace {
bool g_enabled = true;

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
  for (auto& [key, v] : data)
    std::visit([&](const auto& x) { values[key] = x; }, v.value());
  nlohmann::json line = {{"event", std::string(name)}, {"time", UtcNow()}, {"data", std::move(values)}};
  // Bytes that are not UTF-8 are replaced rather than refused: an event is never lost to a bad name.
  std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);

  if (FilePath().empty()) return AnalyticsResult::WriteFailed;  // no data folder: nothing is kept
  std::error_code ec;
  std::filesystem::create_directories(Paths::DataDir(), ec);
  std::ofstream out(FilePath(), std::ios::app | std::ios::binary);
  if (!out) {
    Log::Warning("ANALYTICS: cannot write " + FilePath().string());
    return AnalyticsResult::WriteFailed;
  }
  out << text << '\n';
  out.flush();
  return out ? AnalyticsResult::Ok : AnalyticsResult::WriteFailed;
}

}  // namespace bq
