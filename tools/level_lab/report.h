#pragma once
// The lab's reports: one level as JSON (what a worker process hands back),
// all levels as a readable table, and the gates a level must pass.
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/level_lab/measure.h"

namespace lab {

nlohmann::json ToJson(const LevelReport& r);
LevelReport FromJson(const nlohmann::json& j);

/// A Markdown table, one row a level, and a summary by blocks of 12 levels.
std::string Table(const std::vector<LevelReport>& levels);

/// One gate a level (or a world's run of levels) must pass.
struct GateResult {
  std::string gate;
  int level = 0;        ///< 0 for a gate over a run of levels
  bool held = true;
  std::string detail;
  bool waived = false;  ///< a known failure, listed in the gates file, that does not fail the run
};

/// Which gates run, and the levels each one waits for (levels not yet
/// redesigned): read from a gates file such as
///   { "gates": ["solution", "at-once"], "waived": { "at-once": [4, 5] } }
struct GateSet {
  std::string which = "all";
  std::map<std::string, std::set<int>> waived;
  /// nullopt (with `error` naming the file and field) when malformed.
  static std::optional<GateSet> Load(const std::filesystem::path& file, std::string& error);
};

/// The gates named in `which` ("all" or a comma-separated list of names; see
/// GateNames) over these levels.
std::vector<GateResult> Gates(const std::vector<LevelReport>& levels, const std::string& which);
/// The same, with the set's waivers marked.
std::vector<GateResult> Gates(const std::vector<LevelReport>& levels, const GateSet& set);
std::vector<std::string> GateNames();

}  // namespace lab
