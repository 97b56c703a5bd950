/*
 * Registers the core components under the names that scenes and templates use, so changing a
 * string here breaks the data that refers to it.
 */
#include "core/audio_pool_item.h"
#include "core/effect_controller.h"
#include "core/effect_pool_item.h"
#include "core/game_master.h"
#include "core/profile_controller.h"
#include "core/register_types.h"
#include "core/sound_controller.h"

void RegisterCoreTypes() {
  auto& r = bq::TypeRegistry::Get();
  r.Add<GameMaster>("GameMaster");
  r.Add<ProfileController>("ProfileController");
  r.Add<SoundController>("SoundController");
  r.Add<AudioPoolItem>("AudioPoolItem");
  r.Add<EffectController>("EffectController");
  r.Add<EffectPoolItem>("EffectPoolItem");
}
