#include "core/register_types.h"
#include "platform/audio/audio_system.h"
#include "platform/physics/physics.h"
#include "platform/pool/pool_types.h"
#include "platform/render/anim/anim.h"
#include "platform/render/render.h"
#include "platform/ui/ui.h"

// Each folder defines its own registration function; until a folder has one,
// these empty defaults stand in (every consumer links all game objects, so a
// folder's real definition always wins).
__attribute__((weak)) void RegisterPlayTypes() {}
__attribute__((weak)) void RegisterPiecesTypes() {}
__attribute__((weak)) void RegisterFaceroomTypes() {}
__attribute__((weak)) void RegisterFrontendTypes() {}

void RegisterGameTypes() {
  bq::RegisterPhysicsTypes();
  bq::RegisterRenderTypes();
  bq::RegisterAudioTypes();
  bq::RegisterAnimTypes();
  bq::RegisterPoolTypes();
  bq::RegisterUITypes();
  RegisterCoreTypes();
  RegisterPlayTypes();
  RegisterPiecesTypes();
  RegisterFaceroomTypes();
  RegisterFrontendTypes();
}
