#pragma once
// Writes a solution (the taps of a won attempt) in the format that
// Solution::Load reads: level, stars, timeLimit and the taps, each a box's
// path under the level's root and the game time of the step boundary it
// acted at.
#include <filesystem>
#include <optional>
#include <string>

#include "play/solution_replay.h"

/// The solution as the JSON text of a solution file. `winTime`, when given,
/// is written as "winTime" (seconds from the level's start to the win): the
/// reader passes over it, the record of a player's best run keeps it.
std::string SolutionText(const Solution& solution, std::optional<float> winTime = std::nullopt);
/// Writes the file whole (a temporary file renamed over the old one, so a
/// crash never leaves half of it). Empty on success, else why not.
std::string WriteSolution(const std::filesystem::path& file, const Solution& solution,
                          std::optional<float> winTime = std::nullopt);
/// The "winTime" of a file SolutionText wrote, when it has one.
std::optional<float> SolutionWinTime(const std::filesystem::path& file);
