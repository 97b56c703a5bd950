/*
 * Saves a window placement to the preferences, reads it back, and tests it against the connected
 * displays. Loading does not check the fit; that is left to FitsADisplay, given a list such as
 * DisplayAreas returns.
 */
#include "platform/render/window_placement.h"

#include <SDL.h>

#include <algorithm>

#include "platform/engine/preferences.h"

namespace bq {
namespace {
// Saved placements are found by these names, so renaming one loses the stored value.
constexpr const char* kWidth = "windowWidth";
constexpr const char* kHeight = "windowHeight";
constexpr const char* kX = "windowX";
constexpr const char* kY = "windowY";
constexpr const char* kFullScreen = "windowFullScreen";
}  // namespace

std::optional<WindowPlacement> LoadWindowPlacement() {
  if (!Preferences::HasKey(kWidth) || !Preferences::HasKey(kHeight)) return std::nullopt;
  WindowPlacement p;
  p.width = Preferences::GetInt(kWidth, p.width);
  p.height = Preferences::GetInt(kHeight, p.height);
  // One coordinate alone does not count as a position.
  p.hasPosition = Preferences::HasKey(kX) && Preferences::HasKey(kY);
  p.x = Preferences::GetInt(kX, 0);
  p.y = Preferences::GetInt(kY, 0);
  p.fullscreen = Preferences::GetInt(kFullScreen, 0) == 1;
  return p;
}

void StoreWindowPlacement(const WindowPlacement& p) {
  Preferences::SetInt(kWidth, p.width);
  Preferences::SetInt(kHeight, p.height);
  if (p.hasPosition) {
    Preferences::SetInt(kX, p.x);
    Preferences::SetInt(kY, p.y);
  }
  Preferences::SetInt(kFullScreen, p.fullscreen ? 1 : 0);
}

// On a 1920x1080 display at (0, 0), a 1280x720 window at x 1200, y 0 fits, with its centre at
// 1840; at x 1500 the centre is 2140 and it does not. An empty list gives false.
bool FitsADisplay(const WindowPlacement& p, const std::vector<Rect>& displays) {
  if (p.width < 1 || p.height < 1) return false;
  for (const Rect& d : displays) {
    if (p.width > d.width || p.height > d.height) continue;
    if (!p.hasPosition) return true;
    // Most of the window (its centre) on this display.
    float cx = static_cast<float>(p.x) + static_cast<float>(p.width) / 2;
    float cy = static_cast<float>(p.y) + static_cast<float>(p.height) / 2;
    if (cx >= d.x && cx < d.x + d.width && cy >= d.y && cy < d.y + d.height) return true;
  }
  return false;
}

std::vector<Rect> DisplayAreas() {
  std::vector<Rect> out;
  // SDL counts these inits, so the quit below leaves an open window's video running.
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return out;
  for (int i = 0, n = SDL_GetNumVideoDisplays(); i < n; ++i) {
    SDL_Rect r;
    // Falls back to the full bounds when the usable area is unknown.
    if (SDL_GetDisplayUsableBounds(i, &r) == 0 || SDL_GetDisplayBounds(i, &r) == 0)
      out.push_back({static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.w), static_cast<float>(r.h)});
  }
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return out;
}

}  // namespace bq
