#pragma once
// The player's folders at start-up: the data folder (saves, settings,
// pictures), the log beside it or in the state folder, and the preferences
// store. When the data folder cannot be made the game says so, on screen and
// in the log, and plays on without saving.
#include <string>

namespace bq {

/// `dataDir` is the --data-dir option (empty: the usual folder).
void SetUpDataFolders(const std::string& dataDir, bool verbose);

}  // namespace bq
