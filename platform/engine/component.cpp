/*
 * Keeps a component's enabled flag in step with its enable and disable hooks, and passes routine
 * calls to the engine of its entity, so those need an attached entity.
 */
#include "platform/engine/component.h"

#include "platform/engine/engine.h"
#include "platform/engine/entity.h"
#include "platform/engine/type_info.h"

namespace bq {

Component::~Component() = default;

const std::string& Component::TypeName() const {
  static const std::string empty;
  return type_ ? type_->name : empty;
}

void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // On an inactive entity, or once destroyed, only the flag changes and no hook runs.
  if (!entity_ || !IsAlive() || !entity_->activeInHierarchy()) return;
  Engine& engine = entity_->engine();
  if (on) {
    engine.ActivateComponent(this);
  } else if (onEnableCalled_) {
    // Cleared before the hook, so code run from OnDisable already sees the pair as closed.
    onEnableCalled_ = false;
    OnDisable();
  }
}

bool Component::IsActiveAndEnabled() const { return enabled_ && IsAlive() && entity_ && entity_->activeInHierarchy(); }

RoutineHandle Component::StartRoutine(Routine routine) { return entity_->engine().StartRoutine(this, std::move(routine)); }
void Component::StopRoutine(RoutineHandle handle) { entity_->engine().StopRoutine(handle); }
void Component::StopAllRoutines() { entity_->engine().StopRoutines(this); }

}  // namespace bq
