#pragma once
// The ways a player who has not thought about a level taps it: every box at
// once, in a row either way, one box alone, any few boxes in any order, and
// random orders at random times.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "play/solution_replay.h"
#include "tools/level_lab/lab_game.h"

namespace lab {

struct Strategy {
  std::string name;
  std::vector<SolutionTap> taps;
};

/// The first moment a tap is taken (the level's fade-in is over).
inline constexpr float kFirstTap = 1.05f;

/// The naive strategies for these boxes (left to right), without repeats:
/// the same taps under two names are played once, under the first name.
std::vector<Strategy> NaiveStrategies(const std::vector<Box>& boxes);
/// One random attempt: every box, in a random order, at random times in
/// [kFirstTap, kFirstTap + 4 s].
Strategy RandomStrategy(const std::vector<Box>& boxes, std::mt19937& random);

}  // namespace lab
