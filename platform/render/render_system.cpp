#include "platform/render/render_system.h"

#include <SDL.h>

#include <algorithm>

#include "platform/render/camera.h"
#include "platform/render/draw_context.h"
#include "platform/render/frame_time_log.h"
#include "platform/render/input.h"
#include "platform/render/render_registry.h"
#include "platform/render/renderable.h"
#include "platform/render/texture.h"
#include "platform/render/window.h"

namespace bq {
namespace {

struct SortKey {
  int rank;
  int order;
  float z;
  uint64_t serial;
  Renderable* r;
};

bool DrawsBefore(const SortKey& a, const SortKey& b) {
  if (a.rank != b.rank) return a.rank < b.rank;
  if (a.order != b.order) return a.order < b.order;
  if (a.z != b.z) return a.z > b.z;  // farther from a camera looking along +z first
  // Serials are unique, so no two renderables tie and std::sort, which is not stable, still gives
  // a repeatable order.
  return a.serial < b.serial;
}

bool Clears(const Camera& cam) {
  return cam.clearFlags == CameraClearFlags::SolidColor || cam.clearFlags == CameraClearFlags::Skybox;
}

SDL_Rect ClearedArea(const Camera& cam, int screenH) {
  Rect r = cam.pixelRect();
  return {static_cast<int>(std::lround(r.x)), static_cast<int>(std::lround(screenH - r.yMax())),
          static_cast<int>(std::lround(r.width)), static_cast<int>(std::lround(r.height))};
}

bool Drawn(const Camera* cam) { return cam->pixelWidth() > 0 && cam->pixelHeight() > 0 && cam->orthographicSize != 0; }

void Clear(SDL_Renderer* renderer, const Camera& cam, int screenH) {
  if (!Clears(cam)) return;
  const SDL_Rect area = ClearedArea(cam, screenH);
  const Color& c = cam.backgroundColor;
  auto byte = [](float v) { return static_cast<Uint8>(std::lround(mathf::Clamp01(v) * 255.f)); };
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer, byte(c.r), byte(c.g), byte(c.b), 255);
  SDL_RenderFillRect(renderer, &area);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

}  // namespace

RenderSystem::~RenderSystem() {
  // The hook captures this, so it must not outlive the system.
  if (onDemand_) window_.SetBeforeRead(nullptr);
}

RenderSystem* RenderSystem::Install(Engine& engine, Window& window) {
  if (!engine.GetSystem<InputSystem>()) InputSystem::Install(engine);
  return engine.AddSystem(std::make_unique<RenderSystem>(window));
}

void RenderSystem::Render() {
  if (onDemand_) {
    undrawn_ = true;
    return;
  }
  DrawFrame();
}

void RenderSystem::SetDrawOnDemand(bool on) {
  onDemand_ = on;
  // Turning it on counts as undrawn, so a read before the next Render still draws.
  undrawn_ = on;
  if (!on) {
    window_.SetBeforeRead(nullptr);
    return;
  }
  window_.SetBeforeRead([this] {
    if (!undrawn_) return;
    undrawn_ = false;
    DrawFrame();
  });
}

void RenderSystem::DrawFrame() {
  const uint64_t start = SDL_GetPerformanceCounter();
  const bool first = !drawnBefore_;
  Texture::BeginFrame();
  DrawFrameNow();
  if (first) FrameTimeLog::Mark("first-draw");
  window_.NoteDrawTime(
      static_cast<int64_t>((SDL_GetPerformanceCounter() - start) * 1000000 / SDL_GetPerformanceFrequency()));
}

void RenderSystem::DrawFrameNow() {
  // A frame drawn exactly (headless), and the first one in a window, gets the
  // art it has no raster for made at once on the raster workers: drawn once
  // to find it, then again when it is made. Later frames in a window draw the
  // nearest raster they have meanwhile.
  const bool gather = !Texture::BackgroundRasterization() || !drawnBefore_;
  drawnBefore_ = true;
  if (gather) {
    Texture::GatherMissingRasters(true);
    DrawPass();
    const int missing = Texture::MissingRastersGathered();
    Texture::GatherMissingRasters(false);
    if (missing == 0) return;
    Texture::WaitForOnScreenRasters();
  }
  DrawPass();
}

void RenderSystem::DrawPass() {
  SDL_Renderer* renderer = window_.renderer();
  const int w = window_.drawableWidth(), h = window_.drawableHeight();
  SDL_RenderSetClipRect(renderer, nullptr);
  // Black under everything, unless the first camera's clear covers the whole
  // picture anyway (a second full-screen fill costs as much as a sprite layer).
  const auto& cameras = Camera::allCameras();
  auto first = std::find_if(cameras.begin(), cameras.end(), Drawn);
  const SDL_Rect whole{0, 0, w, h};
  bool covered = false;
  if (first != cameras.end() && Clears(**first)) {
    const SDL_Rect area = ClearedArea(**first, h);
    SDL_Rect shown;
    covered = SDL_IntersectRect(&area, &whole, &shown) && SDL_RectEquals(&shown, &whole);
  }
  if (!covered) {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
  }

  DrawContext ctx(renderer, window_.serial(), w, h);
  ctx.SetSoftwareTarget(window_.softwareTarget());
  Engine* engine = Engine::HasCurrent() ? &Engine::Current() : nullptr;
  // Bodies are drawn where they stand between two physics steps, for this
  // picture only: outside drawing every matrix is the stepped transform.
  if (engine) engine->PrepareDraw();
  std::vector<SortKey> keys;
  int drawn = 0;
  for (Camera* cam : cameras) {
    if (!Drawn(cam)) continue;
    ctx.BeginCamera(*cam);
    Clear(renderer, *cam, h);
    keys.clear();
    const uint32_t mask = static_cast<uint32_t>(cam->cullingMask);
    for (Renderable* r : render_registry::Renderables()) {
      Entity* e = r->entityPtr();
      if (!e || (engine && &e->engine() != engine)) continue;
      if (e->layer < 0 || e->layer > 31 || !(mask & (1u << e->layer))) continue;
      if (!r->IsActiveAndEnabled()) continue;
      keys.push_back({r->sortingLayerRank(), r->sortingOrder, e->position().z, r->serial(), r});
    }
    std::sort(keys.begin(), keys.end(), DrawsBefore);
    for (const SortKey& k : keys) k.r->Draw(ctx, *cam);
    ctx.Flush();
    drawn += static_cast<int>(keys.size());
  }
  SDL_RenderSetClipRect(renderer, nullptr);
  if (engine) engine->drawPoses().Clear();
  lastDrawn_ = drawn;
  lastBatches_ = ctx.batchesFlushed();
}

InputSystem* InputSystem::Install(Engine& engine) { return engine.AddSystem(std::make_unique<InputSystem>()); }

void InputSystem::PreUpdate() { Input::BeginFrame(); }

}  // namespace bq
