#pragma once
// Replays a level's recorded solution: the level is started as a player
// would start it, each tap is injected as a real touch at the named box's
// current screen position at its game time (so it goes through input and the
// level's tap dispatch), and the run ends at the win or at the time limit.
//
// A solution file sits beside its level template
// (assets/Resources/Prefabs/Levels/Level_N.solution.json):
//   { "level": 7, "stars": 3, "timeLimit": 30,
//     "taps": [ { "box": "Blocks/Crate", "time": 1.5 }, ... ] }
// "box" is the path of the box under the level's root entity (child names
// joined by "/"); "time" is in seconds of game time from the level's start
// (taps are accepted once the 1 s fade-in is over, so the first is at 1.05 or
// later); "stars" is what the solution earns; "timeLimit" (optional, default
// 30) bounds the run. An optional "shotTime" names the moment a level
// screenshot shows (default: 0.6 s after the last tap).
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace bq {
class Engine;
}

struct SolutionTap {
  std::string box;
  float time = 0;
};

struct Solution {
  int level = 0;
  int stars = 0;
  float timeLimit = 30;
  std::optional<float> shotTime;
  std::vector<SolutionTap> taps;

  /// Reads a solution file; nullopt (logged, naming the file and the field) when malformed.
  static std::optional<Solution> Load(const std::filesystem::path& file);
  /// The solution file of a level, in the assets' level folder.
  static std::filesystem::path FileFor(int level);
};

/// How a replay runs: the frame length, and what a tap on a box that is no
/// longer there does (the shipped solutions must never do that; the level
/// lab's naive strategies do it all the time, e.g. tapping a box a blast
/// already broke).
struct ReplayOptions {
  int64_t frameMicros = 16667;     ///< one frame of game time (16667: 60 frames a second)
  bool missedTapsPlayOn = false;   ///< a tap that breaks nothing is a tap on empty ground, not a problem
};

struct ReplayResult {
  bool won = false;
  int stars = 0;          ///< the level controller's count at the win
  float winTime = -1;     ///< game time from the level's start to the win
  std::string problem;    ///< why the replay could not run (no level, a missing or unmoved box)
};

class SolutionReplay {
 public:
  /// Called after every frame with the game time since the level's start;
  /// returning false ends the run there.
  using FrameHook = std::function<bool(float seconds)>;

  /// Brings up the run-long controllers (as the menu would), stores `level`
  /// as the current level through the progress store's key and loads the
  /// "Level" scene. The engine must have its systems installed.
  static void StartLevel(bq::Engine& engine, int level);
  /// Plays `solution` from the level's start until the win or its time limit,
  /// in frames of `options.frameMicros` of game time.
  static ReplayResult Run(bq::Engine& engine, const Solution& solution, const FrameHook& hook = {},
                          const ReplayOptions& options = {});
  /// Starts the level and runs with no taps for `seconds`; the result says
  /// whether it was won anyway.
  static ReplayResult RunIdle(bq::Engine& engine, int level, float seconds);
};
