/*
 * Checks the long-lived controllers reached through GameMaster's static members: they survive a
 * scene change, later copies give way to them, and delayed actions still fire. The tests also
 * cover gravity on different screen shapes and the links chosen per platform. As this state is
 * static, tests that make several GameMasters in a row destroy the old one and call ResetRun in
 * between.
 */
#include <cmath>

#include "core/game_master.h"
#include "core/profile_controller.h"
#include "core/sound_controller.h"
#include "platform/engine/time.h"
#include "platform/physics/physics2d.h"
#include "platform/services/application.h"
#include "tests/support/game_fixture.h"

namespace {

constexpr const char* kRunLong = R"({"name":"Run","children":[
  {"name":"GameMaster","components":[{"type":"GameMaster"}]},
  {"name":"Profile","components":[{"type":"ProfileController"}]}]})";

class HubTest : public bq::test::GameTest {};

TEST_F(HubTest, ASecondMenuLoadKeepsTheFirstControllers) {
  bq::Entity* hub = Spawn(R"({"name":"GameMaster","components":[{"type":"GameMaster"}]})");
  bq::Entity* profile = Spawn(R"({"name":"Profile","components":[{"type":"ProfileController"}]})");
  bq::Entity* sound = Spawn(R"({"template":"Prefabs/SoundController"})");
  Frame();
  // Values that differ from a fresh start, so that the checks below would notice if a second copy
  // took over or reset them.
  GameMaster::Profile->currentLevel = 9;
  GameMaster::timesLevelComplete = 4;
  engine.NewScene("Menu");
  // The scene's own copies come up again and step aside.
  Spawn(R"({"name":"GameMaster","components":[{"type":"GameMaster"}]})");
  Spawn(R"({"name":"Profile","components":[{"type":"ProfileController"}]})");
  Spawn(R"({"template":"Prefabs/SoundController"})");
  Frame();
  EXPECT_EQ(GameMaster::instance.get(), hub->GetComponent<GameMaster>());
  EXPECT_EQ(GameMaster::Profile.get(), profile->GetComponent<ProfileController>());
  EXPECT_EQ(GameMaster::Sound.get(), sound->GetComponent<SoundController>());
  EXPECT_EQ(GameMaster::Profile->currentLevel, 9);
  EXPECT_EQ(GameMaster::timesLevelComplete, 4);
  // The later copies must be gone from the scene, not just passed over by the static pointers.
  EXPECT_EQ(engine.FindObjectsOfType<GameMaster>().size(), 1u);
  EXPECT_EQ(engine.FindObjectsOfType<ProfileController>().size(), 1u);
  EXPECT_EQ(engine.FindObjectsOfType<SoundController>().size(), 1u);
}

// A level plays the same in a window of any shape: the fall stays as
// configured, only its sideways part is dropped.
TEST_F(HubTest, GravityIsTheSameOnEveryScreenShape) {
  struct Case {
    int w, h;
  } cases[] = {{2340, 1080}, {1024, 768}, {1920, 1080}, {2560, 1080}};
  for (const Case& c : cases) {
    bq::Screen::SetSize(c.w, c.h);
    // The sideways part is set again on each pass, so each screen shape has to drop it anew.
    bq::Physics2D::SetGravity({2.f, -9.81f});
    GameMaster* gm = Spawn(R"({"name":"GM","components":[{"type":"GameMaster"}]})")->GetComponent<GameMaster>();
    gm->SetGravityBaseScreenSize();
    EXPECT_EQ(bq::Physics2D::gravity().x, 0.f);
    EXPECT_EQ(bq::Physics2D::gravity().y, -9.81f) << c.w << "x" << c.h;
    // Destroy, a frame to carry it out, then ResetRun: otherwise the next pass would spawn its
    // GameMaster beside the old one and be treated as a second copy.
    engine.Destroy(&gm->entity());
    Frame();
    GameMaster::ResetRun();
  }
}

TEST_F(HubTest, WaitAndRunOutlivesTheCallerAndSceneChanges) {
  Spawn(kRunLong);
  Frame();
  bool ran = false;
  GameMaster::WaitAndRun(1.5f, [&] { ran = true; });
  // The scene changes while the action is pending. At 1.4 seconds it must still wait, and by 1.6
  // it must have run.
  engine.NewScene("Level");
  Run(1.4);
  EXPECT_FALSE(ran);
  Run(0.2);
  EXPECT_TRUE(ran);
  GameMaster::WaitAndRun(0.1f, nullptr);  // an empty action is fine
  Run(0.2);
}

TEST_F(HubTest, FirstFrameSetsTheLinksAndTheFrameRate) {
  using bq::RuntimePlatform;
  // Desktops open the game's own pages (Rate, More); phones their store.
  for (RuntimePlatform p : {RuntimePlatform::LinuxPlayer, RuntimePlatform::WindowsPlayer, RuntimePlatform::Android}) {
    // The platform has to be set before the hub's first frame, because that is when the links are
    // picked.
    bq::Application::SimulatePlatform(p);
    GameMaster::ResetRun();
    Spawn(kRunLong);
    Frame();
    const GameMaster& hub = *GameMaster::instance;
    const bool phone = p == RuntimePlatform::Android;
    EXPECT_EQ(hub.linkGameInStore, phone ? hub.linkGooglePlay : hub.linkStandalone) << bq::Application::PlatformName(p);
    EXPECT_EQ(hub.linkAccountInStore, phone ? hub.linkAccountGooglePlay : hub.linkAccountStandalone);
    EXPECT_FALSE(hub.linkGameInStore.empty());
    engine.Destroy(&GameMaster::instance->entity());
    Frame();
  }
  // Ends the simulation, which would otherwise carry over into later tests in the same process.
  bq::Application::SimulatePlatform(std::nullopt);
  EXPECT_EQ(bq::Time::targetFrameRate(), 100);
}

}  // namespace
