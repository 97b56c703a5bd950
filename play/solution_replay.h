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
// later; a tap acts at the physics step boundary at or after its time, the
// steps lying every 20 ms from the level's start); "stars" is what the solution earns; "timeLimit" (optional, default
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

/// How a replay is run.
struct ReplayOptions {
  /// Frames a second of the display being played on; every frame lasts the
  /// same whole number of microseconds (1/60 s is 16667 us).
  int fps = 60;
  /// The screen the level is shown on, in pixels: what the camera fits to and
  /// where the taps land. 0 keeps the screen as it is (a window's own size);
  /// RunHeadless takes 1280x720 then.
  int width = 0, height = 0;
  /// Play it as a retry of the level scene already loaded (the header's
  /// retry button: the level is created again in place) instead of loading
  /// the scene afresh. Without a level scene in play it loads one.
  bool retry = false;
  /// A tap on a box that is no longer there, or that its tap does not break,
  /// is a tap on empty ground and the run goes on. Off for the shipped
  /// solutions, where either is a fault; the level lab's naive players do it
  /// all the time (a box a blast already broke).
  bool missedTapsPlayOn = false;
};

struct ReplayResult {
  bool won = false;
  int stars = 0;           ///< the level controller's count at the win
  /// Seconds of game time from the level's start to the win, rounded up to
  /// the physics step boundary it falls before (the same at every frame rate).
  float winTime = -1;
  /// PhysicsSystem::StateHash (every body's position, angle and velocities)
  /// in the frame of the win, or at the end of a run that was not won.
  uint64_t stateHash = 0;
  int steps = 0;           ///< physics steps from the level's start to the win (or the end)
  std::string problem;     ///< why the replay could not run (no level, a missing or unmoved box)
};

/// The state hash as 16 hexadecimal digits, as the game prints it.
std::string StateHashText(uint64_t hash);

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
  /// in frames of `options.fps`, on the engine's systems as they are (drawing
  /// too, when the engine has a renderer).
  static ReplayResult Run(bq::Engine& engine, const Solution& solution, const ReplayOptions& options = {},
                          const FrameHook& hook = {});
  static ReplayResult Run(bq::Engine& engine, const Solution& solution, const FrameHook& hook) {
    return Run(engine, solution, ReplayOptions{}, hook);
  }
  /// Starts the level and runs with no taps for `seconds`; the result says
  /// whether it was won anyway.
  static ReplayResult RunIdle(bq::Engine& engine, int level, float seconds, const ReplayOptions& options = {});

  /// Plays `solution` in an engine of its own that has everything a level
  /// needs except drawing: physics, input, tweens, the interface layer and
  /// silent audio. Nothing is drawn, so a run takes a fraction of its game
  /// time. Needs the game's types registered (RegisterGameTypes), the
  /// assets (bq::Resources::SetAssetsRoot) and an open
  /// preferences store: the win is stored as a player's would be, so open it
  /// in memory (bq::Preferences::OpenInMemory) to leave a player's file alone.
  /// The hub's run statics are cleared before and after. Not reentrant: one
  /// engine runs at a time on a thread.
  static ReplayResult RunHeadless(const Solution& solution, const ReplayOptions& options = {});
};
