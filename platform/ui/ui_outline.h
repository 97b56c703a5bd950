#pragma once
// An outline around the widget on the same entity: four copies of its
// graphic shifted by ±`effectDistance`, drawn beneath it in `effectColor`.
// Several outlines stack (the face room uses two, at (2, -2) and (3, -3)).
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
};

}  // namespace bq

namespace bq {
/// The engine UI layer's outline effect.
class Outline : public UIOutline {
 public:
  static void Describe(TypeBuilder<Outline>& t) { DescribeOutline(t); }
};
}  // namespace bq
