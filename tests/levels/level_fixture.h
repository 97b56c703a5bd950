#pragma once
// A headless game on the real assets, set up as the executable sets itself
// up, for replaying whole levels: every system, every game type, the
// interface layer and animations. With `draw` it also renders into a
// headless window (1280 x 720 unless given), so that a frame can be saved as
// a picture.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "core/game_random.h"
#include "platform/engine/paths.h"
#include "platform/pool/pool_types.h"
#include "platform/render/anim/anim.h"
#include "platform/render/anim/skeleton_data.h"
#include "platform/render/render_system.h"
#include "platform/render/window.h"
#include "platform/services/application.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_system.h"
#include "tests/support/game_fixture.h"
#include "tests/support/scratch_dir.h"

namespace bq::test {

class LevelTest : public GameTest {
 protected:
  explicit LevelTest(bool draw = false, int drawWidth = 1280, int drawHeight = 720) : GameTest(BRISQUEL_SOURCE_ASSETS) {
    RegisterUITypes();
    RegisterAnimTypes();
    RegisterPoolTypes();
    SkeletonData::RegisterResourceLoader();
    if (draw) {
      WindowOptions wo;
      wo.headless = true;
      wo.width = drawWidth;
      wo.height = drawHeight;
      // Another screen shape for a look at how levels fit, e.g. "1024x768".
      if (const char* size = std::getenv("BRISQUEL_LEVEL_SHOTS_SIZE")) std::sscanf(size, "%dx%d", &wo.width, &wo.height);
      window = Window::Create(wo);
      Screen::SetSize(wo.width, wo.height);
      RenderSystem::Install(engine, *window);
    } else {
      InputSystem::Install(engine);
    }
    UISystem::Install(engine);
    Application::SetEditor(false);
    GameRandom::Seed(7);
    Paths::SetDataDir(dataDir);
  }
  ~LevelTest() override {
    Input::Reset();
  }

  std::unique_ptr<Window> window;
  ScratchDir scratch;
  std::filesystem::path dataDir = scratch.path();
};

}  // namespace bq::test
