#pragma once
// Pictures for the disabled "Look" tests: a headless window drawn by the
// engine, and PNG shots of it written to $BRISQUEL_LOOK_DIR (or /tmp).
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/engine/engine.h"
#include "platform/render/render_system.h"
#include "platform/render/screen.h"
#include "platform/render/window.h"

namespace bq::test {

class LookWindow {
 public:
  /// Opens a headless window of w × h pixels and has `engine` draw into it.
  void Open(Engine& engine, int w, int h) {
    WindowOptions o;
    o.headless = true;
    o.width = w;
    o.height = h;
    window = Window::Create(o);
    ASSERT_NE(window, nullptr);
    RenderSystem::Install(engine, *window);
    Screen::SetSize(w, h);
  }
  /// Writes the last frame as <look dir>/<name>.png.
  void Shot(const std::string& name) const {
    const char* dir = std::getenv("BRISQUEL_LOOK_DIR");
    std::string file = std::string(dir && *dir ? dir : "/tmp") + "/" + name + ".png";
    EXPECT_EQ(window->SaveScreenshot(file), "");
  }
  std::unique_ptr<Window> window;
};

}  // namespace bq::test
