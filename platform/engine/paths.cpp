/*
 * Works out which folders the program reads from and writes to, by trying explicit choices,
 * environment variables and system defaults in a fixed order. The data folder is settled on first
 * use and kept in one shared state, together with the reason when it could not be made. The log
 * and screenshot lookups use their own candidates first and fall back on that folder. Failure
 * shows as an empty path, so callers test for empty before writing.
 */
#include "platform/engine/paths.h"

#include <SDL.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace bq {
namespace {
// Once resolved, exactly one of dir and problem is non-empty.
struct DataDirState {
  bool resolved = false;
  bool chosen = false;  // by --data-dir or BRISQUEL_DATA_DIR
  fs::path dir;
  std::string problem;
};
DataDirState& State() {
  static DataDirState s;
  return s;
}
bool LooksLikeAssets(const fs::path& p) {
  std::error_code ec;
  return fs::is_directory(p / "Scenes", ec) && fs::is_directory(p / "Resources", ec);
}
// A variable set to the empty string counts as unset.
const char* Env(const char* name) {
  const char* v = std::getenv(name);
  return v && *v ? v : nullptr;
}
// Makes `dir` (and its parents); the reason when it cannot be a folder.
std::string MakeFolder(const fs::path& dir) {
  std::error_code ec;
  // An existing folder makes this call return false, so the directory test that follows decides
  // success instead.
  fs::create_directories(dir, ec);
  if (fs::is_directory(dir, ec)) return {};
  return ec ? ec.message() : std::string("it is not a folder");
}
void UseFolder(DataDirState& s, const fs::path& dir) {
  s.resolved = true;
  std::string why = MakeFolder(dir);
  if (why.empty()) {
    s.dir = dir;
    s.problem.clear();
  } else {
    s.dir.clear();
    s.problem = "cannot make the data folder " + dir.string() + ": " + why;
  }
}
}  // namespace

const fs::path& Paths::DataDir() {
  DataDirState& s = State();
  // Tests the flag, not the path: a failed attempt is remembered too, and is not repeated until
  // SetDataDir or ResetDataDir.
  if (s.resolved) return s.dir;
  if (const char* env = Env("BRISQUEL_DATA_DIR")) {
    // Stays true even if the folder cannot be made; there is no fallback to the SDL folder then,
    // and LogDir comes back empty as well.
    s.chosen = true;
    UseFolder(s, env);
  } else if (char* pref = SDL_GetPrefPath("", "brisquel")) {
    UseFolder(s, pref);
    // SDL hands over ownership of the string; UseFolder has already copied it into a path.
    SDL_free(pref);
  } else {
    // SDL makes the folder itself and fails when it cannot.
    s.resolved = true;
    s.dir.clear();
    s.problem = std::string("cannot make the data folder: ") + SDL_GetError();
  }
  return s.dir;
}

void Paths::SetDataDir(const fs::path& dir) {
  DataDirState& s = State();
  s.chosen = true;
  UseFolder(s, dir);
}

const std::string& Paths::DataDirProblem() {
  DataDir();
  return State().problem;
}

fs::path Paths::DataFile(std::string_view name) {
  const fs::path& dir = DataDir();
  return dir.empty() ? fs::path() : dir / name;
}

void Paths::ResetDataDir() { State() = DataDirState{}; }

fs::path Paths::LogDir() {
  // Called for its effect: chosen means nothing until the data folder is resolved.
  DataDir();
  if (State().chosen) return State().dir;
  fs::path dir;
  if (const char* env = Env("XDG_STATE_HOME"))
    dir = fs::path(env) / "brisquel";
  else if (const char* home = Env("HOME"))
    dir = fs::path(home) / ".local/state/brisquel";
  else
    return DataDir();
  return MakeFolder(dir).empty() ? dir : DataDir();
}

// The last usable line wins, and malformed or relative values leave the earlier result alone. With
// home /home/u, "$HOME/Pics" gives rest "Pics" and so /home/u/Pics.
fs::path Paths::PicturesDirFrom(std::string_view userDirs, const fs::path& home) {
  std::istringstream in{std::string(userDirs)};
  fs::path found;
  for (std::string line; std::getline(in, line);) {
    size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line[start] == '#') continue;
    std::string_view l = std::string_view(line).substr(start);
    constexpr std::string_view key = "XDG_PICTURES_DIR=";
    if (!l.starts_with(key)) continue;
    std::string_view v = l.substr(key.size());
    if (v.size() < 2 || v.front() != '"') continue;
    size_t close = v.find('"', 1);
    if (close == std::string_view::npos) continue;
    v = v.substr(1, close - 1);
    // Only "$HOME/..." and absolute paths are allowed; "$HOME/" alone turns the folder off.
    if (v.starts_with("$HOME")) {
      // Leading slashes must go, because joining an absolute path would discard home.
      std::string_view rest = v.substr(5);
      while (rest.starts_with('/')) rest.remove_prefix(1);
      found = rest.empty() ? fs::path() : home / rest;
    } else if (v.starts_with('/')) {
      found = fs::path(v);
    }
  }
  return found;
}

fs::path Paths::PicturesDir() {
  const char* home = Env("HOME");
  if (home) {
    fs::path config = Env("XDG_CONFIG_HOME") ? fs::path(Env("XDG_CONFIG_HOME")) : fs::path(home) / ".config";
    std::ifstream in(config / "user-dirs.dirs");
    if (in) {
      std::stringstream text;
      text << in.rdbuf();
      fs::path dir = PicturesDirFrom(text.str(), home);
      // A folder that cannot be made falls through to ~/Pictures, which is used but never created.
      if (!dir.empty() && MakeFolder(dir).empty()) return dir;
    }
    std::error_code ec;
    fs::path pictures = fs::path(home) / "Pictures";
    if (fs::is_directory(pictures, ec)) return pictures;
  }
  return DataDir();
}

fs::path Paths::FindAssets(const fs::path& executable) {
  if (const char* env = std::getenv("BRISQUEL_ASSETS"); env && *env && LooksLikeAssets(env)) return env;
  std::error_code ec;
  // Links are followed, so a program started through a symlink searches beside its real file.
  fs::path exe = fs::weakly_canonical(executable, ec);
  fs::path bin = exe.parent_path();
  // libexec/brisquel/ when installed; in a build tree the program's folder holds a link named
  // "assets" to the source tree's assets. Nothing else is looked at, so a moved install never
  // reads some other copy of the game's files.
  for (const fs::path& candidate : {bin / "../../share/brisquel/assets", bin / "../share/brisquel/assets", bin / "assets"})
    if (LooksLikeAssets(candidate)) return fs::weakly_canonical(candidate, ec);
  return {};
}

}  // namespace bq
