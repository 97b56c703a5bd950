#pragma once
// A headless level: the game fixture plus input, the interface system and
// the run-long controllers of the menu (hub, progress store, sound), then
// the "Level" scene. By default resources come from tests/fixtures/play,
// whose small levels each show one behaviour; EndToEnd tests use the real
// assets.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/game_master.h"
#include "core/game_random.h"
#include "core/profile_controller.h"
#include "core/sound_controller.h"
#include "frontend/camera_ratio_scaler.h"
#include "frontend/level_complete_dialog.h"
#include "frontend/ui_controller.h"
#include "play/gameplay_controller.h"
#include "platform/engine/paths.h"
#include "platform/engine/time.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "platform/services/analytics.h"
#include "platform/services/application.h"
#include "platform/ui/ui_system.h"
#include "tests/support/game_fixture.h"
#include "tests/support/scratch_dir.h"

namespace bq::test {

class PlayTest : public GameTest {
 protected:
  explicit PlayTest(const std::string& assets = BRISQUEL_TEST_FIXTURES "/play") : GameTest(assets) {
    InputSystem::Install(engine);
    UISystem::Install(engine);
    Application::SetEditor(false);
    GameRandom::Seed(7);
    Paths::SetDataDir(dataDir);
  }
  ~PlayTest() override {
    Input::Reset();
  }

  /// The menu's run-long controllers, then the "Level" scene and its first frame.
  void StartLevel(int level) {
    Preferences::SetInt("currentLevel", level);
    MakeRunControllers();
    GameMaster::Profile->maxLevel = maxLevel;
    ASSERT_TRUE(engine.LoadSceneNow("Level"));
    Frame();
  }
  void MakeRunControllers() {
    Spawn(R"({"name":"Hub","components":[{"type":"GameMaster"}]})");
    Spawn(R"({"name":"Profile","components":[{"type":"ProfileController"}]})");
    Spawn(R"({"name":"Sound","components":[{"type":"AudioSource","playOnAwake":false,"loop":true},
              {"type":"AudioSource","playOnAwake":false},{"type":"SoundController"}]})");
  }

  GameplayController& gameplay() { return *GameMaster::Gameplay; }
  UIController& ui() { return *GameMaster::UI; }
  ProfileController& profile() { return *GameMaster::Profile; }
  Entity* level() { return gameplay().levelPanel.get(); }
  /// A descendant of the level instance by path ("Blocks/Left Box").
  Entity* InLevel(const char* path) { return level() ? level()->Find(path) : nullptr; }

  /// The screen position of a world point, through the main camera.
  Vec2 ScreenOf(Vec2 world) const {
    Vec3 s = Camera::main()->WorldToScreenPoint({world.x, world.y, 0});
    return {s.x, s.y};
  }
  /// A finger touching down at a world point on the next frame, lifted on the one after.
  void TapAt(Vec2 world, int finger = 0) {
    Input::InjectTouchDown(finger, ScreenOf(world));
    Frame();
    Input::InjectTouchUp(finger, ScreenOf(world));
    Frame();
  }

  /// Runs on to the next physics step boundary of the level's clock (at once
  /// when a frame ended on one): a tap read before it acts there.
  void ToStepBoundary() {
    const int64_t step = Time::kFixedStepMicros;
    const int64_t into = (engine.timeMicros() - engine.fixedOriginMicros()) % step;
    if (into != 0) Frame(step - into);
  }

  /// Plays of a clip recorded by the silent audio system.
  int Plays(const std::string& clip) const {
    int n = 0;
    for (auto& r : audio->Recording()) n += r.clip == clip;
    return n;
  }
  /// Game time of the first play of a clip from `after` on, or -1.
  double FirstPlayTime(const std::string& clip, double after = -1) const {
    for (auto& r : audio->Recording())
      if (r.clip == clip && r.startTime >= after) return r.startTime;
    return -1;
  }
  /// The analytics file's lines.
  std::string AnalyticsText() const {
    std::ifstream in(Analytics::FilePath());
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  /// Number of the last level, given to the progress store at the start.
  int maxLevel = 24;
  ScratchDir scratch;
  std::filesystem::path dataDir = scratch.path();
};

}  // namespace bq::test
