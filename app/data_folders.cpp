#include "app/data_folders.h"

#include "platform/engine/data_folder_lock.h"
#include "platform/engine/log.h"
#include "platform/engine/paths.h"
#include "platform/engine/preferences.h"
#include "platform/ui/screen_note.h"

namespace bq {

void SetUpDataFolders(const std::string& dataDir, bool verbose) {
  if (!dataDir.empty()) Paths::SetDataDir(dataDir);
  Log::SetConsole(true, verbose);
  if (auto logDir = Paths::LogDir(); !logDir.empty()) Log::SetFile((logDir / "brisquel.log").string());
  const std::string& problem = Paths::DataDirProblem();
  if (problem.empty()) {
    // A second game on the same folder plays on, but saves nothing: the
    // first one's progress is never overwritten.
    std::string busy = LockDataFolder(Paths::DataDir());
    if (!busy.empty()) Log::Warning("PREFERENCES: " + busy + "; progress in this window will not be saved");
    Preferences::Open(Paths::DataFile("prefs.json"), busy);
    return;
  }
  // Never a stand-in folder somewhere the player would not look (a shared
  // temporary folder is lost at reboot): play on, keep nothing.
  Preferences::OpenInMemory();
  Log::Error("brisquel: " + problem + ". Playing on without saving progress, settings or pictures.");
  ScreenNote::Show("Progress will not be saved: " + problem, 12.f);
}

}  // namespace bq
