#pragma once
// The whole game played as a player plays it, headless: the real scenes and
// levels, the interface buttons found by name and tapped at their place on
// screen through the camera that draws them (once they have come to rest),
// level taps from the recorded solutions, and Esc through the input system.
#include <filesystem>
#include <cmath>
#include <functional>
#include <string>

#include "core/game_master.h"
#include "core/profile_controller.h"
#include "core/sound_controller.h"
#include "faceroom/face_room_2d.h"
#include "frontend/back_key.h"
#include "frontend/keyboard_focus.h"
#include "frontend/level_complete_dialog.h"
#include "frontend/level_item.h"
#include "frontend/level_select_controller.h"
#include "frontend/menu_controller.h"
#include "frontend/pause_controller.h"
#include "frontend/ui_controller.h"
#include "play/gameplay_controller.h"
#include "play/solution_replay.h"
#include "platform/capture/capture_system.h"
#include "platform/engine/paths.h"
#include "platform/engine/time.h"
#include "platform/input/gamepad.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "platform/render/texture.h"
#include "platform/services/application.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_panel.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_texture.h"
#include "platform/ui/widget.h"
#include "tests/support/game_fixture.h"
#include "tests/support/scratch_dir.h"

namespace bq::test {

class PlaythroughTest : public GameTest {
 protected:
  static constexpr int64_t kFrame = 16667;

  PlaythroughTest() {
    // In the game's order: controllers, input, the interface, its focus, back.
    GamepadSystem::Install(engine);
    InputSystem::Install(engine);
    UISystem::Install(engine);
    InstallKeyboardFocus(engine);
    BackKeySystem::Install(engine);
    CaptureSystem::Install(engine);
    Application::SetEditor(false);
    MenuController::com.reset();
    Paths::SetDataDir(dataDir);
  }
  ~PlaythroughTest() override {
    Input::Reset();
    MenuController::com.reset();
  }

  /// Levels 1..stars.size() won with those stars; the frontier just after them.
  static void StoreProgress(const std::vector<int>& stars) {
    for (size_t i = 0; i < stars.size(); ++i) Preferences::SetInt("starAtLevel_" + std::to_string(i + 1), stars[i]);
    Preferences::SetInt("unclockedLevel", static_cast<int>(stars.size()) + 1);
  }

  /// One frame, then the test's look at it (frameHook), if any.
  void Frame(int64_t micros = kFrame) {
    engine.Tick(micros);
    if (frameHook) frameHook();
  }
  void Seconds(double s) { engine.RunFor(s, frameMicros); }
  /// Runs frames until `done` holds, at most `limit` seconds; whether it held.
  bool WaitFor(const std::function<bool()>& done, double limit = 10) {
    for (double t = 0; t < limit; t += static_cast<double>(frameMicros) / 1e6) {
      if (done()) return true;
      Frame(frameMicros);
    }
    return done();
  }
  std::string Scene() { return engine.activeScene().name; }
  bool InScene(const char* name) { return Scene() == name && (std::string(name) != "Menu" || MenuController::com); }

  /// The shown button whose path ends with `path` ("Dialog/Next Button").
  Entity* FindButton(const std::string& path) const {
    for (auto& e : engine.entities()) {
      if (!e->IsAlive() || !e->activeInHierarchy() || !e->GetComponent<UIButton>()) continue;
      std::string full = e->name;
      for (Entity* p = e->parent(); p; p = p->parent()) full = p->name + "/" + full;
      if (full == path || (full.size() > path.size() && full.ends_with("/" + path))) return e.get();
    }
    return nullptr;
  }
  /// The centre of a widget in screen pixels, through the deepest camera drawing its layer.
  static std::optional<Vec2> ScreenOf(Entity& e) {
    Camera* cam = nullptr;
    for (Camera* c : Camera::allCameras())
      if (c->cullingMask & layers::Mask(e.layer)) cam = c;
    auto* w = e.GetComponent<Widget>();
    if (!cam || !w) return std::nullopt;
    Rect r = w->localRect();
    Vec3 world = e.TransformPoint({r.x + r.width / 2, r.y + r.height / 2, 0});
    Vec3 s = cam->WorldToScreenPoint(world);
    return Vec2{s.x, s.y};
  }
  /// Whether a tap at the button's place would reach it now.
  bool Tappable(Entity* e) const {
    auto* b = e ? e->GetComponent<UIButton>() : nullptr;
    if (!b || !e->activeInHierarchy() || !b->IsInteractive()) return false;
    auto at = ScreenOf(*e);
    Widget* hit = at ? UISystem::Get()->HitTest(*at) : nullptr;
    for (Entity* h = hit ? &hit->entity() : nullptr; h; h = h->parent())
      if (h == e) return true;
    return false;
  }
  /// Waits until the named button can be tapped, then taps it with a finger.
  /// Returns whether the interface delivered a click.
  bool Tap(const std::string& path, double limit = 10) {
    return TapWhenReady([&] { return FindButton(path); }, path, limit);
  }
  bool TapWhenReady(const std::function<Entity*()>& find, const std::string& path, double limit = 10) {
    // As a player, wait for the button to come to rest before tapping it.
    Entity* e = nullptr;
    std::optional<Vec2> last;
    int still = 0;
    auto ready = [&] {
      e = find();
      if (!Tappable(e)) return (still = 0), false;
      std::optional<Vec2> at = ScreenOf(*e);
      still = last && at && (*at - *last).Length() < 0.5f ? still + 1 : 0;
      last = at;
      return still >= 3;
    };
    if (!WaitFor(ready, limit)) {
      ADD_FAILURE() << "no tappable button '" << path << "' in " << Scene();
      return false;
    }
    return TapEntity(*e);
  }
  bool TapEntity(Entity& e) {
    Vec2 at = *ScreenOf(e);
    int clicks = UISystem::Get()->clickCount();
    Press(at);
    Frame(frameMicros);
    return UISystem::Get()->clickCount() > clicks;
  }
  /// A finger (or, with `useMouse`, the mouse moved there and clicked) down
  /// for a frame; the release shows on the next frame.
  void Press(Vec2 at) {
    if (useMouse) {
      Input::InjectMouseMove(at);
      Frame(frameMicros);
      Input::InjectMouseDown(at);
      Frame(frameMicros);
      Input::InjectMouseUp(at);
      return;
    }
    Input::InjectTouchDown(++finger, at);
    Frame(frameMicros);
    Input::InjectTouchUp(finger, at);
  }
  void PressEscape() {
    Input::InjectKeyPress(Key::Escape);
    Frame(frameMicros);
  }

  /// The level button of level `n` on the level pages of the menu.
  LevelItem* Item(int n) const {
    MenuController& m = *MenuController::com;
    for (auto* page : {m.page1Controller.get(), m.page2Controller.get(), m.page3Controller.get()})
      for (LevelItem* item : page ? page->entity().GetComponentsInChildren<LevelItem>() : std::vector<LevelItem*>{})
        if (item->level() == n) return item;
    return nullptr;
  }
  int StarsShown(LevelItem& item) const {
    int n = 0;
    for (auto& s : item.stars) n += s && s->activeSelf();
    return n;
  }

  /// The menu as the game starts it (the face room not offered again);
  /// whether the menu loaded.
  [[nodiscard]] bool LaunchAtMenu() {
    Preferences::SetInt("ShowFaceRoomAtLaunch", 1);
    return engine.LoadSceneNow("Menu");
  }

  /// From the main menu: Play, the page navigation's next button up to the
  /// level's page (24 levels a page), then level `n`; returns once the level is created.
  void EnterLevelFromMenu(int n) {
    ASSERT_TRUE(WaitFor([&] { return InScene("Menu"); }));
    ASSERT_TRUE(Tap("Main Buttons/Button Play"));
    ASSERT_EQ(MenuController::com->currentLevelPage, 1);
    for (int page = 1; page < (n - 1) / 24 + 1; ++page) ASSERT_TRUE(Tap("Level Navigation/Button Next"));
    ASSERT_TRUE(TapWhenReady(
        [&]() -> Entity* {
          LevelItem* item = Item(n);
          return item ? &item->entity() : nullptr;
        },
        "level " + std::to_string(n)));
    // The level may be built in the very frame of the tap: no level was shown before it.
    ASSERT_TRUE(WaitForLevel(n, nullptr));
  }
  /// Frames until a new level `n` is built; `levelStart` is then the game time of its start
  /// (where its physics steps begin). `shownBefore` is the level shown before the tap that
  /// replaces it: a level may be built within the frame of the tap.
  bool WaitForLevel(int n, std::optional<Entity*> shownBefore = std::nullopt) {
    Entity* before = shownBefore ? *shownBefore : GameMaster::Gameplay ? GameMaster::Gameplay->levelPanel.get() : nullptr;
    bool ok = WaitFor([&] {
      return InScene("Level") && GameMaster::Gameplay && GameMaster::Gameplay->levelPanel &&
             GameMaster::Gameplay->levelPanel.get() != before && GameMaster::isGameStart;
    });
    levelStart = engine.fixedOriginMicros();
    EXPECT_TRUE(ok) << "level " << n << " did not start";
    if (ok) {
      EXPECT_EQ(GameMaster::Gameplay->levelPanel->name, "Level_" + std::to_string(n));
    }
    return ok;
  }
  float SinceLevelStart() const { return static_cast<float>(static_cast<double>(MicrosSinceLevelStart()) / 1e6); }
  int64_t MicrosSinceLevelStart() const { return engine.timeMicros() - levelStart; }
  /// Plays the level's recorded solution from its start to the win. A tap
  /// acts at the physics step boundary at or after its time, as the replay
  /// has it: the finger comes down in the step before that boundary, and the
  /// box is gone once the boundary is reached.
  void PlaySolution(int n) {
    auto solution = Solution::Load(Solution::FileFor(n));
    ASSERT_TRUE(solution);
    PlayTaps(*solution);
    if (HasFatalFailure()) return;
    EXPECT_EQ(GameMaster::Gameplay->star, solution->stars) << "level " << n;
  }
  /// Plays the taps of `solution` from the level's start to its end (won or not).
  void PlayTaps(const Solution& s) {
    const Solution* solution = &s;
    const int n = s.level;
    const int64_t step = Time::kFixedStepMicros;
    // The mouse is moved onto the box a frame before its button goes down.
    const int64_t lead = useMouse ? frameMicros : 0;
    for (const SolutionTap& tap : solution->taps) {
      const int64_t line = (std::llround(static_cast<double>(tap.time) * 1e6) + step - 1) / step * step;
      while (MicrosSinceLevelStart() < line - step - lead) Frame(frameMicros);
      Ref<Entity> box = GameMaster::Gameplay->levelPanel->Find(tap.box);
      ASSERT_TRUE(box) << tap.box;
      Vec3 s = Camera::main()->WorldToScreenPoint({box->position().x, box->position().y, 0});
      Press({s.x, s.y});
      while (MicrosSinceLevelStart() < line) Frame(frameMicros);
      EXPECT_FALSE(box && box->activeInHierarchy()) << "the tap on " << tap.box << " did nothing";
    }
    ASSERT_TRUE(WaitFor([] { return !GameMaster::isGameStart; }, solution->timeLimit)) << "level " << n;
  }
  /// Waits for the level-complete dialog's reveal to end (closing an ask-to-share dialog).
  void WaitForDialog() {
    ASSERT_TRUE(WaitFor([&] {
      if (Tappable(FindButton("Ask Share Dialog/Ask Share Close Button"))) {
        EXPECT_TRUE(Tap("Ask Share Dialog/Ask Share Close Button"));
      }
      return Tappable(FindButton("Level Complete Dialog/Next Button"));
    })) << "no level-complete dialog";
    EXPECT_EQ(GameMaster::UI->levelCompleteDialog->title->text,
              "Level " + std::to_string(GameMaster::Profile->currentLevel) + " Complete");
  }
  UITexture* HeaderSound() const { return GameMaster::UI->soundToggleButton.get(); }
  /// Whether a sound button shows the muted picture.
  static bool ShowsMuted(UITexture* t) {
    return t && t->mainTexture && t->mainTexture == Resources::Load<Texture>(UIController::string_btn_sound_mute);
  }
  static bool ShowsSoundOn(UITexture* t) {
    return t && t->mainTexture && t->mainTexture == Resources::Load<Texture>(UIController::string_btn_sound);
  }

  ScratchDir scratch;

  std::filesystem::path dataDir = scratch.path();
  int finger = 0;
  bool useMouse = false;  ///< a desktop player: the mouse instead of fingers
  int64_t frameMicros = kFrame;  ///< the display's frame time: 1/60 s unless a test plays on another
  int64_t levelStart = 0;
  std::function<void()> frameHook;  ///< called after every frame the fixture runs
};

}  // namespace bq::test
