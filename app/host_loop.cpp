#include "app/host_loop.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/frame_driver.h"
#include "platform/engine/time.h"
#include "platform/render/render_system.h"
#include "platform/services/application.h"

namespace bq {
namespace {

constexpr int64_t kMaxFrameMicros = 100000;  // a long stall counts as 0.1 s

bool Done(const Engine& engine, const HostOptions& o, int frames) {
  if (Application::quitRequested()) return true;
  if (o.frames && frames >= *o.frames) return true;
  if (o.seconds && engine.realtimeMicros() >= std::llround(*o.seconds * 1e6)) return true;
  return false;
}

}  // namespace

int64_t FixedFrameMicros(int64_t i) {
  // Subtracting two rounded-down running totals keeps rounding errors from adding up: frames 0, 1
  // and 2 take 16666, 16667 and 16667, together exactly 50000.
  return (i + 1) * Time::kMicros / 60 - i * Time::kMicros / 60;
}

void WaitForFrame(uint64_t& due, int64_t frameMicros) {
  const uint64_t freq = SDL_GetPerformanceFrequency();
  const uint64_t step = static_cast<uint64_t>(frameMicros) * freq / 1000000;
  uint64_t now = SDL_GetPerformanceCounter();
  due = due == 0 ? now : due + step;
  if (now >= due) {
    due = now;  // late: shown now, and the steps go on from here
    return;
  }
  // Sleep to a millisecond before it is due (a sleep may wake a little
  // late), then wait out the rest.
  const uint64_t ms = freq / 1000;
  if (due - now > 2 * ms) SDL_Delay(static_cast<Uint32>((due - now - ms) / ms));
  while (SDL_GetPerformanceCounter() < due) {
  }
}

void SleepForFrame() {
  static uint64_t due = 0;
  WaitForFrame(due, Time::kMicros / 60);
}

bool RedrawIfExposed(Engine& engine, Window& window) {
  if (!window.TakeExposed()) return false;
  if (auto* render = engine.GetSystem<RenderSystem>()) render->DrawFrame();
  window.Present();
  return true;
}

void RunHeadless(Engine& engine, Window& window, const HostOptions& o) {
  int64_t frames = 60;
  if (o.frames)
    frames = *o.frames;
  else if (o.seconds)
    frames = std::llround(*o.seconds * 60);
  for (int64_t i = 0; i < frames && !Application::quitRequested(); ++i) {
    engine.Tick(FixedFrameMicros(i));
    if (i + 1 < frames) window.Present();
  }
}

void RunAfterReplay(Engine& engine, Window& window, const HostOptions& o) {
  if (window.headless()) return RunHeadless(engine, window, o);
  const int64_t frames = o.frames ? *o.frames : std::llround(o.seconds.value_or(1) * 60);
  for (int64_t i = 0; i < frames && window.PumpEvents() && !Application::quitRequested(); ++i) {
    engine.Tick(FixedFrameMicros(i));
    if (i + 1 < frames) {
      window.FinishFrame();
      SleepForFrame();
      window.Present();
    }
  }
}

void RunRealtime(Engine& engine, Window& window, const HostOptions& o) {
  const uint64_t freq = SDL_GetPerformanceFrequency();
  auto nowMicros = [freq] { return static_cast<int64_t>(SDL_GetPerformanceCounter() * 1000000.0 / freq); };
  int64_t last = nowMicros();
  int frames = 0;
  uint64_t due = 0;  // when the last frame was due to be shown (WaitForFrame)
  // One frame; false ends the run. The desktop loops over it, the browser
  // calls it from its animation callback (which paces it, so it never sleeps there).
  DriveFrames([&engine, &window, &o, nowMicros, last, frames, due]() mutable {
    if (!window.PumpEvents() || Done(engine, o, frames)) return false;
    if (!window.focused()) {
      // The game clock stands still while the window is in the background,
      // but a window dragged away from over it gets its picture back.
      RedrawIfExposed(engine, window);
      if (!HostPacesFrames()) SDL_WaitEventTimeout(nullptr, 100);
      last = nowMicros();
      return true;
    }
    int64_t now = nowMicros();
    int64_t dt = std::clamp<int64_t>(now - last, 1, kMaxFrameMicros);
    last = now;
    engine.Tick(dt);
    ++frames;
    if (Done(engine, o, frames)) return false;  // the caller saves the last frame, then presents
    // Shown at the target frame rate when one is set (vsync paces otherwise).
    if (int fps = engine.targetFrameRate; fps > 0 && !HostPacesFrames()) {
      window.FinishFrame();
      WaitForFrame(due, Time::kMicros / fps);
    } else {
      due = 0;
    }
    window.Present();
    return true;
  });
}

}  // namespace bq
