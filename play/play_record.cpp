/*
 * Keeps each level's play record as separate values in the preferences store, keyed by a prefix
 * plus the level number, and the best run as a file. An update reads the old values, sets the
 * changed keys and saves at once. A win also compares its run with the kept file and hands a
 * better one to a background writer, which BestRun waits for before reading.
 */
#include "play/play_record.h"

#include <algorithm>
#include <string>
#include <system_error>

#include "platform/engine/log.h"
#include "platform/engine/preferences.h"
#include "play/solution_writer.h"

using bq::Preferences;

namespace {

std::string Key(const char* prefix, int level) { return prefix + std::to_string(level); }

int Get(const char* prefix, int level) { return Preferences::GetInt(Key(prefix, level), 0); }
void Set(const char* prefix, int level, int value) { Preferences::SetInt(Key(prefix, level), value); }

}  // namespace

LevelRecord LevelRecord::Load(int level) {
  using namespace RecordOfPlay;
  LevelRecord r;
  r.attempts = std::max(0, Get(string_attempts, level));
  r.wins = std::max(0, Get(string_wins, level));
  r.bestStars = std::clamp(Get(string_bestStars, level), 0, 3);
  // A missing key leaves bestTime empty, so it can't be taken for a win in 0 s; a stored negative
  // or NaN time is dropped as well.
  if (Preferences::HasKey(Key(string_bestTime, level))) {
    float t = Preferences::GetFloat(Key(string_bestTime, level), -1);
    if (t >= 0) r.bestTime = t;
  }
  r.hintsUsed = std::clamp(Get(string_hintsUsed, level), 0, 3);
  r.failsSinceWin = std::max(0, Get(string_failsSinceWin, level));
  r.wonAfterDemo = Get(string_wonAfterDemo, level) > 0;
  return r;
}

namespace RecordOfPlay {

void AttemptStarted(int level) {
  Set(string_attempts, level, LevelRecord::Load(level).attempts + 1);
  Preferences::Save();
}

void AttemptFailed(int level) {
  Set(string_failsSinceWin, level, LevelRecord::Load(level).failsSinceWin + 1);
  Preferences::Save();
}

void AttemptWon(int level, int stars, float seconds, const Solution& run) {
  LevelRecord r = LevelRecord::Load(level);
  const int counted = std::clamp(stars, 1, 3);  // a win counts at least one star
  Set(string_wins, level, r.wins + 1);
  Set(string_bestStars, level, std::max(r.bestStars, counted));
  // The fastest time is kept apart from the stars, so it can belong to another run than the one in
  // the best run file.
  if (!r.bestTime || seconds < *r.bestTime) Preferences::SetFloat(Key(string_bestTime, level), seconds);
  Set(string_failsSinceWin, level, 0);
  if (r.hintsUsed >= 3) Set(string_wonAfterDemo, level, 1);
  Preferences::Save();

  std::filesystem::path file = BestRunFile(level);
  // Nothing beside a store that is not saved (another game holds the folder).
  if (file.empty() || !Preferences::NoSaveReason().empty()) return;
  // The best run: the most stars, then the fastest (a best run still being
  // written is waited for first).
  bq::WaitForBackgroundWrite(file);
  // A file that fails to load or names another level counts as no best run and is replaced.
  // Against a kept run of 2 stars in 30 s, 3 stars in 50 s or 2 stars in 25 s wins; 2 stars in 30
  // s leaves the file alone.
  if (auto kept = Solution::Load(file); kept && kept->level == level) {
    std::optional<float> keptTime = SolutionWinTime(file);
    bool better = stars > kept->stars || (stars == kept->stars && (!keptTime || seconds < *keptTime));
    if (!better) return;
  }
  // Written like the store: off the frame that shows the win, while the game writes saves in the background.
  bq::WriteFileInBackground(file, SolutionText(run, seconds),
                            "PLAY RECORD: the best run of level " + std::to_string(level) + " was not kept: ");
}

void HintTaken(int level, int hint) {
  // A lower or repeated rung changes nothing: with 3 stored, hint 2 returns here without a save.
  if (hint <= Get(string_hintsUsed, level)) return;
  Set(string_hintsUsed, level, std::clamp(hint, 1, 3));
  Preferences::Save();
}

std::filesystem::path BestRunFile(int level) {
  const std::filesystem::path& prefs = Preferences::File();
  if (prefs.empty()) return {};
  return prefs.parent_path() / "best" / ("Level_" + std::to_string(level) + ".solution.json");
}

std::optional<Solution> BestRun(int level) {
  std::filesystem::path file = BestRunFile(level);
  if (!file.empty()) bq::WaitForBackgroundWrite(file);
  std::error_code ec;
  // A level without a best run ends here, since Solution::Load would log an error for the missing
  // file.
  if (file.empty() || !std::filesystem::is_regular_file(file, ec)) return std::nullopt;
  auto run = Solution::Load(file);
  if (run && run->level != level) return std::nullopt;
  return run;
}

}  // namespace RecordOfPlay
