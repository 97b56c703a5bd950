// The pause panel stops the game, and the settings outlive the run.
#include <memory>

#include "frontend/settings_panel.h"
#include "pieces/saw_controller.h"
#include "platform/audio/audio_system.h"
#include "platform/ui/ui_focus.h"
#include "tests/playthrough/playthrough_fixture.h"

namespace bq::test {
namespace {

class PauseSettingsTest : public PlaythroughTest {
 protected:
  PauseSettingsTest() { Preferences::SetInt("ShowFaceRoomAtLaunch", 1); }
  Vec3 SawAt() {
    auto* saw = engine.FindObjectOfType<SawController>();
    return saw ? saw->entity().position() : Vec3{};
  }
};

// Paused mid-roll: game time, the saw, the win check and the music all wait;
// taps do nothing; resuming goes on from the same place to the win.
TEST_F(PauseSettingsTest, ThePausePanelStopsGameTimeAndSound) {
  ASSERT_TRUE(engine.LoadSceneNow("Menu"));
  EnterLevelFromMenu(1);
  while (SinceLevelStart() < 1.3f) Frame(kFrame);
  Entity* wood = GameMaster::Gameplay->levelPanel->Find("Blocks/Wood");
  ASSERT_NE(wood, nullptr);
  Vec3 at = Camera::main()->WorldToScreenPoint(wood->position());
  Press({at.x, at.y});
  Seconds(0.3);  // the saw is rolling
  ASSERT_TRUE(Tap("Header/Pause Button"));
  ASSERT_TRUE(PauseController::com->isPaused());
  int64_t time = engine.timeMicros();
  Vec3 saw = SawAt();
  float music = GameMaster::Sound->musicSource->time();
  ASSERT_GT(music, 0.f);
  Seconds(5);  // far longer than the level takes to win
  EXPECT_EQ(engine.timeMicros(), time);
  EXPECT_EQ(SawAt(), saw);
  EXPECT_EQ(GameMaster::Sound->musicSource->time(), music);
  EXPECT_FALSE(GameMaster::Sound->musicSource->isPlaying());
  EXPECT_TRUE(GameMaster::isGameStart) << "won while paused";
  EXPECT_TRUE(Tappable(FindButton("Pause/Pause Resume Button")));
  ASSERT_TRUE(Tap("Pause/Pause Resume Button"));
  EXPECT_FALSE(PauseController::com->isPaused());
  Seconds(0.2);
  EXPECT_GT(engine.timeMicros(), time);
  EXPECT_NE(SawAt(), saw);
  EXPECT_GT(GameMaster::Sound->musicSource->time(), music);
  EXPECT_TRUE(WaitFor([] { return !GameMaster::isGameStart; }, 20));
}

TEST_F(PauseSettingsTest, LosingTheWindowFocusPausesALevelInPlayOnly) {
  ASSERT_TRUE(engine.LoadSceneNow("Menu"));
  Application::NoteFocusLost();  // in the menu: nothing to pause
  EnterLevelFromMenu(1);
  Seconds(1.2);
  EXPECT_FALSE(PauseController::com->isPaused());
  Application::NoteFocusLost();
  Frame(kFrame);
  EXPECT_TRUE(PauseController::com->isPaused());
  EXPECT_EQ(engine.timeScale, 0.f);
}

// Volumes, the switch and full screen set in the settings panel are there
// again on the next launch, read back from the preferences file.
TEST_F(PauseSettingsTest, SettingsSurviveARestart) {
  std::filesystem::create_directories(dataDir);
  Preferences::Open(dataDir / "prefs.json");
  ASSERT_TRUE(LaunchAtMenu());
  Seconds(2);
  ASSERT_TRUE(Tap("Main Menu/Button Settings"));
  ASSERT_TRUE(SettingsPanel::IsOpen());
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(Tap("Settings UI/Settings Music Down"));
  ASSERT_TRUE(Tap("Settings UI/Settings Effects Down"));
  ASSERT_TRUE(Tap("Settings UI/Settings Sound Button"));
  ASSERT_TRUE(Tap("Settings UI/Settings Full Screen Button"));
  Frame(kFrame);
  EXPECT_EQ(FindButton("Settings UI/Settings Music Down")->parent()->Find("Settings Music Value")->GetComponent<UILabel>()->text,
            "70%");
  EXPECT_TRUE(Screen::fullScreen());
  EXPECT_EQ(audio->groupVolume(AudioGroup::Effects), 0.f) << "muted";
  ASSERT_TRUE(Tap("Settings UI/Settings Back Button"));
  EXPECT_FALSE(SettingsPanel::IsOpen());

  // The next launch: a new engine, the store read from its file.
  Screen::SetFullScreenState(false);
  GameMaster::ResetRun();
  SoundController::audioPool.reset();
  MenuController::com.reset();
  Preferences::Open(dataDir / "prefs.json");
  {
    Engine next;
    AudioSystem& nextAudio = AudioSystem::Install(next, AudioBackend::Silent);
    ASSERT_TRUE(next.LoadSceneNow("Menu"));
    next.Tick(kFrame);
    ASSERT_TRUE(GameMaster::Sound);
    EXPECT_FLOAT_EQ(GameMaster::Sound->musicVolume, 0.7f);
    EXPECT_FLOAT_EQ(GameMaster::Sound->effectsVolume, 0.9f);
    EXPECT_FALSE(GameMaster::Sound->isSoundOn);
    EXPECT_EQ(nextAudio.groupVolume(AudioGroup::Music), 0.f);
    EXPECT_EQ(Preferences::GetInt("windowFullScreen", 0), 1);
    EXPECT_EQ(Preferences::GetInt("isSoundOn", 1), 0) << "the old switch is still what it was";
    GameMaster::ResetRun();
    SoundController::audioPool.reset();
    MenuController::com.reset();
  }
}

}  // namespace
}  // namespace bq::test
