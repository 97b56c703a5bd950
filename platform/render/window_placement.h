#pragma once
// Where the window was: its windowed size and position and whether it was
// full screen, kept with the other preferences ("windowWidth",
// "windowHeight", "windowX", "windowY", "windowFullScreen") so the next
// launch opens the same way. A remembered size that no longer fits any
// display (a smaller monitor now, one unplugged) is not used.
#include <optional>
#include <vector>

#include "platform/render/rect.h"

namespace bq {

struct WindowPlacement {
  int x = 0, y = 0;          ///< the window's top-left corner in desktop points
  int width = 1280, height = 720;
  bool hasPosition = false;  ///< false: centred on the primary display
  bool fullscreen = false;
};

/// The stored placement; nullopt when no size was stored. The full-screen
/// flag is read on its own (the settings panel writes it at once).
std::optional<WindowPlacement> LoadWindowPlacement();
void StoreWindowPlacement(const WindowPlacement& placement);
/// Whether the size fits inside one display's usable area and, when it has a
/// position, most of the window is on that display.
bool FitsADisplay(const WindowPlacement& placement, const std::vector<Rect>& displays);
/// The usable areas of the displays connected now (desktop points, y down).
std::vector<Rect> DisplayAreas();

}  // namespace bq
