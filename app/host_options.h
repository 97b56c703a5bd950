#pragma once
// The command line of the game and what it asks the host to do.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace bq {

class Window;

struct HostOptions {
  std::string scene = "Menu";
  std::optional<double> seconds;  ///< stop after this much game time
  std::optional<int> frames;      ///< stop after this many frames
  std::string screenshot;         ///< PNG written after the last frame
  bool headless = false;
  int width = 1280, height = 720;
  bool fullscreen = false;
  bool sizeGiven = false;  ///< --size was given: the remembered window size is not used
  bool modeGiven = false;  ///< --windowed or --fullscreen was given
  std::string dataDir;
  std::optional<int> level;  ///< start playing this level (stored as the current level)
  std::string camera;        ///< a webcam device or a test picture for the face room
  bool editor = false;       ///< the authoring aids of an editor run
  bool verbose = false;      ///< info lines on the console too
  std::string replay;        ///< a level's recorded solution to play back
  std::string record;        ///< where won attempts are written as solutions (--record)

  /// Set by the host before InstallPlatform: the window drawn into.
  Window* window = nullptr;
};

struct ParsedCommandLine {
  HostOptions options;
  /// Set when the program should stop at once with this exit code
  /// (0 after --help or --version, 2 after a bad option); `message` says why.
  std::optional<int> exitCode;
  std::string message;
};

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args);
/// The checks that need the assets folder (set as the Resources root): a
/// --level above the last level, a --scene whose file leads outside the
/// Scenes folder. Empty when fine, else the message (exit status 2).
std::string CheckOptionsAgainstAssets(const HostOptions& options, const std::filesystem::path& assets);
/// The number of the last level in the assets (levels are numbered from 1).
int LastLevel(const std::filesystem::path& assets);
std::string UsageText();

}  // namespace bq
