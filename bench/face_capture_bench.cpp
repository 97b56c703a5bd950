// The face capture's cost on the main thread, and the PNG encoding of a face.
//
//   bench_face_capture --benchmark_counters_tabular=true
//
// Goals: freezing, resampling and masking a frame stays within 5x a plain
// copy of the 1280 x 960 result; our PNG settings (level 1, "up" filter) encode at least 3x faster
// than libpng's defaults at no more than 1.25x the size.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <random>
#include <vector>

#include "faceroom/face_image/face_capture.h"
#include "faceroom/face_image/scale_texture.h"
#include "platform/capture/test_camera.h"
#include "platform/engine/log.h"
#include "platform/engine/resources.h"

namespace {

using bq::Rgba32;

// A camera-like frame: the test pattern with a little sensor noise, so that
// the PNG figures are not those of a flat synthetic picture.
bq::CameraFrame CameraLikeFrame(int w, int h) {
  bq::CameraFrame frame;
  bq::TestCamera::DrawPattern(3, w, h, frame);
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> noise(-4, 4);
  for (Rgba32& p : frame.pixels) {
    auto jitter = [&](uint8_t c) { return static_cast<uint8_t>(std::clamp(c + noise(rng), 0, 255)); };
    p = {jitter(p.r), jitter(p.g), jitter(p.b), 255};
  }
  return frame;
}

const FaceImage& Mask() {
  static FaceImage mask = [] {
    bq::Resources::SetAssetsRoot(BRISQUEL_SOURCE_ASSETS);
    auto loaded = FaceImage::LoadPng(bq::Resources::ResourcesRoot() / "FaceRoom" / "FaceMask.png");
    return loaded ? *loaded : FaceImage(1280, 960, {255, 255, 255, 255});
  }();
  return mask;
}

const FaceImage& Face() {
  static FaceImage face = [] {
    bq::CameraFrame frame = CameraLikeFrame(1280, 720);
    FaceImage out;
    ResampleInto(frame.pixels.data(), 1280, 720, 1280, 960, &Mask(), out);
    return out;
  }();
  return face;
}

void BM_CopyFace(benchmark::State& state) {
  std::vector<Rgba32> from(1280 * 960, {1, 2, 3, 4}), to(1280 * 960);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), to.size() * sizeof(Rgba32));
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(to.size() * sizeof(Rgba32)));
}
BENCHMARK(BM_CopyFace)->Unit(benchmark::kMicrosecond);

// Resample the frozen camera frame to 1280 x 960 and mask it: what a capture
// does on the main thread, without its log lines. The frame is frozen in
// place (the camera picture only changes at the next camera update), so
// there is no copy of it here.
void BM_ResampleMask(benchmark::State& state) {
  const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
  bq::CameraFrame frame = CameraLikeFrame(w, h);
  FaceImage face;
  for (auto _ : state) {
    ResampleInto(frame.pixels.data(), w, h, 1280, 960, &Mask(), face);
    benchmark::DoNotOptimize(face.pixels.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ResampleMask)
    ->Args({1280, 720})
    ->Args({640, 480})
    ->Args({1920, 1080})
    ->Args({1280, 960})
    ->Unit(benchmark::kMicrosecond);

// The whole FaceCapture::Capture call as the frame sees it: the work above,
// the log lines and handing the encoding to its worker thread.
void BM_CaptureCallOnMainThread(benchmark::State& state) {
  bq::Log::SetConsole(false, false);
  bq::CameraFrame frame = CameraLikeFrame(1280, 720);
  FaceCapture capture;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    capture.Capture(frame.pixels, 1280, 720, &Mask());
    auto end = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    capture.WaitForBytes();  // outside the measured time: the worker's share
  }
}
BENCHMARK(BM_CaptureCallOnMainThread)->UseManualTime()->Unit(benchmark::kMicrosecond);

void EncodeWith(benchmark::State& state, bq::PngOptions options) {
  const FaceImage& face = Face();
  size_t size = 0;
  for (auto _ : state) {
    auto bytes = face.EncodePng(options);
    size = bytes.size();
    benchmark::DoNotOptimize(bytes.data());
  }
  state.counters["bytes"] = static_cast<double>(size);
}

void BM_PngOurs(benchmark::State& state) { EncodeWith(state, {}); }
void BM_PngLibpngDefault(benchmark::State& state) { EncodeWith(state, bq::PngOptions::LibpngDefault()); }
void BM_PngLevel1NoFilter(benchmark::State& state) { EncodeWith(state, {1, bq::PngOptions::Filter::None}); }
void BM_PngLevel1Up(benchmark::State& state) { EncodeWith(state, {1, bq::PngOptions::Filter::Up}); }
void BM_PngLevel1Sub(benchmark::State& state) { EncodeWith(state, {1, bq::PngOptions::Filter::Sub}); }
void BM_PngLevel1Paeth(benchmark::State& state) { EncodeWith(state, {1, bq::PngOptions::Filter::Paeth}); }
void BM_PngLevel2Sub(benchmark::State& state) { EncodeWith(state, {2, bq::PngOptions::Filter::Sub}); }
BENCHMARK(BM_PngOurs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PngLibpngDefault)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PngLevel1NoFilter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PngLevel1Sub)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PngLevel1Up)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PngLevel1Paeth)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PngLevel2Sub)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
