#include "core/register_types.h"

// The front end registers its types in three parts, one per group of
// screens; a part not written yet falls back to these empty defaults (every
// consumer links all game objects, so a real definition always wins).
void RegisterFrontendDialogTypes();
void RegisterFrontendMenuTypes();
void RegisterFrontendPlayTypes();

__attribute__((weak)) void RegisterFrontendDialogTypes() {}
__attribute__((weak)) void RegisterFrontendMenuTypes() {}
__attribute__((weak)) void RegisterFrontendPlayTypes() {}

void RegisterFrontendTypes() {
  RegisterFrontendDialogTypes();
  RegisterFrontendMenuTypes();
  RegisterFrontendPlayTypes();
}
