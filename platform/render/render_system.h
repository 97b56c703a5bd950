#pragma once
// Draws the scene: for each active camera in order of depth, clears as the
// camera asks, then draws the renderables whose entity layer is in its
// culling mask, sorted (see renderable.h), through one DrawContext.
//
// Install with RenderSystem::Install(engine, window); the host presents the
// window after each frame. InputSystem applies queued input at the start of
// each frame (Input::BeginFrame) and can run without a window.
#include <memory>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/system.h"

namespace bq {

class Window;
class DrawContext;
class Renderable;

class RenderSystem : public System {
 public:
  explicit RenderSystem(Window& window) : window_(window) {}
  ~RenderSystem() override;
  /// Adds the input and render systems to `engine`, drawing into `window`.
  static RenderSystem* Install(Engine& engine, Window& window);

  void Render() override;
  /// Draws the current scene now (the engine calls Render() each frame).
  void DrawFrame();
  /// Drawing on demand (headless runs): frames are not drawn as they pass,
  /// only when someone reads the window's pixels (a screenshot, the share
  /// picture), so a run without a picture costs only its game logic.
  void SetDrawOnDemand(bool on);
  bool drawOnDemand() const { return onDemand_; }
  Window& window() const { return window_; }
  /// Renderables drawn and geometry batches sent in the last frame.
  int lastDrawCount() const { return lastDrawn_; }
  int lastBatchCount() const { return lastBatches_; }

 private:
  void DrawFrameNow();
  void DrawPass();
  Window& window_;
  std::vector<Renderable*> scratch_;
  int lastDrawn_ = 0, lastBatches_ = 0;
  bool onDemand_ = false;
  bool undrawn_ = false;  // on demand: a frame has passed since the last drawing
  bool drawnBefore_ = false;
};

class InputSystem : public System {
 public:
  static InputSystem* Install(Engine& engine);
  void PreUpdate() override;
};

}  // namespace bq
