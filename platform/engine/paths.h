#pragma once
// Where the game keeps its files: the player's data folder (saves, settings,
// the face picture), the log, the screenshots, and the assets folder it reads.
#include <filesystem>
#include <string>
#include <string_view>

namespace bq {

class Paths {
 public:
  /// The persistent data folder. Chosen, in order, by SetDataDir (the
  /// --data-dir option), the BRISQUEL_DATA_DIR environment variable, and the
  /// system's per-user data folder (~/.local/share/brisquel/). Empty when the
  /// folder cannot be made: the game then plays on without saving rather
  /// than writing somewhere the player would not look (DataDirProblem says why).
  static const std::filesystem::path& DataDir();
  static void SetDataDir(const std::filesystem::path& dir);
  /// Why there is no data folder; empty when there is one.
  static const std::string& DataDirProblem();
  /// A file in the data folder; empty when there is no data folder, so that
  /// nothing is written into the working directory by mistake.
  static std::filesystem::path DataFile(std::string_view name);
  /// Forgets the data folder chosen so far (tests); the next DataDir() chooses again.
  static void ResetDataDir();

  /// The folder for the log: the data folder when one was chosen (--data-dir
  /// or BRISQUEL_DATA_DIR), else $XDG_STATE_HOME/brisquel or
  /// ~/.local/state/brisquel. Empty when none can be made.
  static std::filesystem::path LogDir();

  /// The folder for screenshots: the desktop's pictures folder
  /// (XDG_PICTURES_DIR in $XDG_CONFIG_HOME/user-dirs.dirs, made if missing),
  /// else ~/Pictures when it exists, else the data folder (empty without one).
  static std::filesystem::path PicturesDir();
  /// XDG_PICTURES_DIR read from the text of a user-dirs.dirs file, with
  /// $HOME replaced; empty when it is not set or names the home folder itself.
  static std::filesystem::path PicturesDirFrom(std::string_view userDirs, const std::filesystem::path& home);

  /// Finds the assets folder: BRISQUEL_ASSETS, next to the executable
  /// (../share/brisquel/assets from bin/), or the source tree. Empty if none.
  static std::filesystem::path FindAssets(const std::filesystem::path& executable);
};

}  // namespace bq
