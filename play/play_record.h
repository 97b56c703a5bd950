#pragma once
// The record of play: per level the attempts, the wins, the best stars, the
// best time and the hints used, kept in the preferences store beside the
// progress (added keys only; progress keys are never touched here) and
// saved through its whole-file save. The player's best run (the winning
// attempt with the most stars, then the fastest) is a solution file in the
// same data folder: "best/Level_N.solution.json".
#include <filesystem>
#include <optional>

#include "play/solution_replay.h"

struct LevelRecord {
  int attempts = 0;       ///< attempts the player started (demonstrations do not count)
  int wins = 0;
  int bestStars = 0;      ///< 0 until a win; a win counts at least one star, as progress does
  std::optional<float> bestTime;  ///< seconds from the level's start to its fastest win
  int hintsUsed = 0;      ///< the highest rung of the hint ladder taken, 0 to 3
  int failsSinceWin = 0;  ///< attempts ended without a win since the last win
  bool wonAfterDemo = false;  ///< won after its hint ladder showed the whole solution

  static LevelRecord Load(int level);
};

namespace RecordOfPlay {

inline constexpr const char* string_attempts = "playAttempts_";
inline constexpr const char* string_wins = "playWins_";
inline constexpr const char* string_bestStars = "playBestStars_";
inline constexpr const char* string_bestTime = "playBestTime_";
inline constexpr const char* string_hintsUsed = "hintsUsed_";
inline constexpr const char* string_failsSinceWin = "playFailsSinceWin_";
inline constexpr const char* string_wonAfterDemo = "playWonAfterDemo_";

/// The player started an attempt at `level`.
void AttemptStarted(int level);
/// The attempt at `level` ended without a win (a retry, the menu, a lost level).
void AttemptFailed(int level);
/// The attempt was won with `stars` in `seconds`; `run` holds its taps and
/// becomes the best run when it beats the one kept.
void AttemptWon(int level, int stars, float seconds, const Solution& run);
/// The player took rung `hint` (1 to 3) of the level's hint ladder.
void HintTaken(int level, int hint);

/// Where the best run of `level` is kept; empty when progress is not kept in a file.
std::filesystem::path BestRunFile(int level);
/// The best run of `level`, when one was kept and reads back.
std::optional<Solution> BestRun(int level);

}  // namespace RecordOfPlay
