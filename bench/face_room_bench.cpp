// Frame cost of the face room while a capture runs: the whole engine frame
// (camera update, hooks, routines, tweens, interface, drawing headless at
// 1280 x 720) timed with a steady clock, frame by frame, from the capture
// press until the are-you-happy screen has come in. The live preview before
// the press is timed the same way for comparison.
//
//   cmake -S . -B build-rel -DCMAKE_BUILD_TYPE=Release && cmake --build build-rel --target bench_face_room
//   build-rel/bench/bench_face_room      (BQ_BENCH_FRAMES=1 lists every timed frame)
//
// With BQ_BENCH_WINDOW=WxH the room is drawn in a window of that size (under
// Xvfb, say) and each timed frame includes presenting it. The opening of the
// room (building it and its first second) is timed as well.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "core/game_master.h"
#include "frontend/game_types.h"
#include "faceroom/face_room_2d.h"
#include "faceroom/face_room_camera.h"
#include "platform/audio/audio_system.h"
#include "platform/capture/camera_image.h"
#include "platform/capture/capture_devices.h"
#include "platform/capture/capture_system.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/paths.h"
#include "platform/engine/preferences.h"
#include "platform/engine/resources.h"
#include "platform/engine/template.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "platform/render/screen.h"
#include "platform/render/window.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_system.h"

namespace {

constexpr int64_t kFrame = 16667;

struct Room {
  std::unique_ptr<bq::Window> window;
  std::unique_ptr<bq::Engine> engine;
  FaceRoom2D* room = nullptr;

  explicit Room(bool draw) {
    bq::Log::SetConsole(true, false);
    bq::Preferences::OpenInMemory();
    bq::Resources::SetAssetsRoot(BRISQUEL_SOURCE_ASSETS);
    bq::Template::RegisterResourceLoader();
    RegisterGameTypes();
    bq::Paths::SetDataDir(std::filesystem::temp_directory_path() / "brisquel-face-room-bench");
    bq::CaptureDevices::UseTestCamera("pattern:1280x720");
    bq::WindowOptions o;
    o.headless = true;
    if (const char* size = std::getenv("BQ_BENCH_WINDOW")) {
      o.headless = std::sscanf(size, "%dx%d", &o.width, &o.height) != 2;
      o.vsync = false;
    }
    window = bq::Window::Create(o);
    bq::Screen::SetSize(window->drawableWidth(), window->drawableHeight());
    engine = std::make_unique<bq::Engine>();
    if (draw) {
      bq::RenderSystem::Install(*engine, *window);
    } else {
      bq::InputSystem::Install(*engine);
    }
    bq::UISystem::Install(*engine);
    bq::TweenSystem::Install(*engine);
    bq::CaptureSystem::Install(*engine);
    bq::AudioSystem::Install(*engine, bq::AudioBackend::Silent);
    auto* cam = engine->CreateEntity("UI Camera");
    cam->layer = 5;
    cam->SetPosition({-2160, 0, -10});
    auto* c = cam->AddComponent<bq::Camera>();
    c->orthographicSize = 540;
    c->cullingMask = 1u << 5;
    auto t0 = std::chrono::steady_clock::now();
    auto tmpl = bq::Resources::Load<bq::Template>("Prefabs/FaceRoom UI");
    room = engine->Instantiate(*tmpl)->GetComponent<FaceRoom2D>();
    openingBuildMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    for (int i = 0; i < 600 && !(engine->timeMicros() > 1'100'000 && !room->isTransitioningScreens); ++i)
      openingLongestFrameMs = std::max(openingLongestFrameMs, TimedFrame());
  }
  double openingBuildMs = 0, openingLongestFrameMs = 0;
  ~Room() {
    engine.reset();
    FaceRoomCamera::webcamTexture.reset();
  }
  template <class F>
  void RunUntil(F done) {
    for (int i = 0; i < 600 && !done(); ++i) engine->Tick(kFrame);
  }
  /// Ticks one frame and returns its wall-clock cost in milliseconds.
  double TimedFrame() {
    auto t0 = std::chrono::steady_clock::now();
    engine->Tick(kFrame);
    if (!window->headless()) window->Present();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  }
  void EnterCaptureReady() {
    room->Yes_CaptureYourFace();
    RunUntil([&] { return room->camera()->captureButton->IsInteractive(); });
  }
};

// Argument 1: frames are drawn (headless, software); 0: game logic only.
void BM_FaceRoomCaptureFrames(benchmark::State& state) {
  Room r(state.range(0) != 0);
  double longestCapture = 0, longestPreview = 0, captureFrame = 0;
  for (auto _ : state) {
    state.PauseTiming();
    r.EnterCaptureReady();
    double preview = 0;
    for (int i = 0; i < 30; ++i) preview = std::max(preview, r.TimedFrame());
    longestPreview = std::max(longestPreview, preview);
    state.ResumeTiming();
    r.room->CaptureButton();
    double longest = 0;
    // The press frame, the capture at its end, the slides (0.5 s + 1 s).
    for (int i = 0; i < 100; ++i) {
      const double ms = r.TimedFrame();
      if (std::getenv("BQ_BENCH_FRAMES")) std::fprintf(stderr, "frame %d: %.2f ms\n", i, ms);
      if (i == 0) captureFrame = std::max(captureFrame, ms);
      longest = std::max(longest, ms);
    }
    longestCapture = std::max(longestCapture, longest);
    state.PauseTiming();
    r.room->No_AreYouHappyWithThisCapture();
    r.RunUntil([&] { return !r.room->isTransitioningScreens; });
    state.ResumeTiming();
  }
  state.counters["longest_capture_frame_ms"] = longestCapture;
  state.counters["capture_press_frame_ms"] = captureFrame;
  state.counters["longest_preview_frame_ms"] = longestPreview;
  state.counters["opening_build_ms"] = r.openingBuildMs;
  state.counters["opening_longest_frame_ms"] = r.openingLongestFrameMs;
}
BENCHMARK(BM_FaceRoomCaptureFrames)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
