#pragma once
// One running game per data folder. Two instances saving into one folder
// would each overwrite the other's progress; the first to start holds a lock
// on the folder for as long as it runs, and a second one learns of it.
#include <filesystem>
#include <string>

namespace bq {

/// Takes the lock on `dir` (the file "brisquel.lock" in it) for the life of
/// the process. Returns an empty string when this process holds it (or the
/// folder cannot hold a lock file at all, a read-only folder: nothing will be
/// saved there anyway), else the reason: another instance holds it.
std::string LockDataFolder(const std::filesystem::path& dir);

}  // namespace bq
