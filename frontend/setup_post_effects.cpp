/*
 * Looks the component up by type name and stops at the first live match.
 */
#include "frontend/setup_post_effects.h"

#include "platform/engine/entity.h"

void SetupPostEffects::Start() {
  for (auto& c : entity().components())
    if (c->IsAlive() && c->TypeName() == string_PostProcessLayer) {
      c->SetEnabled(false);
      return;
    }
}
