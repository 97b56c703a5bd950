#pragma once
// Outline effects for the widget on the same entity: tinted copies of its
// graphic drawn beneath it. UIOutline (the engine UI layer's Outline) draws
// four copies shifted by ±`effectDistance`; several stack (the face room
// uses two, at (2, -2) and (3, -3)). BoxOutline draws a whole grid of
// copies out to `effectDistance`, a thicker, rounder and costlier halo.
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/type_info.h"

namespace bq {

class UIOutline : public Component {
 public:
  static void Describe(TypeBuilder<UIOutline>& t);
  template <class T>
  static void DescribeOutline(TypeBuilder<T>& t) {
    t.Field("effectColor", static_cast<Color T::*>(&T::effectColor));
    t.Field("effectDistance", static_cast<Vec2 T::*>(&T::effectDistance));
    t.Field("useGraphicAlpha", static_cast<bool T::*>(&T::useGraphicAlpha));
  }

  Color effectColor{0, 0, 0, 0.5f};
  Vec2 effectDistance{1, -1};  ///< reference pixels
  bool useGraphicAlpha = true;  ///< multiply the effect's alpha by the graphic's

  /// Where the copies go, relative to the graphic.
  virtual void Offsets(std::vector<Vec2>& out) const;
};

/// The engine UI layer's outline effect.
class Outline : public UIOutline {
 public:
  static void Describe(TypeBuilder<Outline>& t) { DescribeOutline(t); }
};

/// An outline made of a (2 * halo + 1)² grid of copies (less the centre).
class BoxOutline : public UIOutline {
 public:
  static void Describe(TypeBuilder<BoxOutline>& t);
  int halo = 2;  ///< grid steps on each side of the centre
  void Offsets(std::vector<Vec2>& out) const override;
};

}  // namespace bq
