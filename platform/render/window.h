#pragma once
// The game's window and its renderer, or, headless, a software renderer
// drawing into an off-screen surface of a chosen size (no display needed;
// the software renderer draws the same bytes as under a real X server).
//
// The window is resizable and high-DPI aware: Screen::width()/height() are
// its drawable size in pixels. F11 toggles full screen, F12 saves a
// screenshot into the pictures folder and tells the screenshot listener;
// losing focus pauses the game clock and tells the focus listeners (audio
// lowers its volume) until focus returns.
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/render/window_placement.h"

union SDL_Event;
struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;

namespace bq {

class FrameTimeLog;

struct WindowOptions {
  std::string title = "Brisquel";
  int width = 1280;
  int height = 720;
  bool hasPosition = false;  ///< place the top-left corner at (x, y); else centred
  int x = 0, y = 0;
  bool headless = false;
  bool fullscreen = false;
  bool vsync = true;
  /// The window's icon (an SVG or PNG file); none when empty or unreadable.
  std::filesystem::path icon;
  /// The window class the desktop matches with the game's desktop entry.
  std::string windowClass = "games.brisquel.Brisquel";
  /// Refuse SDL's invisible video drivers ("offscreen", "dummy"): the game
  /// itself asks for this, since without a display it would run unseen
  /// until killed; tests open windows on the dummy driver on purpose.
  bool requireDisplay = false;
};

class Window {
 public:
  /// Opens the window (or the headless surface); nullptr on failure, with
  /// the reason in `error` for the caller to report, or logged without it.
  static std::unique_ptr<Window> Create(const WindowOptions& options, std::string* error = nullptr);
  /// Whether SDL's video driver of this name shows nothing on any screen.
  static bool IsInvisibleDriver(std::string_view driver);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  SDL_Renderer* renderer() const { return renderer_; }
  /// The picture SDL's software renderer draws into (the headless surface, or
  /// the window's own image), which drawing may also write itself after
  /// flushing the renderer; null for any other renderer.
  SDL_Surface* softwareTarget() const;
  /// Identifies this renderer to textures (never reused).
  int serial() const { return serial_; }
  bool headless() const { return headless_; }
  int drawableWidth() const { return drawW_; }
  int drawableHeight() const { return drawH_; }
  /// Window points to drawable pixels (high-DPI screens have more pixels).
  float pixelScaleX() const { return scaleX_; }
  float pixelScaleY() const { return scaleY_; }

  /// Shows what was drawn this frame: saves it first when F12 asked for a
  /// screenshot, then draws the overlays over it (so they are never in a
  /// screenshot).
  void Present();
  /// Draws the overlays and has the renderer draw what it has queued, so
  /// that Present() only shows the frame (which Present does itself when
  /// this was not called).
  void FinishFrame();
  /// Notes, for the frame time log, how long the next frame took to draw.
  void NoteDrawTime(int64_t micros);
  /// Draws over every frame at Present, in drawable pixels; returns an id.
  int AddOverlay(std::function<void(SDL_Renderer*, int width, int height)> draw);
  void RemoveOverlay(int id);
  /// The frame drawn so far, 8-bit RGBA, top row first.
  std::vector<uint8_t> ReadPixels() const;
  /// Called before the pixels are read (a screenshot, the share picture):
  /// a renderer that skipped drawing frames draws the current one here.
  void SetBeforeRead(std::function<void()> draw) { beforeRead_ = std::move(draw); }
  /// Writes the frame drawn so far as a PNG; empty string on success.
  std::string SaveScreenshot(const std::filesystem::path& file) const;
  /// A fresh screenshot path in `folder`: "Brisquel-<date>-<time>.png" for
  /// the local time `when`, with "-2", "-3"... when that name is taken.
  static std::filesystem::path ScreenshotPath(const std::filesystem::path& folder, std::time_t when);
  /// Saves the frame drawn so far into the pictures folder now (what F12
  /// does at the next Present) and tells the screenshot listener.
  void TakeScreenshot();
  /// Called after each F12 screenshot with its file, or with an empty file
  /// and the reason when it was not saved.
  void SetScreenshotListener(std::function<void(const std::filesystem::path& file, const std::string& error)> l) {
    screenshotListener_ = std::move(l);
  }

  void SetFullscreen(bool on);
  /// The windowed size and position (kept while full screen) and the mode.
  WindowPlacement placement() const;
  bool fullscreen() const { return fullscreen_; }
  bool focused() const { return focused_; }
  /// Called with true/false when focus is gained/lost; returns an id.
  int AddFocusListener(std::function<void(bool focused)> listener);
  void RemoveFocusListener(int id);

  /// Handles one SDL event (window, keys, touches, mouse); false on quit.
  bool HandleEvent(const SDL_Event& event);
  /// Polls and handles every pending event; false once quit was asked.
  bool PumpEvents();
  bool quitRequested() const { return quit_; }
  /// True once after the desktop asked for the window to be drawn again (it
  /// was uncovered), so a paused game can redraw its frame.
  bool TakeExposed() { return std::exchange(exposed_, false); }
  /// The window currently open (the last created), or nullptr.
  static Window* Current();

 private:
  Window() = default;
  void UpdateDrawableSize();
  void NoteWindowedPlace();
  void SetFocused(bool focused);
  void HandleKey(const SDL_Event& event, bool down);

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Surface* surface_ = nullptr;  // headless target
  bool drawsIntoWindowImage_ = false;  // SDL's software renderer into the window's image
  int serial_ = 0;
  bool headless_ = false;
  bool fullscreen_ = false;
  bool focused_ = true;
  bool quit_ = false;
  bool screenshotRequested_ = false;
  bool exposed_ = false;
  bool finished_ = false;  // FinishFrame done for the frame to show
  bool shownOnce_ = false;
  int drawW_ = 0, drawH_ = 0;
  float scaleX_ = 1, scaleY_ = 1;
  WindowPlacement windowed_;  // the last windowed size and position
  int nextListener_ = 1;
  std::vector<std::pair<int, std::function<void(bool)>>> focusListeners_;
  std::vector<std::pair<int, std::function<void(SDL_Renderer*, int, int)>>> overlays_;
  std::function<void(const std::filesystem::path&, const std::string&)> screenshotListener_;
  std::function<void()> beforeRead_;
  std::unique_ptr<FrameTimeLog> frameTimes_;  // BRISQUEL_FRAME_TIMES
};

/// Whether a renderer serial belongs to a live window (textures check this
/// before they free their uploads).
bool IsRendererAlive(int serial);

}  // namespace bq
