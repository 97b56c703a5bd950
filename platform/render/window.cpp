#include "platform/render/window.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>

#include "platform/engine/log.h"
#include "platform/engine/paths.h"
#include "platform/render/frame_time_log.h"
#include "platform/render/input.h"
#include "platform/render/png_io.h"
#include "platform/render/screen.h"
#include "platform/render/sdl_keys.h"
#include "platform/render/surface_memory.h"
#include "platform/render/texture.h"

namespace bq {
namespace {

// The icon is optional: an empty path is skipped silently, and a file that cannot be loaded costs
// only a warning.
void SetIcon(SDL_Window* window, const std::filesystem::path& file) {
  if (file.empty()) return;
  SDL_Surface* icon = IMG_Load(file.c_str());
  if (!icon) {
    Log::Warning("WINDOW: no icon from " + file.string() + ": " + IMG_GetError());
    return;
  }
  SDL_SetWindowIcon(window, icon);
  // SDL keeps its own copy of the icon, so the surface can go at once.
  SDL_FreeSurface(icon);
}

// Kept for the whole run (never destroyed), so textures freed during exit
// can still ask.
std::set<int>& AliveSerials() {
  static auto* s = new std::set<int>();
  return *s;
}
// Starts at 1, so the serial 0 of a window that Create gave up on never counts as alive.
int nextSerial = 1;
Window* current = nullptr;

// SDL finger ids are large and unique per device; the game gets small ones,
// reused once a finger lifts.
std::map<std::pair<SDL_TouchID, SDL_FingerID>, int>& Fingers() {
  static std::map<std::pair<SDL_TouchID, SDL_FingerID>, int> m;
  return m;
}
// Only a finger-down passes `create`. A motion or lift of an unknown finger gets -1, and
// HandleEvent drops it.
int FingerFor(SDL_TouchID device, SDL_FingerID finger, bool create) {
  auto& m = Fingers();
  auto it = m.find({device, finger});
  if (it != m.end()) return it->second;
  if (!create) return -1;
  // Takes the smallest id not in use: while 0 and 2 are held, the next finger gets 1.
  int id = 0;
  while (std::any_of(m.begin(), m.end(), [id](auto& kv) { return kv.second == id; })) ++id;
  m[{device, finger}] = id;
  return id;
}

// SDL numbers the middle button 2 and the right one 3, while the game has right 1 and middle 2, so
// subtracting one would swap them. HandleEvent ignores buttons that give -1.
int ButtonIndex(Uint8 b) {
  switch (b) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    case SDL_BUTTON_X1: return kMouseBack;
    case SDL_BUTTON_X2: return kMouseForward;
    default: return -1;
  }
}

// `user` is the window that Create registered; ~Window clears the handler before that pointer goes
// stale.
void FullScreenRequest(bool on, void* user) { static_cast<Window*>(user)->SetFullscreen(on); }

// Whether this machine has a graphics device OpenGL could draw with: a DRM
// card or render node, or NVIDIA's own device. Without one every OpenGL is a
// software rasterizer.
bool HasGraphicsDevice() {
  std::error_code ec;
  if (std::filesystem::exists("/dev/nvidia0", ec)) return true;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("card") || name.starts_with("renderD")) return true;
  }
  return false;
}

// Whether the renderer draws through an OpenGL that is itself software
// (Mesa's llvmpipe, softpipe or swrast), asked of the renderer's context.
bool DrawsThroughSoftwareOpenGl(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name || std::string_view(info.name).find("opengl") != 0)
    return false;
  using GetString = const unsigned char* (*)(unsigned);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  constexpr unsigned kGlRenderer = 0x1F01;
  const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
  if (!name) return false;
  const std::string_view n(reinterpret_cast<const char*>(name));
  return n.find("llvmpipe") != n.npos || n.find("softpipe") != n.npos || n.find("Software Rasterizer") != n.npos ||
         n.find("swrast") != n.npos;
}

// SDL's software renderer into the window's own image, which X11 shows from
// shared memory: where OpenGL would rasterize in software anyway this is
// quicker to open (no OpenGL to load), leaves the other cores alone and
// shows a frame in a millisecond, where the OpenGL one spends several
// drawing the picture again as a texture and more in its swap. Null where the
// video driver has no window image of its own (SDL would make one on OpenGL).
SDL_Renderer* CreateWindowImageRenderer(SDL_Window* window) {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver || std::string_view(driver) != "x11") return nullptr;
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

// The renderer of a window: SDL's software one into the window's image where
// OpenGL is software, else the accelerated one (with vsync when asked), else
// SDL's software one through whatever the driver has. A renderer the player
// names in SDL_RENDER_DRIVER is left to SDL to choose.
SDL_Renderer* CreateWindowRenderer(SDL_Window* window, bool vsync, bool& intoWindowImage) {
  intoWindowImage = false;
#ifdef __EMSCRIPTEN__
  const bool playerChose = true;  // the browser's WebGL is the one way to draw
#else
  const bool playerChose = SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr;
#endif
  if (!playerChose && !HasGraphicsDevice())
    if (SDL_Renderer* r = CreateWindowImageRenderer(window)) {
      intoWindowImage = true;
      return r;
    }
  SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0));
  if (r && !playerChose && DrawsThroughSoftwareOpenGl(r)) {
    SDL_DestroyRenderer(r);
    r = CreateWindowImageRenderer(window);
    intoWindowImage = r != nullptr;
    if (!r) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0));
  }
  if (!r) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  return r;
}

}  // namespace

bool IsRendererAlive(int serial) { return AliveSerials().count(serial) > 0; }

Window* Window::Current() { return current; }

bool Window::IsInvisibleDriver(std::string_view driver) { return driver == "offscreen" || driver == "dummy"; }

std::unique_ptr<Window> Window::Create(const WindowOptions& o, std::string* error) {
  auto fail = [error](std::string why) {
    if (error)
      *error = std::move(why);
    else
      Log::Error("WINDOW: " + why);
    return nullptr;
  };
  // A tap is a touch or a click, never both.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  InstallSurfaceMemory();
  std::unique_ptr<Window> w(new Window());
  w->headless_ = o.headless;
  int width = std::max(1, o.width), height = std::max(1, o.height);
  if (o.headless) {
    // The software renderer into a surface of the chosen size: no display.
    w->surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
    if (w->surface_) w->renderer_ = SDL_CreateSoftwareRenderer(w->surface_);
    if (!w->renderer_) return fail(std::string("cannot create the headless renderer: ") + SDL_GetError());
    w->fullscreen_ = o.fullscreen;
  } else {
    // X11 and Wayland take the window class from these, unless the player set them.
    setenv("SDL_VIDEO_X11_WMCLASS", o.windowClass.c_str(), 0);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", o.windowClass.c_str(), 0);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
      return fail(std::string("cannot start video (is a display available? try --headless): ") + SDL_GetError());
    const char* driver = SDL_GetCurrentVideoDriver();
    if (o.requireDisplay && driver && IsInvisibleDriver(driver)) {
      SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
      return fail(std::string("no display to show the game on (SDL chose its '") + driver +
                  "' video driver, which draws nowhere). Start the game from a desktop session, or add "
                  "--headless to draw off-screen.");
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    int x = o.hasPosition ? o.x : static_cast<int>(SDL_WINDOWPOS_CENTERED);
    int y = o.hasPosition ? o.y : static_cast<int>(SDL_WINDOWPOS_CENTERED);
    w->window_ = SDL_CreateWindow(o.title.c_str(), x, y, width, height, flags);
    if (!w->window_) return fail(std::string("cannot open a window: ") + SDL_GetError());
    SetIcon(w->window_, o.icon);
    w->renderer_ = CreateWindowRenderer(w->window_, o.vsync, w->drawsIntoWindowImage_);
    if (!w->renderer_) return fail(std::string("cannot create a renderer: ") + SDL_GetError());
    w->fullscreen_ = o.fullscreen;
    w->frameTimes_ = FrameTimeLog::FromEnvironment();
  }
  // A window keeps its frames smooth: art shown at a new size is rasterized
  // on a worker meanwhile. Headless frames are drawn exactly, for pictures.
  Texture::SetBackgroundRasterization(!o.headless);
  SDL_SetRenderDrawBlendMode(w->renderer_, SDL_BLENDMODE_BLEND);
  w->windowed_.width = width;
  w->windowed_.height = height;
  w->windowed_.x = o.x;
  w->windowed_.y = o.y;
  w->windowed_.hasPosition = o.hasPosition;
  if (!o.fullscreen) w->NoteWindowedPlace();
  w->serial_ = nextSerial++;
  AliveSerials().insert(w->serial_);
  w->UpdateDrawableSize();
  Screen::SetFullScreenState(w->fullscreen_);
  Screen::SetFullScreenHandler(FullScreenRequest, w.get());
  current = w.get();
  return w;
}

// Destroying the renderer also destroys its textures, so the serial is erased first: a texture
// freed later must find it dead and leave its upload alone.
Window::~Window() {
  AliveSerials().erase(serial_);
  // A window created later stays current when an older one closes.
  if (current == this) current = nullptr;
  Screen::SetFullScreenHandler(nullptr, nullptr);
  // The renderer draws into the surface or the window, so it goes before either.
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
  if (window_) {
    SDL_DestroyWindow(window_);
    // Balances the init in Create, which headless windows skip.
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  }
}

SDL_Surface* Window::softwareTarget() const {
  if (SDL_GetRenderTarget(renderer_)) return nullptr;  // drawing into a texture
  if (surface_) return surface_;
  return drawsIntoWindowImage_ ? SDL_GetWindowSurface(window_) : nullptr;
}

// Measures the output in pixels and derives the scale from window points. A window 1280 points
// wide with 2560 pixels of output gets scaleX_ 2. Headless keeps scale 1 and 96 dpi.
void Window::UpdateDrawableSize() {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  // Kept at 1 or more even when the query fails and leaves zeros, so the frame is never empty.
  drawW_ = std::max(1, w);
  drawH_ = std::max(1, h);
  float dpi = 96;
  if (window_) {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    scaleX_ = ww > 0 ? static_cast<float>(drawW_) / ww : 1.f;
    scaleY_ = wh > 0 ? static_cast<float>(drawH_) / wh : 1.f;
    float ddpi = 0;
    // SDL's figure is multiplied by the pixel scale: 96 at scale 2 becomes 192. If SDL cannot
    // tell, 96 stays.
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window_), &ddpi, nullptr, nullptr) == 0 && ddpi > 0)
      dpi = ddpi * scaleX_;
  }
  Screen::SetSize(drawW_, drawH_);
  Screen::SetDpi(dpi);
}

void Window::Present() {
  if (!finished_) FinishFrame();
  finished_ = false;
  const uint64_t start = frameTimes_ ? SDL_GetPerformanceCounter() : 0;
  SDL_RenderPresent(renderer_);
  if (!shownOnce_) FrameTimeLog::Mark("first-shown");
  shownOnce_ = true;
  if (frameTimes_)
    frameTimes_->Presented(static_cast<int64_t>((SDL_GetPerformanceCounter() - start) * 1000000 /
                                                SDL_GetPerformanceFrequency()));
}

void Window::FinishFrame() {
  if (screenshotRequested_) {  // the game's picture, without the overlays
    screenshotRequested_ = false;
    TakeScreenshot();
  }
  const uint64_t start = frameTimes_ ? SDL_GetPerformanceCounter() : 0;
  auto overlays = overlays_;  // an overlay may remove itself
  for (auto& [id, draw] : overlays) draw(renderer_, drawW_, drawH_);
  SDL_RenderFlush(renderer_);
  finished_ = true;
  if (!shownOnce_) FrameTimeLog::Mark("first-finished");
  if (frameTimes_)
    frameTimes_->Drawn(static_cast<int64_t>((SDL_GetPerformanceCounter() - start) * 1000000 /
                                            SDL_GetPerformanceFrequency()));
}

void Window::NoteDrawTime(int64_t micros) {
  if (frameTimes_) frameTimes_->Drawn(micros);
}

void Window::TakeScreenshot() {
  std::filesystem::path folder = Paths::PicturesDir();
  std::filesystem::path path;
  std::string err;
  if (folder.empty()) {
    err = "there is no pictures folder and no data folder";
  } else {
    path = ScreenshotPath(folder, std::time(nullptr));
    err = SaveScreenshot(path);
  }
  if (err.empty()) {
    Log::Info("WINDOW: screenshot saved to " + path.string());
  } else {
    Log::Error("WINDOW: screenshot not saved: " + err);
    path.clear();
  }
  if (screenshotListener_) screenshotListener_(path, err);
}

int Window::AddOverlay(std::function<void(SDL_Renderer*, int, int)> draw) {
  // Overlays and focus listeners draw ids from the same counter, so an id given to the wrong
  // Remove method matches nothing.
  overlays_.emplace_back(nextListener_, std::move(draw));
  return nextListener_++;
}

void Window::RemoveOverlay(int id) {
  std::erase_if(overlays_, [id](auto& p) { return p.first == id; });
}

// Call it before SDL_RenderPresent, after which the back buffer's content is undefined. The result
// has four bytes per pixel, 3,686,400 for 1280x720, and is empty on failure.
std::vector<uint8_t> Window::ReadPixels() const {
  if (beforeRead_) beforeRead_();
  std::vector<uint8_t> px(static_cast<size_t>(drawW_) * drawH_ * 4);
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, px.data(), drawW_ * 4) != 0) {
    Log::Error(std::string("WINDOW: cannot read pixels: ") + SDL_GetError());
    px.clear();
  }
  return px;
}

std::string Window::SaveScreenshot(const std::filesystem::path& file) const {
  std::vector<uint8_t> px = ReadPixels();
  // The size is at least 1x1, so an empty buffer can only mean a failed read.
  if (px.empty()) return "could not read the frame";
  std::error_code ec;
  // An error here is not reported; the caller gets WritePng's result.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  return WritePng(file, px, drawW_, drawH_);
}

std::filesystem::path Window::ScreenshotPath(const std::filesystem::path& folder, std::time_t when) {
  std::tm tm{};
  localtime_r(&when, &tm);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d-%H%M%S", &tm);
  // The first try has no suffix, the second ends in "-2". exists() also gives false on an error,
  // so a folder that cannot be examined ends the loop.
  for (int n = 1;; ++n) {
    std::string name = std::string("Brisquel-") + stamp + (n > 1 ? "-" + std::to_string(n) : "") + ".png";
    std::error_code ec;
    if (!std::filesystem::exists(folder / name, ec)) return folder / name;
  }
}

// Records the place only in the plain windowed state. A maximized, minimized or full-screen size
// would otherwise overwrite the one to go back to.
void Window::NoteWindowedPlace() {
  if (!window_ || fullscreen_) return;
  if (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)) return;
  SDL_GetWindowSize(window_, &windowed_.width, &windowed_.height);
  SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
  windowed_.hasPosition = true;
}

WindowPlacement Window::placement() const {
  WindowPlacement p = windowed_;
  p.fullscreen = fullscreen_;
  return p;
}

void Window::SetFullscreen(bool on) {
  // Must come before the switch, while SDL still reports the windowed size and position.
  if (on && !fullscreen_) NoteWindowedPlace();
  // When SDL refuses, nothing below runs, so fullscreen_ and Screen keep the old mode. Headless
  // skips the call and just changes the state.
  if (window_ && SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    Log::Warning(std::string("WINDOW: cannot change full screen: ") + SDL_GetError());
    return;
  }
  fullscreen_ = on;
  Screen::SetFullScreenState(on);
  // Measured now, without waiting for the size event to reach HandleEvent.
  if (window_) UpdateDrawableSize();
}

int Window::AddFocusListener(std::function<void(bool)> listener) {
  focusListeners_.emplace_back(nextListener_, std::move(listener));
  return nextListener_++;
}

void Window::RemoveFocusListener(int id) {
  std::erase_if(focusListeners_, [id](auto& p) { return p.first == id; });
}

void Window::SetFocused(bool focused) {
  // Listeners hear changes only. focused_ starts true, so a first focus gain at startup calls
  // nobody.
  if (focused == focused_) return;
  focused_ = focused;
  auto listeners = focusListeners_;  // a listener may remove itself
  for (auto& [id, fn] : listeners) fn(focused);
}

void Window::HandleKey(const SDL_Event& e, bool down) {
  // A held key sends repeats; without this, holding F11 would keep toggling full screen.
  if (e.key.repeat) return;
  SDL_Keycode k = e.key.keysym.sym;
  if (down && k == SDLK_F11) SetFullscreen(!fullscreen_);
  // Only noted here: the picture is taken in Present, when the frame is complete.
  if (down && k == SDLK_F12) screenshotRequested_ = true;
  // F11 and F12 also come through here, and reach the game if KeyFromSdl maps them.
  Key key = KeyFromSdl(k);
  if (key == Key::None) return;
  if (down)
    Input::InjectKeyDown(key);
  else
    Input::InjectKeyUp(key);
}

bool Window::HandleEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT: quit_ = true; break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
          UpdateDrawableSize();
          NoteWindowedPlace();
          break;
        case SDL_WINDOWEVENT_MOVED: NoteWindowedPlace(); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: SetFocused(true); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: SetFocused(false); break;
        case SDL_WINDOWEVENT_EXPOSED: exposed_ = true; break;
        default: break;
      }
      break;
    case SDL_DROPFILE:
      if (e.drop.file) {
        Input::InjectFileDrop(e.drop.file);
        // SDL leaves freeing the dropped path to the receiver, so the same drop event must not be
        // handled twice.
        SDL_free(e.drop.file);
      }
      break;
    case SDL_KEYDOWN: HandleKey(e, true); break;
    case SDL_KEYUP: HandleKey(e, false); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // Touches arrive as finger events; a mouse event made from one would count the tap twice.
      if (e.button.which == SDL_TOUCH_MOUSEID) break;
      int b = ButtonIndex(e.button.button);
      if (b < 0) break;
      // Scales points to pixels and flips y. With drawH_ 1440 and scale 2, a click at y 100 lands
      // at 1440 - 200 = 1240.
      Vec2 p{e.button.x * scaleX_, drawH_ - e.button.y * scaleY_};
      if (e.type == SDL_MOUSEBUTTONDOWN)
        Input::InjectMouseDown(p, b);
      else
        Input::InjectMouseUp(p, b);
      break;
    }
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      Input::InjectMouseMove({e.motion.x * scaleX_, drawH_ - e.motion.y * scaleY_});
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // SDL gives normalized coordinates with y downwards.
      Vec2 p{e.tfinger.x * drawW_, (1.f - e.tfinger.y) * drawH_};
      int id = FingerFor(e.tfinger.touchId, e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
      if (id < 0) break;
      if (e.type == SDL_FINGERDOWN) {
        Input::InjectTouchDown(id, p);
      } else if (e.type == SDL_FINGERMOTION) {
        Input::InjectTouchMove(id, p);
      } else {
        Input::InjectTouchUp(id, p);
        // The id becomes free only after the touch-up has been passed on with it.
        Fingers().erase({e.tfinger.touchId, e.tfinger.fingerId});
      }
      break;
    }
    default: break;
  }
  // quit_ is never reset, so after SDL_QUIT later events return false too.
  return !quit_;
}

bool Window::PumpEvents() {
  // Headless windows never poll SDL; they get events only through direct HandleEvent calls.
  if (!window_) return !quit_;
  SDL_Event e;
  while (SDL_PollEvent(&e)) HandleEvent(e);
  return !quit_;
}

}  // namespace bq
