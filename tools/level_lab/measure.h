#pragma once
// What the lab measures on one level: its boxes and solution, how naive and
// random players fare, how wide each solution tap's 3-star window is, and
// the difficulty score that sums it up.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/level_lab/lab_game.h"

namespace lab {

/// A frame rate and how many phases against the 50 Hz physics steps are tried.
struct FrameRate {
  int fps = 60;
  int phases = 1;
};

struct Options {
  std::vector<FrameRate> rates{{30, 3}, {60, 6}, {100, 2}, {144, 4}};
  int randomAttempts = 20;   ///< per frame rate
  uint32_t seed = 21;
  float sweepStep = 0.1f;    ///< seconds between tap times of the window sweep
  float sweepFrom = 1.05f;   ///< the first moment a tap is taken
  float sweepTo = 6.05f;     ///< the sweep's last time (later for later taps)
};

/// Shares of attempts reaching at least 1, 2 and 3 stars.
struct Share {
  int attempts = 0;
  int won[3] = {0, 0, 0};
  double Of(int stars) const { return attempts ? static_cast<double>(won[stars - 1]) / attempts : 0; }
  void Add(int stars) {
    ++attempts;
    for (int s = 1; s <= 3; ++s) won[s - 1] += stars >= s;
  }
};

/// The 3-star window of one solution tap: the times around the shipped one at
/// which moving only that tap still earns the solution's stars in every phase.
struct TapWindow {
  std::string box;
  float shipped = 0;
  float from = 0, to = 0;      ///< the narrowest frame rate's window
  float narrowest = 0;         ///< its width in seconds
  bool wholeSweep = false;     ///< any time in the sweep works at every frame rate
};

struct LevelReport {
  int level = 0;
  int taps = 0;
  std::vector<Box> boxes;
  std::vector<std::string> decoys;   ///< boxes whose tap loses stars or the level
  std::vector<std::string> outOfFrame;  ///< pieces drawn outside the playfield or in the header
  int solutionStars = 0;             ///< the shipped file's claim
  int solutionWorst = 0;             ///< the fewest stars the solution earns at any frame rate and phase
  float solutionWinTime = 0;
  Share naive, random;
  std::vector<std::string> naiveAlways3;  ///< "strategy @ fps" winning 3 stars in every phase
  bool allAtOnce3 = false;           ///< every box at once: 3 stars in every phase at 60 fps
  bool orderMatters = false;
  bool timingMatters = false;
  std::vector<TapWindow> windows;
  float narrowestWindow = 0;
  double difficulty = 0;
  int attempts = 0;                  ///< games played to measure the level
  double seconds = 0;                ///< wall time they took
  std::string problem;               ///< set when the level could not be measured
};

LevelReport MeasureLevel(LabGame& game, int level, const Options& options);

/// The score from 0 (trivial) to 10, from the measured shares and windows
/// (the README explains the weights).
double DifficultyScore(const LevelReport& r);

}  // namespace lab
