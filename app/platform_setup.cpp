#include "app/platform_setup.h"

#include "platform/engine/template.h"
#include "platform/render/render.h"
#include "platform/render/render_system.h"

namespace bq {

// One line (or a few) per platform module. The window tells focus changes
// through options.window->AddFocusListener(fn(bool focused)); the game clock
// already stops in the host loop while the window is unfocused.
void InstallPlatform(Engine& engine, HostOptions& options) {
  Template::RegisterResourceLoader();
  RegisterRenderTypes();
  RenderSystem::Install(engine, *options.window);
}

}  // namespace bq
