// Memory over 1,000 level loads: the shipped levels loaded one after another
// as the game loads them (the level scene after the menu's run-long
// controllers), each played for a few frames drawn headless at 1280 x 720.
// Prints the resident set size after the first round of levels and at the
// end. Goal: at most 1 MB of growth. Run by hand:
//   SDL_VIDEODRIVER=dummy build/release/bench/bench_level_loads [loads]
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "frontend/game_types.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/paths.h"
#include "platform/engine/preferences.h"
#include "platform/engine/resources.h"
#include "platform/engine/template.h"
#include "platform/physics/physics_system.h"
#include "platform/pool/pool_types.h"
#include "platform/render/anim/anim.h"
#include "platform/render/anim/skeleton_data.h"
#include "platform/render/render_system.h"
#include "platform/render/screen.h"
#include "platform/render/window.h"
#include "platform/services/application.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_system.h"

namespace {

long ResidentKb() {
  std::ifstream in("/proc/self/statm");
  long pages = 0, resident = 0;
  in >> pages >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

}  // namespace

int main(int argc, char** argv) {
  using namespace bq;
  const int loads = argc > 1 ? std::atoi(argv[1]) : 1000;
  Log::SetConsole(true, false);
  Preferences::OpenInMemory();
  Resources::SetAssetsRoot(BRISQUEL_SOURCE_ASSETS);
  Template::RegisterResourceLoader();
  RegisterGameTypes();
  RegisterUITypes();
  RegisterAnimTypes();
  RegisterPoolTypes();
  SkeletonData::RegisterResourceLoader();
  Application::SetEditor(false);
  Paths::SetDataDir(std::filesystem::temp_directory_path() / ("brisquel-level-loads-" + std::to_string(getpid())));
  WindowOptions wo;
  wo.headless = true;
  auto window = Window::Create(wo);
  Screen::SetSize(wo.width, wo.height);
  Engine engine;
  PhysicsSystem::Install(engine);
  RenderSystem::Install(engine, *window);
  UISystem::Install(engine);
  TweenSystem::Install(engine);
  AudioSystem::Install(engine, AudioBackend::Silent);
  if (!engine.LoadSceneNow("Menu")) return 1;
  engine.Tick(16667);
  long afterRound = 0;
  for (int i = 0; i < loads; ++i) {
    Preferences::SetInt("currentLevel", 1 + i % 72);
    if (!engine.LoadSceneNow("Level")) return 1;
    for (int f = 0; f < 3; ++f) engine.Tick(16667);
    if (i == 71) afterRound = ResidentKb();
  }
  const long end = ResidentKb();
  std::printf("%d level loads: %ld KB resident after the first 72, %ld KB at the end: %+ld KB\n", loads, afterRound, end,
              end - afterRound);
  std::error_code ec;
  std::filesystem::remove_all(Paths::DataDir(), ec);
  return 0;
}
