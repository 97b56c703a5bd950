// Level start, the win check, the star gate and the worlds' backgrounds.
#include <sstream>

#include "frontend/level_complete_dialog.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_panel.h"
#include "tests/play/play_fixture.h"

namespace {

using bq::test::PlayTest;
using LifecycleTest = PlayTest;

/// Stores `stars` for levels 1..n and opens the frontier at `frontier`.
void StoreStars(int frontier, const std::vector<int>& stars) {
  // Index 0 holds level 1, so {3, 3, 3} fills the keys for levels 1 to 3.
  for (size_t i = 0; i < stars.size(); ++i) bq::Preferences::SetInt("starAtLevel_" + std::to_string(i + 1), stars[i]);
  bq::Preferences::SetInt("unclockedLevel", frontier);
}

/// Stars for levels 1..count adding up to `total` (three a level, the rest on the last).
std::vector<int> StarsTotalling(int count, int total) {
  // For 23 levels and 68 stars, the first 22 get three each and level 23 gets the remaining 2.
  // Levels after the total runs out stay at 0, as do all of them when the total is zero or
  // negative. More than three a level cannot be placed.
  std::vector<int> v(static_cast<size_t>(count), 0);
  for (int i = 0; i < count && total > 0; ++i) {
    v[static_cast<size_t>(i)] = std::min(3, total);
    total -= v[static_cast<size_t>(i)];
  }
  return v;
}

/// The data of the last analytics event with that name (null when none).
nlohmann::json LastEvent(const std::string& text, const std::string& name) {
  nlohmann::json found;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    // With exceptions off, a line that is not JSON comes back as discarded and is skipped. A line
    // that does parse must be an object, since value() throws on other types. Later matches
    // overwrite earlier ones, which leaves the last event.
    auto j = nlohmann::json::parse(line, nullptr, false);
    if (!j.is_discarded() && j.value("event", "") == name) found = j["data"];
  }
  return found;
}

TEST_F(LifecycleTest, ALevelLoadsByNumberUnderTheGameplayRoot) {
  StartLevel(1);
  ASSERT_NE(level(), nullptr);
  EXPECT_EQ(level()->name, "Level_1");
  EXPECT_EQ(level()->parent(), engine.Find("GamePlay Root"));
  EXPECT_EQ(level()->layer, 9);
  EXPECT_TRUE(GameMaster::isGameStart);
  EXPECT_EQ(gameplay().star, 0);
  EXPECT_EQ(Plays("Upbeat Casual Loop"), 1);
}

// The overlay's alpha falls evenly from 1 to 0 in one second, so it is about 0.5 halfway. The same
// point is tapped during and after the fade, so only the touch lock can explain the different
// outcome.
TEST_F(LifecycleTest, TheFadeKeepsTapsOffForOneSecondThenLetsThemThrough) {
  StartLevel(1);
  bq::UIPanel* overlay = ui().blackPanelOverlay.get();
  Run(0.5);
  EXPECT_NEAR(overlay->alpha(), 0.5f, 0.05f);
  EXPECT_FALSE(gameplay().isEnableTouchGamePlay);
  // A Ref turns false once its entity is gone, so the box can be checked after it breaks without
  // touching a dead object.
  bq::Ref<bq::Entity> left = InLevel("Blocks/Left Box");
  TapAt({-0.6f, 0.3f});
  EXPECT_TRUE(left) << "a tap during the fade is ignored";
  Run(0.5);
  EXPECT_FLOAT_EQ(overlay->alpha(), 0.f);
  EXPECT_TRUE(gameplay().isEnableTouchGamePlay);
  TapAt({-0.6f, 0.3f});
  EXPECT_FALSE(left) << "the same tap after the fade breaks the box";
}

// The fixtures hold no template for level 7. The fade must still finish and the exit button must
// still lead to the menu, or the player would be stuck on an empty screen.
TEST_F(LifecycleTest, AMissingLevelTemplateIsLoggedAndTheHeaderStillWorks) {
  bq::LogCapture log;
  StartLevel(7);
  EXPECT_TRUE(log.Contains(bq::LogLevel::Error, "GAMEPLAY CONTROLLER: Couldn't load level: Prefabs/Levels/Level_7"));
  EXPECT_EQ(level(), nullptr);
  Run(1.1);
  EXPECT_FLOAT_EQ(ui().blackPanelOverlay->alpha(), 0.f);
  bq::Entity* exit = engine.Find("Exit Button");
  ASSERT_NE(exit, nullptr);
  EXPECT_TRUE(exit->GetComponent<bq::UIButton>()->isEnabled);
  ui().ExitToMenuButton_OnClick();
  Run(0.5);
  EXPECT_EQ(engine.activeScene().name, "Menu");
}

// Level 4 is the frontier here, so winning it moves the frontier to 5. No star is collected: the
// stored result is raised to 1 while the analytics event keeps 0.
TEST_F(LifecycleTest, ALevelWithoutGroupsIsWonAtItsFirstCheck) {
  StoreStars(4, {3, 3, 3});
  StartLevel(4);
  Run(1.1);
  gameplay().CheckLevelComplete();
  EXPECT_FALSE(GameMaster::isGameStart);
  EXPECT_FALSE(gameplay().isEnableTouchGamePlay);
  EXPECT_FALSE(engine.Find("Header"));
  EXPECT_EQ(GameMaster::timesLevelComplete, 1);
  EXPECT_EQ(bq::Preferences::GetInt("starAtLevel_4"), 1) << "a win stores at least one star";
  EXPECT_EQ(bq::Preferences::GetInt("unclockedLevel"), 5);
  nlohmann::json data = LastEvent(AnalyticsText(), "LevelComplete");
  ASSERT_FALSE(data.is_null());
  EXPECT_EQ(data["levelCompleted"], 4);
  EXPECT_EQ(data["starsEarned"], 0) << "the event reports the stars as collected";
  EXPECT_EQ(data["attemptsTaken"], 1);
  Run(0.4);
  EXPECT_TRUE(ui().levelCompleteDialog->entity().activeSelf());

  // Were the win handled twice, the completion counter would rise to 2.
  gameplay().CheckLevelComplete();  // a second check finds the level already won
  EXPECT_EQ(GameMaster::timesLevelComplete, 1);
}

struct GroupCase {
  const char* path;
  const char* tag;
  bool blocks;
};

class GroupTagTest : public PlayTest, public ::testing::WithParamInterface<GroupCase> {};

// Tags are compared with their case. The tag is replaced on a living entity, and isGameStart
// staying true after the check means that the win was held back.
TEST_P(GroupTagTest, OnlyTheExactTagsBlockTheWin) {
  StartLevel(3);
  Run(1.1);
  InLevel(GetParam().path)->tag = GetParam().tag;
  gameplay().CheckLevelComplete();
  EXPECT_EQ(GameMaster::isGameStart, GetParam().blocks);
}

INSTANTIATE_TEST_SUITE_P(Tags, GroupTagTest,
                         ::testing::Values(GroupCase{"Zombies/Zombie", "zombie", false},
                                           GroupCase{"Zombies/Zombie", "Zombie", true},
                                           GroupCase{"Zombies/Zombie", "ZOMBIE", false},
                                           GroupCase{"Characters/Hero", "PlayerCage", true},
                                           GroupCase{"Characters/Hero", "playercage", false}));

// The first check must leave the game running, otherwise the second would prove nothing. No frame
// passes between Destroy and that second check, so the zombie has to stop counting at once.
TEST_F(LifecycleTest, ADestroyedZombieNoLongerBlocks) {
  StartLevel(3);
  Run(1.1);
  InLevel("Zombies/Zombie")->tag = "Zombie";
  gameplay().CheckLevelComplete();
  ASSERT_TRUE(GameMaster::isGameStart);
  engine.Destroy(InLevel("Zombies/Zombie"));
  gameplay().CheckLevelComplete();
  EXPECT_FALSE(GameMaster::isGameStart);
}

// `text` matters only when the gate holds; `background` and `music` only when it lets the player
// through.
struct GateCase {
  int level;
  int total;  // stars stored once the level is won (it counts one)
  bool held;
  const char* text;
  const char* background;
  const char* music;
};

class StarGateTest : public PlayTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(StarGateTest, TheEndOfAWorldNeedsEnoughStars) {
  const GateCase& c = GetParam();
  // Winning the level adds one star, so one less is stored beforehand: for level 24 and a total of
  // 69, 68 stars go on levels 1 to 23. A total of 0 asks for -1 and stores only zeros.
  StoreStars(c.level, StarsTotalling(c.level - 1, c.total - 1));
  // Raised from the fixture's 24 so that levels 24 and 48 are not the last one, which would lead
  // to the ending scene instead of the gate.
  maxLevel = 72;
  StartLevel(c.level);
  Run(1.1);
  gameplay().CheckLevelComplete();
  Run(0.5);
  ui().levelCompleteDialog->NextLevelButton_OnClick();
  Run(0.3);  // the dialog closes, then the next level is asked for
  // The advance is saved even when the gate holds, so the stored level is already the next one
  // while the old level is still on screen.
  EXPECT_EQ(bq::Preferences::GetInt("currentLevel"), c.level + 1) << "stored before the gate";
  bq::Entity* panel = gameplay().notEnoughStarsUI.get();
  if (c.held) {
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(gameplay().notEnoughStarsText->text, c.text);
    EXPECT_EQ(level()->name, "Level_" + std::to_string(c.level)) << "no level is created";
    Run(1.1);
    EXPECT_NEAR(panel->localScale().x, 1.f, 1e-3f);
    gameplay().CheckLevelComplete();  // nothing is in play behind the panel
    EXPECT_EQ(GameMaster::timesLevelComplete, 1);
  } else {
    EXPECT_FALSE(panel->activeSelf());
    ASSERT_NE(level(), nullptr);
    EXPECT_EQ(level()->name, "Level_" + std::to_string(c.level + 1));
    EXPECT_EQ(gameplay().currentBackgroundPath, c.background);
    EXPECT_EQ(gameplay().backgroundInScene->name, c.background);
    Run(1.5);
    EXPECT_EQ(Plays(c.music), 1);
  }
}

// Levels 24 and 48 are each tried one star short of the need and exactly at it. Level 23 lies
// inside a world, so it passes without any stored stars and keeps the forest background.
INSTANTIATE_TEST_SUITE_P(
    Worlds, StarGateTest,
    ::testing::Values(GateCase{24, 69, true, "69 / 70", "", ""},
                      GateCase{24, 70, false, "", "VoidBackground", "Tutorial Music MSTR Full Track"},
                      GateCase{48, 129, true, "129 / 130", "", ""},
                      GateCase{48, 130, false, "", "IceBackground", "Upbeat ukelele - 2.25"},
                      GateCase{23, 0, false, "", "ForestBackground", "Upbeat Casual Loop"}));

// With maxLevel at 4 there is no next level to load. The scene change takes effect on the
// following frame, hence the Frame() before the scene is checked.
TEST_F(LifecycleTest, AfterTheLastLevelTheEndingSceneLoads) {
  StoreStars(4, {3, 3, 3});
  maxLevel = 4;
  StartLevel(4);
  Run(1.1);
  gameplay().CheckLevelComplete();
  bq::LogCapture log;
  gameplay().NextLevel();
  EXPECT_TRUE(log.Contains("THAT WAS THE LAST LEVEL - Loading Ending Screen!"));
  Frame();
  EXPECT_EQ(engine.activeScene().name, "Ending");
}

// The level must be a new instance while the background stays the very same entity. The recording
// is not cleared in between, so a single play of the music shows that the retry did not start it
// again.
TEST_F(LifecycleTest, ARetryKeepsTheBackgroundAndTheMusic) {
  StartLevel(1);
  Run(1.1);
  bq::Ref<bq::Entity> background = gameplay().backgroundInScene;
  bq::Ref<bq::Entity> first = level();
  ui().RetryButton_OnClick();
  Run(1.5);
  EXPECT_FALSE(first) << "the old attempt is gone";
  ASSERT_NE(level(), nullptr);
  EXPECT_TRUE(background);
  EXPECT_EQ(gameplay().backgroundInScene.get(), background.get());
  EXPECT_EQ(Plays("Upbeat Casual Loop"), 1);
}

// IceBackground is set by hand so that a path overwritten by the failed load would show. Both that
// path and the background entity already in the scene have to survive the failure.
TEST_F(LifecycleTest, AnUnloadableBackgroundKeepsTheOldOne) {
  bq::LogCapture log;
  StartLevel(1);
  gameplay().currentBackgroundPath = "IceBackground";
  gameplay().updateCurrentBackgroundPath = "";
  profile().currentLevel = 80;  // past the worlds: the last choice stays, here an empty one
  gameplay().UpdateBackgroundAndMusic();
  EXPECT_TRUE(log.Contains(bq::LogLevel::Error, "GAMEPLAY CONTROLLER: Couldn't load: "));
  EXPECT_EQ(gameplay().currentBackgroundPath, "IceBackground");
  EXPECT_TRUE(gameplay().backgroundInScene);
}

// StartLevel is not used because the level has to be placed after the scene loads but before its
// first frame. Of the three children, Camera is no level and Level_5 is inactive, so Level_9 is
// picked. Its number comes from its name, becomes the stored current level and raises maxLevel
// from 4 to 9.
TEST_F(LifecycleTest, TheAuthoringStartPlaysTheLevelPlacedInTheScene) {
  bq::Application::SetEditor(true);
  maxLevel = 4;
  MakeRunControllers();
  GameMaster::Profile->maxLevel = maxLevel;
  ASSERT_TRUE(engine.LoadSceneNow("Level"));
  gameplay().isLevelEditorScene = true;
  bq::Entity* root = gameplay().gameplayRoot.get();
  Spawn(R"({"name":"Camera"})", root);
  bq::Entity* hidden = Spawn(R"({"name":"Level_5"})", root);
  hidden->SetActive(false);
  bq::Entity* placed = Spawn(R"({"name":"Level_9"})", root);
  bq::LogCapture log;
  Frame();
  EXPECT_TRUE(log.Contains(bq::LogLevel::Warning, "GAMEPLAY CONTROLLER: Started Level Editor Mode!"));
  EXPECT_EQ(level(), placed);
  EXPECT_EQ(profile().currentLevel, 9);
  EXPECT_EQ(bq::Preferences::GetInt("currentLevel"), 9);
  EXPECT_EQ(profile().maxLevel, 9);
  EXPECT_TRUE(GameMaster::isGameStart);
  Run(1.1);
  EXPECT_TRUE(gameplay().isEnableTouchGamePlay);
  EXPECT_FLOAT_EQ(ui().blackPanelOverlay->alpha(), 0.f);
  // The editor switch is shared by the whole process, so it is turned off again for whatever runs
  // next.
  bq::Application::SetEditor(false);
}

// The flag is set at the same moment as in the authoring test, but the fixture has turned the
// editor off. The controller must then clear the flag and load a level by number, which is level 1
// as this test stores no other.
TEST_F(LifecycleTest, OutsideTheEditorTheAuthoringFlagIsIgnored) {
  MakeRunControllers();
  ASSERT_TRUE(engine.LoadSceneNow("Level"));
  gameplay().isLevelEditorScene = true;
  Frame();
  EXPECT_FALSE(gameplay().isLevelEditorScene);
  ASSERT_NE(level(), nullptr);
  EXPECT_EQ(level()->name, "Level_1");
}

}  // namespace
