// Brisquel: start-up, the main loop and shutdown.
#include <cstdio>
#include <string>
#include <vector>

#include "app/host_loop.h"
#include "app/host_options.h"
#include "app/platform_setup.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/paths.h"
#include "platform/engine/preferences.h"
#include "platform/engine/resources.h"
#include "platform/render/window.h"

int main(int argc, char** argv) {
  using namespace bq;
  ParsedCommandLine cmd = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (cmd.exitCode) {
    std::fputs(cmd.message.c_str(), *cmd.exitCode == 0 ? stdout : stderr);
    return *cmd.exitCode;
  }
  HostOptions& options = cmd.options;

  if (!options.dataDir.empty()) Paths::SetDataDir(options.dataDir);
  auto assets = Paths::FindAssets(argv[0]);
  if (assets.empty()) {
    std::fputs("brisquel: cannot find the assets folder (set BRISQUEL_ASSETS)\n", stderr);
    return 1;
  }
  Resources::SetAssetsRoot(assets);
  Preferences::Open(Paths::DataDir() / "prefs.json");

  WindowOptions wo;
  wo.width = options.width;
  wo.height = options.height;
  wo.headless = options.headless;
  wo.fullscreen = options.fullscreen;
  auto window = Window::Create(wo);
  if (!window) return 1;
  options.window = window.get();

  int code = 0;
  {
    Engine engine;
    InstallPlatform(engine, options);
    if (!engine.LoadSceneNow(options.scene)) {
      Log::Error("brisquel: cannot load the scene '" + options.scene + "'");
      return 1;
    }
    if (options.headless)
      RunHeadless(engine, *window, options);
    else
      RunRealtime(engine, *window, options);

    if (!options.screenshot.empty()) {
      std::string err = window->SaveScreenshot(options.screenshot);
      if (!err.empty()) {
        Log::Error("brisquel: screenshot not written: " + err);
        code = 1;
      }
    }
    window->Present();
    if (!options.headless) Preferences::Save();
  }
  return code;
}
