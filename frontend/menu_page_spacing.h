#pragma once
// Keeps the menu's screens apart on any window. The main menu, the three
// level pages and their backgrounds sit side by side on one strip,
// `pageWidth` (2160, a 2:1 screen) apart; on a wider window the neighbours
// would show at the edges. This spreads the strip to the visible width
// (never closer than authored), moving the `pages` (every entity of the
// strip: pages, backgrounds, the camera's stops), and keeps the camera on
// the screen it shows. Each of the `backgrounds` is sized to one whole
// screen of the strip, as high as the window, and shows the middle of its
// art at the authored size (its authored width and height), enlarged only
// when that would not cover it; so the backgrounds meet edge to edge and
// reach every edge of the window.
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/type_info.h"

namespace bq {
class Camera;
class Entity;
class UIRoot;
class UISprite;
}  // namespace bq

class MenuPageSpacing : public bq::Component {
 public:
  // Author-set.
  float pageWidth = 2160;
  bq::Ref<bq::UIRoot> root;  ///< whose visible size decides
  bq::Ref<bq::Camera> camera;
  std::vector<bq::Ref<bq::Entity>> pages;
  std::vector<bq::Ref<bq::UISprite>> backgrounds;
  /// Entities off the strip whose world x stays where it was authored
  /// whatever the interface's scale (the face room's camera stop: the face
  /// room is placed in the world by itself).
  std::vector<bq::Ref<bq::Entity>> fixedInWorld;

  static void Describe(bq::TypeBuilder<MenuPageSpacing>& t);
  void Start() override;
  void LateUpdate() override;

  /// The spacing of the strip now.
  float spacing() const { return spacing_; }

 private:
  void Apply();

  float spacing_ = 0;
  float step_ = 0;                       // world distance between screens
  std::vector<float> fixedX_;            // authored x of fixedInWorld
  std::vector<float> slots_;             // each page's authored x in pages
  std::vector<bq::Vec2> naturalSizes_;  // each background's authored size
};
