#include "app/platform_setup.h"

#include "platform/engine/template.h"
#include "platform/render/render.h"
#include "platform/render/render_system.h"

namespace bq {

void InstallPlatform(Engine& engine, HostOptions& options) {
  Template::RegisterResourceLoader();
  RegisterRenderTypes();
  RenderSystem::Install(engine, *options.window);
}

}  // namespace bq
