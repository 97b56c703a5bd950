// The record of play lives beside the progress in the same store: it adds
// keys and never touches the ones that saves already hold.
#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/profile_controller.h"
#include "play/play_record.h"
#include "platform/engine/preferences.h"
#include "tests/support/scratch_dir.h"

namespace bq::test {
namespace {

// A save as an earlier game wrote it: progress, an attempts counter and a
// setting, nothing of the record of play.
constexpr const char* kOldSave = R"({"currentLevel": 3, "unclockedLevel": 3, "starAtLevel_1": 3, "starAtLevel_2": 2,
  "attemptsAtLevel_2": 4, "isSoundOn": 1, "ShowFaceRoomAtLaunch": 1})";

nlohmann::json ReadJson(const std::filesystem::path& file) {
  std::ifstream in(file);
  return nlohmann::json::parse(in);
}

class RecordKeysTest : public ::testing::Test {
 protected:
  RecordKeysTest() {
    std::ofstream(file) << kOldSave;
    Preferences::Open(file);
  }
  ~RecordKeysTest() override { Preferences::OpenInMemory(); }
  ScratchDir dir;
  std::filesystem::path file = dir.path() / "prefs.json";
};

TEST_F(RecordKeysTest, AnOldSaveLoadsWithAnEmptyRecordAndKeepsEveryKey) {
  for (int level : {1, 2, 3}) {
    LevelRecord r = LevelRecord::Load(level);
    EXPECT_EQ(r.attempts, 0);
    EXPECT_EQ(r.wins, 0);
    EXPECT_EQ(r.bestStars, 0);
    EXPECT_FALSE(r.bestTime);
    EXPECT_EQ(r.hintsUsed, 0);
    EXPECT_EQ(r.failsSinceWin, 0);
    EXPECT_FALSE(r.wonAfterDemo);
  }
  Solution run;
  run.level = 3;
  run.stars = 2;
  run.taps = {{"Blocks/Wood", 1.3f}};
  RecordOfPlay::AttemptStarted(3);
  RecordOfPlay::AttemptFailed(3);
  RecordOfPlay::AttemptStarted(3);
  RecordOfPlay::HintTaken(3, 1);
  RecordOfPlay::AttemptWon(3, 2, 6.5f, run);
  RecordOfPlay::AttemptStarted(3);
  RecordOfPlay::AttemptWon(3, 0, 9.0f, run);  // slower, and a win counts one star at least

  const nlohmann::json saved = ReadJson(file);
  const nlohmann::json old = nlohmann::json::parse(kOldSave);
  for (auto it = old.begin(); it != old.end(); ++it) EXPECT_EQ(saved.at(it.key()), it.value()) << it.key();
  LevelRecord r = LevelRecord::Load(3);
  EXPECT_EQ(r.attempts, 3);
  EXPECT_EQ(r.wins, 2);
  EXPECT_EQ(r.bestStars, 2);
  ASSERT_TRUE(r.bestTime);
  EXPECT_FLOAT_EQ(*r.bestTime, 6.5f);
  EXPECT_EQ(r.hintsUsed, 1);
  EXPECT_EQ(r.failsSinceWin, 0);
  EXPECT_FALSE(r.wonAfterDemo);

  // The progress store reads the old keys as it always did.
  Preferences::Open(file);
  EXPECT_EQ(Preferences::GetInt(ProfileController::string_unclockedLevel), 3);
  EXPECT_EQ(Preferences::GetInt("starAtLevel_2"), 2);
  EXPECT_EQ(Preferences::GetInt("attemptsAtLevel_2"), 4);
  EXPECT_EQ(LevelRecord::Load(3).wins, 2);
}

// The same written at once and written in the background (as the game does):
// each win is compared with the best run as it was last kept.
TEST_F(RecordKeysTest, TheBestRunIsTheMostStarsThenTheFastest) {
  auto won = [](int stars, float seconds, const char* box) {
    Solution run;
    run.level = 5;
    run.stars = stars;
    run.taps = {{box, 1.3f}};
    RecordOfPlay::AttemptWon(5, stars, seconds, run);
    auto best = RecordOfPlay::BestRun(5);
    return best && !best->taps.empty() ? best->taps[0].box : std::string("none");
  };
  for (bool background : {false, true}) {
    SCOPED_TRACE(background ? "written in the background" : "written at once");
    Preferences::Open(file);
    std::filesystem::remove_all(dir.path() / "best");
    Preferences::WriteInBackground(background);
    EXPECT_EQ(won(2, 8.f, "a"), "a");
    EXPECT_EQ(won(2, 9.f, "b"), "a");  // slower
    EXPECT_EQ(won(1, 3.f, "c"), "a");  // faster, fewer stars
    EXPECT_EQ(won(2, 7.f, "d"), "d");  // as many stars, faster
    EXPECT_EQ(won(3, 12.f, "e"), "e"); // more stars, slower
    Preferences::WriteInBackground(false);
    EXPECT_EQ(RecordOfPlay::BestRunFile(5), dir.path() / "best" / "Level_5.solution.json");
    EXPECT_FALSE(RecordOfPlay::BestRun(6));
    // Nothing is kept where progress is not kept in a file.
    Preferences::OpenInMemory();
    EXPECT_TRUE(RecordOfPlay::BestRunFile(5).empty());
    EXPECT_FALSE(RecordOfPlay::BestRun(5));
  }
}

}  // namespace
}  // namespace bq::test
