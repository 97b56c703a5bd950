#pragma once
// The base of everything in the interface: a rectangle in reference pixels
// (1 unit = 1 pixel of a 1080-high screen) placed by its entity's transform,
// with a pivot, a colour and an alpha that multiplies down through parent
// widgets and UIPanels. A plain Widget draws nothing: it groups, lays out
// and fades its children (a screen of the face room, a level button's root).
//
// Draw order within a camera: the nearest UIPanel's depth, then `depth`, then
// the render system's own tie-breaks (nearer z last, then creation order);
// the UISystem writes the first two into the sorting order every frame.
//
// With an anchor the widget places itself (and, when stretched, sizes
// itself) against its parent's rectangle or the screen; the anchored
// position is the value tweens move ("UI rectangle" slides).
#include <span>
#include <vector>

#include "platform/engine/math.h"
#include "platform/engine/type_info.h"
#include "platform/render/rect.h"
#include "platform/render/renderable.h"
#include "platform/ui/ui_anchor.h"

namespace bq {

class Texture;
class UIPanel;

class Widget : public Renderable {
 public:
  Widget();
  ~Widget() override;
  static void Describe(TypeBuilder<Widget>& t);
  template <class T>
  static void DescribeWidget(TypeBuilder<T>& t);

  void Awake() override;
  void Draw(DrawContext& ctx, const Camera& camera) override;

  // Author-set fields.
  float width = 100;            ///< reference pixels
  float height = 100;
  Vec2 pivot{0.5f, 0.5f};       ///< (0, 0) bottom-left, (1, 1) top-right
  Color color = Color::White();  ///< colour and own alpha
  int depth = 0;                ///< draw order within its panel (higher on top)
  bool raycastTarget = false;   ///< catches presses even without a button
  UIAnchor anchor;

  float alpha() const { return color.a; }
  void SetAlpha(float a) { color.a = a; }
  Vec2 size() const { return {width, height}; }
  void SetSize(Vec2 s) { width = s.x; height = s.y; }
  /// The rectangle in the entity's local space (the pivot at the origin).
  Rect localRect() const;

  /// Alpha after every enabled widget and UIPanel above it (and its own tint).
  float finalAlpha() const;
  /// The colour the widget is drawn with: its colour times the feedback tints
  /// of itself and its parent widgets, alpha as finalAlpha().
  Color finalColor() const;
  /// A tint applied on top of the colour, inherited by child widgets (buttons
  /// use it for hover, press and disabled feedback). Not saved in data.
  Color tint() const { return tint_; }
  void SetTint(Color c) { tint_ = c; }

  /// The anchored position: with an anchor, the pivot's offset from the
  /// anchor reference point; without, the local position's x and y.
  Vec2 anchoredPosition() const;
  void SetAnchoredPosition(Vec2 p);
  /// Places (and sizes) the widget from its anchor now. Does nothing without one.
  void ApplyAnchor();

  /// Whether a world point falls inside the rectangle (any rotation or scale).
  bool ContainsWorldPoint(Vec3 world) const;
  /// The nearest enabled UIPanel on this entity or above it.
  UIPanel* panel() const;
  /// The sorting order the UISystem gives the widget: panel depth, then depth.
  int ComputeSortingOrder() const;
  static int SortingOrderFor(int panelDepth, int depth) { return panelDepth * 1000 + depth; }

  /// Brings the size up to date with the content (labels measure their text).
  virtual void RefreshSize() {}

 protected:
  /// Draws `local` (entity space) showing `uv` of `texture` with the colour,
  /// preceded by the copies of every UIOutline on the entity.
  void DrawGraphic(DrawContext& ctx, Texture* texture, Rect uv, Rect local, Color c);
  /// The same for triangles given in entity space (x, y) with their uvs.
  void DrawGraphicMesh(DrawContext& ctx, Texture* texture, std::span<const Vec2> local, std::span<const Vec2> uvs,
                       std::span<const int> indices, Color c);
  /// Offset copies of a quad in `effectColor`: four (±x, ±y) for an outline, one for a shadow.
  void DrawOffsetCopies(DrawContext& ctx, Texture* texture, Rect uv, Rect local, Color effectColor, Vec2 distance,
                        bool fourWay);

 private:
  bool TargetRect(Rect& out) const;
  Color tint_ = Color::White();
};

template <class T>
void Widget::DescribeWidget(TypeBuilder<T>& t) {
  Renderable::DescribeRenderable(t);
  t.Field("width", static_cast<float T::*>(&T::width));
  t.Field("height", static_cast<float T::*>(&T::height));
  t.Field("pivot", static_cast<Vec2 T::*>(&T::pivot));
  t.Field("color", static_cast<Color T::*>(&T::color));
  t.Field("depth", static_cast<int T::*>(&T::depth));
  t.Field("raycastTarget", static_cast<bool T::*>(&T::raycastTarget));
  t.Field("anchor", static_cast<UIAnchor T::*>(&T::anchor));
}

/// The engine UI layer's name for a widget's layout rectangle.
using RectTransform = Widget;

}  // namespace bq
