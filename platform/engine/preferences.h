#pragma once
// The preferences store: int, float and string values by key, kept in a
// JSON file in the player's data folder. Save() writes a temporary file,
// syncs it and renames it over the old one, so a crash mid-save leaves the
// old or the new file, never a broken one. A file that is not valid JSON is
// moved aside (kept for inspection) and the store starts empty; a value that
// cannot be read is dropped alone (logged, a copy of the file kept). Only
// values that read back are stored: no NaN, no infinity.
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace bq {

class Preferences {
 public:
  /// Opens the store at `file` (created on the first save). With a
  /// `noSaveReason` (another instance holds the data folder, say) the store
  /// is read but never written.
  static void Open(const std::filesystem::path& file, std::string noSaveReason = "");
  /// Why Save() will not write the file (a file that exists but cannot be
  /// read is never overwritten); empty when saving works.
  static const std::string& NoSaveReason();
  /// Forgets every value without touching the file (tests).
  static void OpenInMemory();
  static const std::filesystem::path& File();

  static int GetInt(std::string_view key, int defaultValue = 0);
  static float GetFloat(std::string_view key, float defaultValue = 0);
  static std::string GetString(std::string_view key, std::string_view defaultValue = "");
  static void SetInt(std::string_view key, int value);
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  /// Writes the store to disk; false (logged) when it could not be written.
  /// With background writing on, hands the store's text to the writer thread
  /// and returns true at once; a write that fails there is logged at the next
  /// Save() or Flush().
  static bool Save();
  /// Saves go to a writer thread (on) or are written before Save() returns
  /// (off, the default). The game turns it on: syncing the file to disk can
  /// take many milliseconds on a busy disk, a whole frame or more. Turning it
  /// off waits for what is still being written. Where there are no threads
  /// (the browser) saves are always written at once.
  static void WriteInBackground(bool on);
  static bool WritesInBackground();
  /// Waits until every save handed to the writer is on disk; false (logged)
  /// when one of them could not be written.
  static bool Flush();

 private:
  using Value = std::variant<int, float, std::string>;
  static std::map<std::string, Value, std::less<>>& Values();
};

/// Writes `bytes` to `file` whole and safely: a temporary file in the same
/// folder, synced, renamed over the old file, then the folder synced.
/// Returns an empty string on success, else the reason.
std::string WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes);

/// WriteFileAtomically on the store's writer thread while the store writes in
/// the background (Preferences::WriteInBackground), else at once. A newer text
/// for a file still waiting replaces the older one. A failure is logged as
/// `failure` followed by the reason: at once, or at the next
/// Preferences::Save() or Flush().
void WriteFileInBackground(const std::filesystem::path& file, std::string bytes, std::string failure);
/// Waits until `file` (every file when empty) handed to the writer is written.
void WaitForBackgroundWrite(const std::filesystem::path& file = {});

}  // namespace bq
