// Drawing 1,000 sprites headless with the software renderer: through the
// engine (a whole frame: sorting, batching, SDL_RenderGeometry) against the
// fastest plain SDL loops drawing the same sprites: one SDL_RenderCopyExF
// each, and one SDL_RenderGeometry each in the triangle order SDL's software
// renderer copies as a rectangle (and, for comparison, in the order it fills
// triangle by triangle). The goal: the engine within 1.15x the faster plain
// loop. Run by hand:
//   SDL_VIDEODRIVER=dummy ./bench_render
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/preferences.h"
#include "platform/render/camera.h"
#include "platform/render/render.h"
#include "platform/render/render_system.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"
#include "platform/render/window.h"

namespace {

constexpr int kSprites = 1000;
constexpr int kW = 1280, kH = 720;

struct Placement {
  float x, y, degrees;
};

std::vector<Placement> Layout(bool turned) {
  std::vector<Placement> out;
  for (int i = 0; i < kSprites; ++i) {
    float x = -6.0f + 12.0f * static_cast<float>((i * 37) % 100) / 100.f;
    float y = -3.3f + 6.6f * static_cast<float>((i * 53) % 97) / 97.f;
    out.push_back({x, y, turned ? static_cast<float>((i * 29) % 360) : 0.f});
  }
  return out;
}

std::shared_ptr<bq::Texture> MakeTexture() {
  auto t = std::make_shared<bq::Texture>(48, 48);
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 48; ++x) {
      float d = std::hypot(x - 23.5f, y - 23.5f);
      t->SetPixel(x, y, bq::Color(x / 48.f, y / 48.f, 0.5f, d < 22 ? 1.f : 0.f));
    }
  return t;
}

std::unique_ptr<bq::Window> MakeWindow() {
  bq::WindowOptions o;
  o.headless = true;
  o.width = kW;
  o.height = kH;
  return bq::Window::Create(o);
}

void EngineFrame(benchmark::State& state) {
  bq::Preferences::OpenInMemory();
  bq::RegisterRenderTypes();
  auto window = MakeWindow();
  bq::Engine engine;
  auto* rs = bq::RenderSystem::Install(engine, *window);
  bq::Entity* cam = engine.CreateEntity("Main Camera");
  cam->tag = "MainCamera";
  cam->SetPosition({0, 0, -10});
  cam->AddComponent<bq::Camera>()->orthographicSize = 3.6f;  // 100 px per unit
  auto sprite = bq::Sprite::FromTexture(MakeTexture());
  for (const Placement& p : Layout(state.range(0) != 0)) {
    bq::Entity* e = engine.CreateEntity("s");
    e->SetPosition({p.x, p.y, 0});
    e->SetLocalEulerAngles({0, 0, p.degrees});
    e->AddComponent<bq::SpriteRenderer>()->sprite = sprite;
  }
  engine.Tick(16667);
  for (auto _ : state) {
    engine.Tick(16667);
    SDL_RenderFlush(window->renderer());
  }
  state.counters["batches"] = rs->lastBatchCount();
  state.counters["drawn"] = rs->lastDrawCount();
}

// The same sprites as plain SDL calls, each with its own draw call.
void PlainSdl(benchmark::State& state, bool copy, const int (&order)[6]) {
  auto window = MakeWindow();
  SDL_Renderer* r = window->renderer();
  auto tex = MakeTexture();
  SDL_Texture* t = tex->ForRenderer(r, window->serial(), 48, 48);
  std::vector<Placement> layout = Layout(state.range(0) != 0);
  for (auto _ : state) {
    SDL_SetRenderDrawColor(r, 48, 76, 120, 255);
    SDL_RenderClear(r);
    for (const Placement& p : layout) {
      float cx = kW / 2.f + p.x * 100, cy = kH / 2.f - p.y * 100;
      if (copy) {
        const SDL_FRect dst{cx - 24, cy - 24, 48, 48};
        SDL_RenderCopyExF(r, t, nullptr, &dst, -p.degrees, nullptr, SDL_FLIP_NONE);
        continue;
      }
      float c = std::cos(p.degrees * bq::kDeg2Rad), s = std::sin(p.degrees * bq::kDeg2Rad);
      // Bottom-left, bottom-right, top-right, top-left, as the engine's quads.
      const float corner[4][2] = {{-24, -24}, {24, -24}, {24, 24}, {-24, 24}};
      const float uv[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
      SDL_Vertex v[4];
      for (int k = 0; k < 4; ++k) {
        float lx = corner[k][0], ly = corner[k][1];
        v[k].position = {std::round(cx + lx * c - ly * s), std::round(cy - (lx * s + ly * c))};
        v[k].color = {255, 255, 255, 255};
        v[k].tex_coord = {uv[k][0], uv[k][1]};
      }
      SDL_RenderGeometry(r, t, v, 4, order, 6);
    }
    SDL_RenderFlush(r);
  }
}

constexpr int kRectangleOrder[6] = {3, 0, 1, 3, 1, 2};
constexpr int kTriangleOrder[6] = {0, 1, 2, 0, 2, 3};
void PlainCopyEx(benchmark::State& state) { PlainSdl(state, true, kRectangleOrder); }
void PlainGeometryRectangles(benchmark::State& state) { PlainSdl(state, false, kRectangleOrder); }
void PlainGeometryTriangles(benchmark::State& state) { PlainSdl(state, false, kTriangleOrder); }

}  // namespace

BENCHMARK(EngineFrame)->Arg(0)->Arg(1)->ArgName("turned")->Unit(benchmark::kMillisecond);
BENCHMARK(PlainCopyEx)->Arg(0)->Arg(1)->ArgName("turned")->Unit(benchmark::kMillisecond);
BENCHMARK(PlainGeometryRectangles)->Arg(0)->Arg(1)->ArgName("turned")->Unit(benchmark::kMillisecond);
BENCHMARK(PlainGeometryTriangles)->Arg(0)->Arg(1)->ArgName("turned")->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
