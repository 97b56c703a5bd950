#include "platform/engine/paths.h"

#include <SDL.h>

#include <cstdlib>

namespace fs = std::filesystem;

namespace bq {
namespace {
fs::path& DataDirStorage() {
  static fs::path dir;
  return dir;
}
bool LooksLikeAssets(const fs::path& p) {
  std::error_code ec;
  return fs::is_directory(p / "Scenes", ec) && fs::is_directory(p / "Resources", ec);
}
}  // namespace

const fs::path& Paths::DataDir() {
  fs::path& dir = DataDirStorage();
  if (dir.empty()) {
    if (const char* env = std::getenv("BRISQUEL_DATA_DIR"); env && *env) {
      dir = env;
    } else if (char* pref = SDL_GetPrefPath("", "brisquel")) {
      dir = pref;
      SDL_free(pref);
    } else {
      dir = fs::temp_directory_path() / "brisquel";
    }
    std::error_code ec;
    fs::create_directories(dir, ec);
  }
  return dir;
}

void Paths::SetDataDir(const fs::path& dir) {
  DataDirStorage() = dir;
  std::error_code ec;
  fs::create_directories(dir, ec);
}

fs::path Paths::StateDir() {
  fs::path dir;
  if (const char* env = std::getenv("XDG_STATE_HOME"); env && *env) dir = fs::path(env) / "brisquel";
  else if (const char* home = std::getenv("HOME"); home && *home) dir = fs::path(home) / ".local/state/brisquel";
  else dir = DataDir() / "logs";
  std::error_code ec;
  fs::create_directories(dir, ec);
  return dir;
}

fs::path Paths::FindAssets(const fs::path& executable) {
  if (const char* env = std::getenv("BRISQUEL_ASSETS"); env && *env && LooksLikeAssets(env)) return env;
  std::error_code ec;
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
