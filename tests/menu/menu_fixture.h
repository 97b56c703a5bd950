#pragma once
// The real menu (or ending) scene, headless, with the interface running:
// progress is written into the in-memory preferences store before the scene
// loads, and the clock advances in 10 ms frames.
#include <string>

#include "core/game_master.h"
#include "core/profile_controller.h"
#include "frontend/level_select_controller.h"
#include "frontend/menu_controller.h"
#include "platform/engine/preferences.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "platform/ui/ui_system.h"
#include "core/sound_controller.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_texture.h"
#include "tests/support/game_fixture.h"

namespace bq::test {

class MenuTest : public GameTest {
 protected:
  static constexpr int64_t kFrame = 10000;

  explicit MenuTest(const std::string& assets = BRISQUEL_SOURCE_ASSETS) : GameTest(assets) {
    InputSystem::Install(engine);
    UISystem::Install(engine);
    MenuController::com.reset();
  }
  ~MenuTest() override { MenuController::com.reset(); }

  /// Levels 1..stars.size() won with those stars; the frontier just after them.
  static void StoreProgress(const std::vector<int>& stars) {
    for (size_t i = 0; i < stars.size(); ++i)
      Preferences::SetInt("starAtLevel_" + std::to_string(i + 1), stars[i]);
    Preferences::SetInt("unclockedLevel", static_cast<int>(stars.size()) + 1);
  }
  /// Not the first launch: the face room has opened once before.
  static void SeenFaceRoom() { Preferences::SetInt("ShowFaceRoomAtLaunch", 1); }

  void LoadMenu() {
    ASSERT_TRUE(engine.LoadSceneNow("Menu"));
    menu = MenuController::com.get();
    ASSERT_NE(menu, nullptr);
  }
  void Seconds(double s) { engine.RunFor(s, kFrame); }
  float CameraX() const { return menu->UICamera->entity().position().x; }
  float X(const Ref<Entity>& e) const { return e->position().x; }
  /// Starts of a clip after the first frame (building the sound pool starts each pooled sound once).
  int Plays(const std::string& clip) const {
    int n = 0;
    for (auto& r : audio->Recording()) n += r.clip == clip && r.startTime > 0;
    return n;
  }

  MenuController* menu = nullptr;
};

}  // namespace bq::test
