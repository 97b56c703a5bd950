#pragma once
// The root of an interface. Content is authored in reference pixels of a
// screen `manualHeight` (1080) pixels high; the root scales itself so that
// height fills the view of the camera that draws it (scale 1 when that
// camera's orthographicSize is 540). The visible width in reference pixels
// follows the screen's aspect: 1440 at 4:3, 1920 at 16:9, 2160 at 2:1.
// With `minimumWidth` set, a screen narrower than that width at the
// reference height shows more height instead (1440 x 1440 on a square
// screen for a minimum of 1440), so a layout made for landscape screens
// still fits on a tall window, only smaller.
// Widgets anchored to the screen use the root's rectangle, centred on the
// root (it does not follow a camera that moves over a wide strip).
#include "platform/engine/component.h"
#include "platform/engine/type_info.h"
#include "platform/render/rect.h"

namespace bq {

class Camera;

class UIRoot : public Component {
 public:
  static void Describe(TypeBuilder<UIRoot>& t);
  void Awake() override { Refresh(); }

  float manualHeight = 1080;
  float minimumWidth = 0;  ///< reference pixels always visible across; 0: none

  /// Recomputes the scale and the visible width (the UISystem does it every frame).
  void Refresh();
  float visibleWidth() const { return visibleWidth_; }
  float visibleHeight() const { return visibleHeight_; }
  /// The visible area in the root's local space, centred on its origin.
  Rect screenRect() const { return {-visibleWidth_ / 2, -visibleHeight_ / 2, visibleWidth_, visibleHeight_}; }
  /// The enabled camera with the highest depth that draws this root's layer.
  Camera* FindCamera() const;

  /// The nearest UIRoot on `e` or above it.
  static UIRoot* Of(const Entity& e);

 private:
  float visibleWidth_ = 1920;
  float visibleHeight_ = 1080;
};

}  // namespace bq
