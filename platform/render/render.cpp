/*
 * Adds the drawing components to the type registry under the names that data files use, then
 * registers the sprite loaders.
 */
#include "platform/render/render.h"

#include "platform/engine/type_info.h"
#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"

namespace bq {

void RegisterRenderTypes() {
  auto& types = TypeRegistry::Get();
  types.Add<Camera>("Camera");
  types.Add<SpriteRenderer>("SpriteRenderer");
  types.Add<LineRenderer>("LineRenderer");
  RegisterSpriteLoaders();
}

}  // namespace bq
