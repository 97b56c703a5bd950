#pragma once
// Where the game keeps its files: the player's data folder (saves, settings,
// the face picture, screenshots) and the assets folder it reads.
#include <filesystem>
#include <string>

namespace bq {

class Paths {
 public:
  /// The persistent data folder. Chosen, in order, by SetDataDir (the
  /// --data-dir option), the BRISQUEL_DATA_DIR environment variable, and the
  /// system's per-user data folder (~/.local/share/brisquel/).
  static const std::filesystem::path& DataDir();
  static void SetDataDir(const std::filesystem::path& dir);
  /// The folder for logs: $XDG_STATE_HOME/brisquel or ~/.local/state/brisquel.
  static std::filesystem::path StateDir();
  /// Finds the assets folder: BRISQUEL_ASSETS, next to the executable
  /// (../share/brisquel/assets from bin/), or the source tree. Empty if none.
  static std::filesystem::path FindAssets(const std::filesystem::path& executable);
};

}  // namespace bq
