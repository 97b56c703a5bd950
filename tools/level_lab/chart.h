#pragma once
// The difficulty curve as a picture: one bar a level (its difficulty score,
// coloured by world) and the share of random attempts that win 3 stars as a
// line over it.
#include <filesystem>
#include <string>
#include <vector>

#include "tools/level_lab/measure.h"

namespace lab {

/// Writes the chart as a PNG; false (with `error` set) when the file cannot be written.
bool WriteChart(const std::vector<LevelReport>& levels, const std::string& title, const std::filesystem::path& file,
                std::string& error);

}  // namespace lab
