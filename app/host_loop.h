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
/// Waits out the rest of a 1/60 s frame begun at the previous call, so a
/// replay shown in a window runs at the game's own pace.
void SleepForFrame();
/// Frame i of a fixed 60 Hz run, in microseconds (16666 or 16667, never drifting).
int64_t FixedFrameMicros(int64_t index);

}  // namespace bq
