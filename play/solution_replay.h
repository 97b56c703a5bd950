#pragma once
// Replays a level's recorded solution: the level is started as a player
// would start it, each tap is injected as a real touch at the named box's
// current screen position at its game time, and the run ends at the win or
// at the time limit.
//
// A solution file sits beside its level template
// (assets/Resources/Prefabs/Levels/Level_N.solution.json):
//   { "level": 7, "stars": 3, "timeLimit": 30,
//     "taps": [ { "box": "Boxes/Crate", "time": 1.5 }, ... ] }
// "box" is the path of the box under the level's root entity; "time" is in
// seconds of game time from the level's start (taps open after its 1 s fade).
#include <filesystem>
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
  std::vector<SolutionTap> taps;

  /// Reads a solution file; nullopt (logged, naming the file and the field) when malformed.
  static std::optional<Solution> Load(const std::filesystem::path& file);
  static std::filesystem::path FileFor(int level);  ///< in the assets' level folder
};

struct ReplayResult {
  bool won = false;
  int stars = 0;          ///< the level controller's count at the win
  float winTime = -1;     ///< game time from the level's start to the win check
  std::string problem;    ///< why the replay could not run (a missing box, no level)
};

class SolutionReplay {
 public:
  /// Brings up the run-long controllers (as the menu would) and loads the
  /// "Level" scene at `level`. The engine must have its systems installed.
  static void StartLevel(bq::Engine& engine, int level);
  /// Plays `solution` from the level's start until the win or its time limit.
  /// Frames are 1/60 s of game time.
  static ReplayResult Run(bq::Engine& engine, const Solution& solution);
  /// Starts the level and runs with no taps for `seconds`; the result says
  /// whether it was won anyway.
  static ReplayResult RunIdle(bq::Engine& engine, int level, float seconds);
};
