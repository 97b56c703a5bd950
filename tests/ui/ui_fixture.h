#pragma once
// A headless interface: a 1920 x 1080 screen, an interface camera that
// draws layer "UI" with orthographicSize 540, a UIRoot, and helpers to
// make widgets and to tap at the screen position of a world point.
#include <gtest/gtest.h>

#include "platform/render/camera.h"
#include "platform/render/input.h"
#include "platform/render/render.h"
#include "platform/render/render_system.h"
#include "platform/render/screen.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_root.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/widget.h"
#include "tests/support/engine_fixture.h"

namespace bq::test {

class UITest : public EngineTest {
 protected:
  UITest() {
    RegisterRenderTypes();
    RegisterUITypes();
    Input::Reset();
    Screen::SetSize(1920, 1080);
    InputSystem::Install(engine);
    ui = &UISystem::Install(engine);
    Entity* camEntity = engine.CreateEntity("UICamera");
    camEntity->layer = layers::UI;
    camera = camEntity->AddComponent<Camera>();
    camera->orthographicSize = 540;
    camera->cullingMask = static_cast<int>(layers::Mask(layers::UI));
    camera->depth = 1;
    rootEntity = engine.CreateEntity("UI Root");
    rootEntity->layer = layers::UI;
    root = rootEntity->AddComponent<UIRoot>();
  }
  ~UITest() override { Input::Reset(); }

  template <class T = Widget>
  T* Make(const char* name, Entity* parent, Vec2 position, Vec2 size) {
    Entity* e = engine.CreateEntity(name, parent ? parent : rootEntity);
    e->layer = layers::UI;
    e->SetLocalPosition({position.x, position.y, 0});
    T* w = e->AddComponent<T>();
    w->width = size.x;
    w->height = size.y;
    return w;
  }

  Vec2 ScreenOf(Vec2 world) const { return camera->WorldToScreenPoint({world.x, world.y, 0}).xy(); }
  /// A finger down on one frame and up on the next, at world points.
  void Tap(Vec2 downAt, Vec2 upAt) {
    Input::InjectTouchDown(0, ScreenOf(downAt));
    Frame();
    Input::InjectTouchUp(0, ScreenOf(upAt));
    Frame();
    Frame();
  }
  void Tap(Vec2 at) { Tap(at, at); }

  UISystem* ui = nullptr;
  Camera* camera = nullptr;
  Entity* rootEntity = nullptr;
  UIRoot* root = nullptr;
};

}  // namespace bq::test
