#pragma once
// A straight band between points (two for lasers and guides), its width and
// colour running from start to end. Points are world space by default, or
// in the entity's local space when useWorldSpace is false.
#include <vector>

#include "platform/render/renderable.h"

namespace bq {

class LineRenderer : public Renderable {
 public:
  LineRenderer();
  static void Describe(TypeBuilder<LineRenderer>& t);

  void Draw(DrawContext& ctx, const Camera& camera) override;

  int positionCount() const { return static_cast<int>(positions.size()); }
  void SetPositionCount(int n) { positions.resize(n < 0 ? 0 : n); }
  /// Sets point i, growing the list when needed.
  void SetPosition(int index, Vec3 position);
  Vec3 GetPosition(int index) const;

  std::vector<Vec3> positions;
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  Color startColor = Color::White();
  Color endColor = Color::White();
  bool useWorldSpace = true;
};

}  // namespace bq
