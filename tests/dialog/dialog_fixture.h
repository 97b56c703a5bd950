#pragma once
// The real "Level" scene with the level-complete dialog, headless, the
// menu's run-long controllers (the social controller from its template)
// and a share service whose opener does nothing. Frames are 10 ms so the
// reveal's times land on frame boundaries.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "frontend/level_complete_dialog.h"
#include "frontend/social_controller.h"
#include "platform/engine/time.h"
#include "platform/render/window.h"
#include "platform/services/application.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_panel.h"
#include "platform/ui/ui_texture.h"
#include "platform/ui/ui_label.h"
#include "tests/play/play_fixture.h"

namespace bq::test {

class DialogTest : public PlayTest {
 protected:
  static constexpr int64_t kFrame = 10000;

  DialogTest() : PlayTest(BRISQUEL_SOURCE_ASSETS) { Application::SetUrlOpener("true"); }
  ~DialogTest() override {
    Application::WaitForOpeners();
    Application::SetUrlOpener("");
  }

  /// The social controller, then level `n` with its fade-in finished.
  void StartWonLevel(int n = 1) {
    Spawn(R"({"template":"Prefabs/SocialController"})");
    StartLevel(n);
    Run(1.1, kFrame);
  }
  /// Draws every frame into a headless window of the given size from now on.
  void OpenWindow(int w = 640, int h = 360) {
    WindowOptions o;
    o.headless = true;
    o.width = w;
    o.height = h;
    window = Window::Create(o);
    ASSERT_NE(window, nullptr);
    RenderSystem::Install(engine, *window);
  }
  /// Shows the dialog for a win with `stars` collected; the clock starts at 0.
  void ShowDialog(int stars) {
    gameplay().star = stars;
    GameMaster::isGameStart = false;  // as the win check leaves it
    t0 = Time::time();
    dialog().Show();
  }
  double Now() const { return Time::time() - t0; }
  /// Advances frame by frame until `seconds` after the dialog was shown.
  void RunUntil(double seconds) {
    while (Now() < seconds - 1e-4) Frame(kFrame);
  }

  LevelCompleteDialog& dialog() { return *ui().levelCompleteDialog; }
  SocialController& social() { return *GameMaster::Social; }
  Entity* InDialog(const char* path) { return dialog().entity().Find(path); }
  UIButton* Button(const char* path) {
    Entity* e = InDialog(path);
    return e ? e->GetComponent<UIButton>() : nullptr;
  }
  bool TouchUI() { return Button("Next Button")->isEnabled; }
  int StarsShown() {
    int n = 0;
    for (auto& s : dialog().stars) n += s->activeSelf();
    return n;
  }
  float OverlayAlpha() { return ui().blackPanelOverlay->alpha(); }
  /// Game time (from the show) of each play of a clip.
  std::vector<double> PlayTimes(const std::string& clip) const {
    std::vector<double> out;
    for (auto& r : audio->Recording())
      if (r.clip == clip && r.startTime >= t0 - 1e-6) out.push_back(r.startTime - t0);
    return out;
  }

  std::unique_ptr<Window> window;
  double t0 = 0;
};

}  // namespace bq::test
