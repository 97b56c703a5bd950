#pragma once
// Where drawing places the entities that move in fixed steps (physics
// bodies). Between two steps such an entity is drawn part of the way from one
// stepped pose to the next, so a display faster than the steps sees smooth
// motion; its transform, which the game and the physics read, keeps the
// stepped pose. The stepping system fills the table before each picture
// (System::BeforeDraw); a renderable's drawn matrix is corrected by its
// nearest entry, on itself or an ancestor. Nothing here writes a transform.
#include <unordered_map>

#include "platform/engine/math.h"

namespace bq {

class Entity;

class DrawPoses {
 public:
  void Clear() { corrections_.clear(); }
  /// `entity` and what hangs under it are drawn through `correction`, a
  /// world-space matrix applied to their transforms.
  void Set(const Entity* entity, const Mat4& correction) { corrections_[entity] = correction; }
  bool empty() const { return corrections_.empty(); }
  size_t size() const { return corrections_.size(); }
  /// `world`, the local-to-world matrix of `entity`, as it is drawn.
  Mat4 Apply(const Entity& entity, const Mat4& world) const;

 private:
  std::unordered_map<const Entity*, Mat4> corrections_;
};

}  // namespace bq
