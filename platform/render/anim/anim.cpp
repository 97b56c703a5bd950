/*
 * Adds the three animation components to the shared type registry under the names that data files
 * use, then installs the loader through which skeleton resources are read.
 */
#include "platform/render/anim/anim.h"

#include "platform/engine/type_info.h"
#include "platform/render/anim/particle_system.h"
#include "platform/render/anim/skeleton_animation.h"
#include "platform/render/anim/skeleton_data.h"
#include "platform/render/anim/sprite_animator.h"

namespace bq {

void RegisterAnimTypes() {
  auto& registry = TypeRegistry::Get();
  registry.Add<ParticleSystem>("ParticleSystem");
  registry.Add<SpriteAnimator>("SpriteAnimator");
  registry.Add<SkeletonAnimation>("SkeletonAnimation");
  SkeletonData::RegisterResourceLoader();
}

}  // namespace bq
