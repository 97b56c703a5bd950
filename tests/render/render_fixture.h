#pragma once
// A headless engine drawing into a 200 x 200 software surface, with a main
// camera at the origin showing 100 pixels per world unit on a white
// background.
#include <functional>
#include <memory>

#include "platform/render/camera.h"
#include "platform/render/input.h"
#include "platform/render/render.h"
#include "platform/render/render_system.h"
#include "platform/render/screen.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"
#include "platform/render/window.h"
#include "tests/support/engine_fixture.h"

namespace bq::test {

class RenderTest : public EngineTest {
 public:
  RenderTest() {
    RegisterRenderTypes();
    Input::Reset();
    WindowOptions o;
    o.headless = true;
    o.width = 200;
    o.height = 200;
    window = Window::Create(o);
    render = RenderSystem::Install(engine, *window);
    Entity* e = engine.CreateEntity("Main Camera");
    e->tag = "MainCamera";
    e->SetPosition({0, 0, -10});
    camera = e->AddComponent<Camera>();
    camera->orthographicSize = 1;
    camera->backgroundColor = Color::White();
  }

  /// A texture of w x h pixels coloured by fn(x, y), y from the bottom.
  static std::shared_ptr<Texture> Paint(int w, int h, std::function<Color(int, int)> fn) {
    auto t = std::make_shared<Texture>(w, h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) t->SetPixel(x, y, fn(x, y));
    t->Apply();
    return t;
  }
  static std::shared_ptr<Texture> Solid(int w, int h, Color c) {
    return Paint(w, h, [c](int, int) { return c; });
  }

  SpriteRenderer* AddSprite(const char* name, std::shared_ptr<Texture> tex, Vec3 pos = {}) {
    Entity* e = engine.CreateEntity(name);
    e->SetPosition(pos);
    auto* r = e->AddComponent<SpriteRenderer>();
    r->sprite = Sprite::FromTexture(std::move(tex));
    return r;
  }

  /// Draws one frame and reads it back.
  void Draw() {
    Frame();
    pixels = window->ReadPixels();
  }
  /// The colour at screen pixel (x, y), y from the bottom, as bytes.
  std::array<int, 4> At(int x, int y) const {
    int row = window->drawableHeight() - 1 - y;
    const uint8_t* p = pixels.data() + (static_cast<size_t>(row) * window->drawableWidth() + x) * 4;
    return {p[0], p[1], p[2], p[3]};
  }

  std::unique_ptr<Window> window;
  RenderSystem* render = nullptr;
  Camera* camera = nullptr;
  std::vector<uint8_t> pixels;
};

using Rgba = std::array<int, 4>;
constexpr Rgba kWhite{255, 255, 255, 255};
constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kBlue{0, 0, 255, 255};
constexpr Rgba kGreen{0, 255, 0, 255};

}  // namespace bq::test
