#pragma once
// The frame loops: real time with a window, or fixed 1/60 s frames headless.
#include "app/host_options.h"
#include "platform/engine/engine.h"
#include "platform/render/window.h"

namespace bq {

/// Runs until the window closes or the options' seconds/frames are reached.
void RunRealtime(Engine& engine, Window& window, const HostOptions& options);
/// Runs the options' frames (or seconds, or one second) at 60 frames a second.
void RunHeadless(Engine& engine, Window& window, const HostOptions& options);
/// Draws the current frame again and shows it when the desktop uncovered the
/// window (a paused game in the background is not ticked); true if it did.
bool RedrawIfExposed(Engine& engine, Window& window);
/// Goes on after a replay for the options' frames or seconds at 60 frames a
/// second. In a window every frame is shown at its real pace and the
/// window's events are handled, so clicks work and closing the window (or
/// SIGTERM) ends the run; headless it is RunHeadless.
void RunAfterReplay(Engine& engine, Window& window, const HostOptions& options);
/// Waits until the frame after the one the previous call waited for is due,
/// 1/60 s later, so that a replay shown in a window runs at the game's own
/// pace: call it between drawing a frame (Window::FinishFrame) and showing
/// it, and frames are shown at even steps however long each took to draw.
/// One that is late is shown at once, and the steps start again from it.
void SleepForFrame();
/// The same for frames `frameMicros` apart, from `due` (the time the last
/// frame was due, on the SDL performance counter, 0 at first) on.
void WaitForFrame(uint64_t& due, int64_t frameMicros);
/// Frame i of a fixed 60 Hz run, in microseconds (16666 or 16667, never drifting).
int64_t FixedFrameMicros(int64_t index);

}  // namespace bq
