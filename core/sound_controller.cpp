#include "core/sound_controller.h"

#include <algorithm>

#include "core/game_master.h"
#include "core/run_long.h"
#include "platform/audio/audio.h"
#include "platform/engine/engine.h"
#include "platform/engine/entity.h"
#include "platform/engine/log.h"
#include "platform/engine/preferences.h"
#include "platform/engine/resources.h"
#include "platform/engine/time.h"
#include "platform/pool/pool_manager.h"
#include "platform/pool/poolable.h"

void SoundController::Describe(bq::TypeBuilder<SoundController>& t) {
  t.Field("volumne", &SoundController::volumne);
  t.Field("audioPoolTemplate", &SoundController::audioPoolTemplate);
#define BQ_SOUND_DESCRIBE(name) t.Field(#name, &SoundController::name);
  BQ_POOLED_SOUNDS(BQ_SOUND_DESCRIBE)
#undef BQ_SOUND_DESCRIBE
  t.Message("ToggleSound", &SoundController::ToggleSound);
}

void SoundController::Awake() {
  if (!RegisterRunLong(*this, GameMaster::Sound)) return;
  auto sources = entity().GetComponents<bq::AudioSource>();
  if (sources.size() > 0) musicSource = sources[0];
  if (sources.size() > 1) oneShotSource = sources[1];
  isSoundOn = bq::Preferences::GetInt("isSoundOn", 1) == 1;
  if (!audioPool && audioPoolTemplate) {
    if (bq::Entity* pool = entity().engine().Instantiate(*audioPoolTemplate, &entity()))
      audioPool = pool->GetComponent<bq::PoolManager>();
  }
}

void SoundController::Update() {
  if (musicSource) musicSource->mute = !isSoundOn;
  if (oneShotSource) oneShotSource->mute = !isSoundOn;
}

std::shared_ptr<bq::Template> SoundController::PooledTemplate(std::string_view name) const {
#define BQ_SOUND_LOOKUP(field) \
  if (name == #field) return field;
  BQ_POOLED_SOUNDS(BQ_SOUND_LOOKUP)
#undef BQ_SOUND_LOOKUP
  return nullptr;
}

bool SoundController::PlaySoundFromPool(const std::string& filename) {
  if (!audioPool) return false;
  auto tmpl = PooledTemplate(filename);
  if (!tmpl) return false;
  return audioPool->Spawn(tmpl) != nullptr;
}

void SoundController::PlaySound(const std::string& soundName, float thisVolumne) {
  if (audioPool && PooledTemplate(soundName)) {
    PlaySoundFromPool(soundName);
    return;
  }
  bq::Log::Warning("SOUNDCONTROLLER: Audio not found in pool, loading dynamically: " + soundName);
  auto clip = bq::Resources::Load<bq::AudioClip>("Sounds/" + soundName);
  if (!clip || !oneShotSource) return;
  oneShotSource->PlayOneShot(clip, thisVolumne == -1 ? volumne : thisVolumne);
}

void SoundController::PlayBackgroundMusic(const std::string& musicName, float thisVolumne, bool loop) {
  if (theMusicRoutine) StopRoutine(theMusicRoutine);
  theMusicRoutine = StartRoutine(MusicRoutine(musicName, thisVolumne == -1 ? volumne : thisVolumne, loop));
}

bq::Routine SoundController::MusicRoutine(std::string musicName, float volume, bool loop) {
  if (musicSource && musicSource->isPlaying()) {
    while (static_cast<double>(musicSource->volume) > 0.1) {
      musicSource->volume -= std::max(0.0001f, bq::Time::deltaTime());
      co_await bq::NextFrame();
      if (!musicSource) co_return;
    }
    musicSource->Stop();
  }
  if (!musicSource) co_return;
  auto clip = bq::Resources::Load<bq::AudioClip>("Music/" + musicName);
  musicSource->clip = clip;
  musicSource->loop = loop;
  musicSource->volume = volume;
  musicSource->Play();
}

void SoundController::StopBackgroundMusic() {
  if (musicSource) musicSource->Stop();
}

void SoundController::TurnOffSound() {
  isSoundOn = false;
  bq::Preferences::SetInt("isSoundOn", 0);
  bq::Preferences::Save();
}

void SoundController::TurnOnSound() {
  isSoundOn = true;
  bq::Preferences::SetInt("isSoundOn", 1);
  bq::Preferences::Save();
}

void SoundController::ToggleSound() {
  if (isSoundOn) TurnOffSound();
  else TurnOnSound();
}
