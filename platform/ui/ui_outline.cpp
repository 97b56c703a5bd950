/*
 * Works out where the tinted copies of a graphic go, as four mirrored corners or as a scaled grid.
 */
#include "platform/ui/ui_outline.h"

#include <algorithm>

namespace bq {

void UIOutline::Describe(TypeBuilder<UIOutline>& t) { DescribeOutline(t); }

void UIOutline::Offsets(std::vector<Vec2>& out) const {
  Vec2 d = effectDistance;
  // Appends without clearing, so a caller that reuses the vector empties it first.
  out.insert(out.end(), {{d.x, d.y}, {-d.x, d.y}, {d.x, -d.y}, {-d.x, -d.y}});
}

void BoxOutline::Describe(TypeBuilder<BoxOutline>& t) {
  DescribeOutline(t);
  t.Field("halo", &BoxOutline::halo);
}

void BoxOutline::Offsets(std::vector<Vec2>& out) const {
  // The clamp keeps the divisor above zero: 2 gives steps of half the distance and 24 copies.
  int n = std::clamp(halo, 1, 4);
  for (int j = -n; j <= n; ++j)
    for (int i = -n; i <= n; ++i)
      if (i != 0 || j != 0)
        out.push_back({effectDistance.x * static_cast<float>(i) / static_cast<float>(n),
                       effectDistance.y * static_cast<float>(j) / static_cast<float>(n)});
}

}  // namespace bq
