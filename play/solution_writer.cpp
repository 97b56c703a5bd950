/*
 * Turns a solution into JSON text, stores it on disk, and reads back just the win time from such a
 * file. Writing reports failure as a message, while reading answers nullopt for whatever it cannot
 * use.
 */
#include "play/solution_writer.h"

#include <cmath>
#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/engine/file_read.h"
#include "platform/engine/preferences.h"

namespace {

// Game times are whole microseconds; written in seconds to the microsecond,
// so a time read back lands on the same step boundary.
double Seconds(float s) { return std::round(static_cast<double>(s) * 1e6) / 1e6; }

}  // namespace

std::string SolutionText(const Solution& s, std::optional<float> winTime) {
  nlohmann::ordered_json j;
  j["level"] = s.level;
  j["stars"] = s.stars;
  j["timeLimit"] = Seconds(s.timeLimit);
  if (winTime) j["winTime"] = Seconds(*winTime);
  nlohmann::ordered_json taps = nlohmann::ordered_json::array();
  // Widening the float alone would expose its error: 1.05f becomes 1.04999995..., which Seconds
  // rounds to 1050000 us and so writes as 1.05.
  for (const SolutionTap& t : s.taps) taps.push_back({{"box", t.box}, {"time", Seconds(t.time)}});
  j["taps"] = std::move(taps);
  return j.dump(1) + "\n";
}

std::string WriteSolution(const std::filesystem::path& file, const Solution& s, std::optional<float> winTime) {
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  // A folder that already exists leaves ec clear, as does a bare file name, which skips the
  // creation.
  if (ec) return "cannot make the folder " + file.parent_path().string() + " (" + ec.message() + ")";
  return bq::WriteFileAtomically(file, SolutionText(s, winTime));
}

std::optional<float> SolutionWinTime(const std::filesystem::path& file) {
  std::string text;
  if (!bq::ReadWholeFile(file, text, size_t(16) << 20).ok()) return std::nullopt;
  // With exceptions off, malformed text gives a discarded value, which the is_object test below
  // turns away.
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (!j.is_object() || !j.contains("winTime") || !j["winTime"].is_number()) return std::nullopt;
  double t = j["winTime"].get<double>();
  if (!std::isfinite(t) || t < 0) return std::nullopt;
  return static_cast<float>(t);
}
