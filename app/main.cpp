// Brisquel: start-up, the main loop and shutdown.
#include <cstdio>
#include <string>
#include <vector>

#include "app/data_folders.h"
#include "app/host_loop.h"
#include "app/host_options.h"
#include "app/platform_setup.h"
#include "platform/capture/capture_devices.h"
#include "platform/engine/data_folder_lock.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/paths.h"
#include "platform/engine/preferences.h"
#include "platform/engine/resources.h"
#include "platform/render/frame_time_log.h"
#include "platform/render/window.h"
#include "platform/render/window_placement.h"
#include "platform/services/application.h"
#include "play/attempt_recorder.h"
#include "play/solution_replay.h"

namespace {

/// The first scene, and with --level the level scene right after it: the
/// menu scene brings up the run-long controllers every scene relies on.
bool StartScenes(bq::Engine& engine, const bq::HostOptions& options) {
  if (options.level) {
    bq::Preferences::SetInt("currentLevel", *options.level);
    bq::Preferences::Save();
  }
  if (!engine.LoadSceneNow(options.scene)) {
    bq::Log::Error("brisquel: cannot load the scene '" + options.scene + "'");
    return false;
  }
  if (options.level && options.scene != "Level") {
    engine.Tick(0);
    engine.LoadScene("Level");
  }
  return true;
}

/// Plays a recorded solution, drawing every frame (at its real pace in a
/// window), and says whether it wins with the stars it names.
int Replay(bq::Engine& engine, bq::Window& window, const bq::HostOptions& options) {
  auto solution = Solution::Load(options.replay);
  if (!solution) return 1;
  bool live = !options.headless;
  // Headless with no picture wanted afterwards: an engine of its own that draws nothing.
  bool blind = !live && options.screenshot.empty() && !options.seconds && !options.frames;
  ReplayOptions how;
  how.width = options.width;
  how.height = options.height;
  ReplayResult r = blind ? SolutionReplay::RunHeadless(*solution, how)
                         : SolutionReplay::Run(engine, *solution, [&](float) {
                             if (!live) return true;
                             window.FinishFrame();
                             bq::SleepForFrame();
                             window.Present();
                             return window.PumpEvents();
                           });
  if (!r.problem.empty()) {
    std::fprintf(stderr, "brisquel: level %d: %s\n", solution->level, r.problem.c_str());
    return 1;
  }
  bool ok = r.won && r.stars == solution->stars;
  char when[32];
  std::snprintf(when, sizeof when, "%.3f", r.winTime);
  std::string outcome = r.won ? "won with " + std::to_string(r.stars) + (r.stars == 1 ? " star" : " stars") + " in " + when + " s"
                              : std::string("not won");
  std::printf("level %d: %s, state %s (the solution names %d star%s)\n", solution->level, outcome.c_str(),
              StateHashText(r.stateHash).c_str(), solution->stars, solution->stars == 1 ? "" : "s");
  return ok ? 0 : 1;
}

/// The window of the last run, unless the command line says otherwise or
/// its size no longer fits any display.
void UseRememberedWindow(const bq::HostOptions& options, bq::WindowOptions& wo) {
  auto remembered = bq::LoadWindowPlacement();
  if (!options.modeGiven) wo.fullscreen = bq::Preferences::GetInt("windowFullScreen", 0) == 1;
  if (!remembered || options.sizeGiven) return;
  std::vector<bq::Rect> displays = bq::DisplayAreas();
  if (!bq::FitsADisplay(*remembered, displays)) {
    // Its display may be gone while the size still fits another: centre it there.
    remembered->hasPosition = false;
    if (!bq::FitsADisplay(*remembered, displays)) {
      bq::Log::Warning("WINDOW: the remembered window (" + std::to_string(remembered->width) + "x" +
                       std::to_string(remembered->height) + ") fits no display now; opening at the default size");
      return;
    }
  }
  wo.width = remembered->width;
  wo.height = remembered->height;
  wo.hasPosition = remembered->hasPosition;
  wo.x = remembered->x;
  wo.y = remembered->y;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace bq;
  ParsedCommandLine cmd = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (cmd.exitCode) {
    std::fputs(cmd.message.c_str(), *cmd.exitCode == 0 ? stdout : stderr);
    return *cmd.exitCode;
  }
  HostOptions& options = cmd.options;
  FrameTimeLog::Mark("main");

  auto assets = Paths::FindAssets(argv[0]);
  if (assets.empty()) {
    std::fputs(
        "brisquel: cannot find the game's assets folder.\n"
        "It is looked for where the game is installed (share/brisquel/assets beside the program's\n"
        "folders) and in the folder named by the BRISQUEL_ASSETS environment variable.\n",
        stderr);
    return 1;
  }
  Resources::SetAssetsRoot(assets);
  if (std::string bad = CheckOptionsAgainstAssets(options, assets); !bad.empty()) {
    std::fputs(bad.c_str(), stderr);
    return 2;
  }
  SetUpDataFolders(options.dataDir, options.verbose);
  // Saves during play (a win, a level started) must not hold up a frame.
  Preferences::WriteInBackground(true);
  if (!options.camera.empty()) CaptureDevices::UseTestCamera(options.camera);
  Application::SetEditor(options.editor);
  // A replay is no attempt of the player's: it stays out of the record of play.
  AttemptRecorder::Configure(options.replay.empty(), options.record);

  WindowOptions wo;
  wo.width = options.width;
  wo.height = options.height;
  wo.headless = options.headless;
  wo.fullscreen = options.fullscreen;
  wo.requireDisplay = true;  // only --headless runs without a display
  if (!options.headless) UseRememberedWindow(options, wo);
  wo.icon = assets / "icon/brisquel.svg";
  std::string why;
  FrameTimeLog::Mark("options");
  auto window = Window::Create(wo, &why);
  FrameTimeLog::Mark("window");
  if (!window) {
    Log::SetConsole(false, false);  // said once, on the console below
    Log::Error("brisquel: " + why);
    std::fprintf(stderr, "brisquel: %s\n", why.c_str());
    return 1;
  }
  options.window = window.get();

  int code = 0;
  {
    Engine engine;
    InstallPlatform(engine, options);
    FrameTimeLog::Mark("platform");
    if (!options.replay.empty()) {
      code = Replay(engine, *window, options);
      // --seconds/--frames go on from the end of the replay (to see the dialog, say).
      if (options.seconds || options.frames) RunAfterReplay(engine, *window, options);
    } else {
      if (!StartScenes(engine, options)) return 1;
      FrameTimeLog::Mark("scene");
      if (options.headless)
        RunHeadless(engine, *window, options);
      else
        RunRealtime(engine, *window, options);
    }

    if (!options.screenshot.empty()) {
      std::string err = window->SaveScreenshot(options.screenshot);
      if (!err.empty()) {
        Log::Error("brisquel: screenshot not written: " + err);
        code = 1;
      }
    }
    window->Present();
    if (!options.headless) StoreWindowPlacement(window->placement());
    Preferences::WriteInBackground(false);  // the last save is on disk before the game ends
    Preferences::Save();
  }
  return code;
}
