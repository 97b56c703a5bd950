#include "core/profile_controller.h"

#include <fstream>

#include "tests/support/game_fixture.h"
#include "tests/support/scratch_dir.h"

namespace {

using bq::Preferences;

class ProfileTest : public bq::test::GameTest {
 protected:
  ProfileController* MakeProfile() {
    return Spawn(R"({"name":"Profile","components":[{"type":"ProfileController"}]})")->GetComponent<ProfileController>();
  }
  // Writes the keys the controller reads: {3, 2} becomes starAtLevel_3 = 2.
  static void StoreStars(std::initializer_list<std::pair<int, int>> stars) {
    for (auto [level, n] : stars) Preferences::SetInt("starAtLevel_" + std::to_string(level), n);
  }
};

TEST_F(ProfileTest, FirstRunStartsAtLevelOneWithNothingStored) {
  ProfileController* p = MakeProfile();
  p->CacheHowManyStarsUserHasEarned();
  EXPECT_EQ(p->currentLevel, 1);
  EXPECT_EQ(p->unlockedLevel, 1);
  EXPECT_TRUE(p->starAtLevel.empty());
  EXPECT_EQ(p->totalStarsEarned, 0);
}

TEST_F(ProfileTest, SavingAWinStoresAtLeastOneStarAndMovesTheFrontier) {
  struct Case {
    // A storedStars of -1 marks a row for which just the frontier is compared.
    int unclocked, current, collected, storedStars, frontier;
  } cases[] = {
      {1, 1, 0, 1, 2},  // the frontier won with no star stores one
      {1, 1, 3, 3, 2},
      {5, 3, 1, 3, 5},  // a replay with fewer stars keeps the stored best
      {2, 4, 3, -1, 2}, // above the frontier (authoring start): nothing stored
  };
  for (const Case& c : cases) {
    Preferences::DeleteAll();
    Preferences::SetInt("unclockedLevel", c.unclocked);
    Preferences::SetInt("currentLevel", c.current);
    // Levels below the frontier count as won with three stars. In the third case level 3 therefore
    // already holds 3, a replay with 1 leaves it at 3, and the frontier stays at 5.
    for (int level = 1; level < c.unclocked; ++level) StoreStars({{level, 3}});
    ProfileController* p = MakeProfile();
    p->SaveGameData(c.collected);
    EXPECT_EQ(Preferences::GetInt("unclockedLevel"), c.frontier);
    if (c.storedStars > 0) {
      EXPECT_EQ(Preferences::GetInt("starAtLevel_" + std::to_string(c.current)), c.storedStars);
    }
    engine.Destroy(&p->entity());
    Frame();
    GameMaster::ResetRun();
  }
}

TEST_F(ProfileTest, AReplayKeepsEachLevelsBestResult) {
  Preferences::SetInt("unclockedLevel", 4);
  StoreStars({{1, 3}, {2, 1}, {3, 2}});
  ProfileController* p = MakeProfile();
  // The rows share one controller and one store, so their order matters. The total starts at 3 + 1
  // + 2 = 6 and rises to 8 when level 2 goes from 1 to 3; the last row relies on that stored 3.
  struct Case {
    int level, collected, kept, total;
  } cases[] = {
      {1, 1, 3, 6},  // fewer stars: the best stays, the total does not drop
      {2, 3, 3, 8},  // more stars: the better result is stored
      {3, 0, 2, 8},  // no star at all still keeps the two
      {2, 2, 3, 8},
  };
  for (const Case& c : cases) {
    p->currentLevel = c.level;
    p->SaveGameData(c.collected);
    p->CacheHowManyStarsUserHasEarned();
    EXPECT_EQ(Preferences::GetInt("starAtLevel_" + std::to_string(c.level)), c.kept) << "level " << c.level;
    EXPECT_EQ(p->totalStarsEarned, c.total) << "level " << c.level;
  }
  EXPECT_EQ(Preferences::GetInt("unclockedLevel"), 4);
}

TEST_F(ProfileTest, AMissingKeyLoadsAsOneButCountsAsZero) {
  Preferences::SetInt("unclockedLevel", 5);
  StoreStars({{1, 2}, {3, 3}, {4, 1}});
  ProfileController* p = MakeProfile();
  p->CacheHowManyStarsUserHasEarned();
  // Level 2 has no key. The map shows it as 1, but the total adds 2 + 0 + 3 + 1 = 6. The map has
  // four entries, for the levels below the frontier of 5.
  EXPECT_EQ(p->starAtLevel.at("level_2"), 1);
  EXPECT_EQ(p->starAtLevel.size(), 4u);
  EXPECT_EQ(p->totalStarsEarned, 6);
}

TEST_F(ProfileTest, StarsAboveTheLastLevelAreIgnored) {
  StoreStars({{24, 3}, {25, 3}, {30, 2}});
  ProfileController* p = MakeProfile();
  p->CacheHowManyStarsUserHasEarned();
  // Level 24 is the last that counts. Adding the other two would give 8.
  EXPECT_EQ(p->totalStarsEarned, 3);
}

TEST_F(ProfileTest, EverySceneLoadRereadsTheStore) {
  ProfileController* p = MakeProfile();
  // Written after the controller came up, so 17 and 3 can reach it only by reading the store again
  // when the scene loads.
  Preferences::SetInt("currentLevel", 17);
  Preferences::SetInt("starAtLevel_2", 3);
  engine.NewScene("Level");
  // NewScene does not run the load notification; LoadSceneNow does.
  bq::Resources::SetAssetsRoot(BRISQUEL_TEST_FIXTURES);
  engine.LoadSceneNow("Small");
  EXPECT_EQ(p->currentLevel, 17);
  EXPECT_EQ(p->totalStarsEarned, 3);
}

// Saves store the frontier under the key the first release wrote,
// "unclockedLevel": a save file of that release loads, and a won level is
// written back under the same key, so an older build still reads it.
TEST_F(ProfileTest, ASaveWrittenWithTheStoredKeysLoadsAndKeepsThem) {
  bq::test::ScratchDir dir;
  const auto file = dir / "prefs.json";
  std::ofstream(file) << R"({"currentLevel": 3, "unclockedLevel": 3, "starAtLevel_1": 2, "starAtLevel_2": 3})";
  Preferences::Open(file);
  ProfileController* p = MakeProfile();
  p->CacheHowManyStarsUserHasEarned();
  EXPECT_EQ(p->unlockedLevel, 3);
  EXPECT_EQ(p->currentLevel, 3);
  EXPECT_EQ(p->totalStarsEarned, 5);
  p->SaveGameData(1);
  Preferences::Open(file);  // read back from the file
  EXPECT_EQ(Preferences::GetInt("unclockedLevel"), 4);
  EXPECT_EQ(Preferences::GetInt("starAtLevel_3"), 1);
  EXPECT_FALSE(Preferences::HasKey("unlockedLevel"));
  Preferences::OpenInMemory();
}

}  // namespace
