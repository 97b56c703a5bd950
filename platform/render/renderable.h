#pragma once
// Base of every component that draws: sprites, lines, particles, animations,
// widgets. The render system draws, for each camera, the active and enabled
// renderables whose entity layer is in the camera's culling mask, ordered by
// sorting layer, then `sortingOrder`, then farther first (larger world z,
// the camera looking along +z), then creation order.
//
// A subclass implements Draw() and emits world-space geometry through the
// DrawContext; it should place itself with DrawMatrix(), which while a
// picture is drawn follows the drawn pose of the physics body it hangs on
// (Engine::drawPoses) and otherwise is the transform. Its data declaration
// includes the base fields with DescribeRenderable(t):
//
//   static void Describe(bq::TypeBuilder<MyRenderer>& t) {
//     bq::Renderable::DescribeRenderable(t);
//     t.Field("color", &MyRenderer::color);
//   }
#include <cstdint>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/entity.h"
#include "platform/engine/math.h"
#include "platform/engine/type_info.h"

namespace bq {

class Camera;
class DrawContext;

class Renderable : public Component {
 public:
  Renderable();
  ~Renderable() override;

  /// Emits this renderable's geometry for `camera`.
  virtual void Draw(DrawContext& ctx, const Camera& camera) = 0;
  /// Where to draw: the entity's local-to-world matrix, as the body it hangs
  /// on is drawn between physics steps.
  virtual Mat4 DrawMatrix() const;

  /// Sorting layer by name (see sorting_layers.h); unknown names draw as
  /// "Default" (with a warning).
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;
  /// The draw rank of the sorting layer.
  int sortingLayerRank() const;
  /// Creation order, the last tie-break of sorting.
  uint64_t serial() const { return serial_; }

  template <class T>
  static void DescribeRenderable(TypeBuilder<T>& t) {
    t.Field("sortingLayerName", static_cast<std::string T::*>(&T::sortingLayerName));
    t.Field("sortingOrder", static_cast<int T::*>(&T::sortingOrder));
  }

 private:
  mutable int rank_ = -1;  // resolved lazily: data files set the name directly
  mutable std::string rankedName_;
  uint64_t serial_;
};

}  // namespace bq
