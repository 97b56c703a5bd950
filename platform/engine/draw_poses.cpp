/*
 * Finds the draw correction for an entity by climbing its parent chain.
 */
#include "platform/engine/draw_poses.h"

#include "platform/engine/entity.h"

namespace bq {

Mat4 DrawPoses::Apply(const Entity& entity, const Mat4& world) const {
  if (corrections_.empty()) return world;
  // The first match returns, so corrections of nested entities never stack.
  for (const Entity* e = &entity; e; e = e->parent())
    if (auto it = corrections_.find(e); it != corrections_.end()) return it->second * world;
  return world;
}

}  // namespace bq
