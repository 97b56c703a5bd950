/*
 * Plays named sounds and one music track, and applies the player's volume settings. PlaySound
 * tries the shared pool first and falls back to the one-shot source; PlayBackgroundMusic runs a
 * routine that fades and swaps the track. Setters and switches change the fields, call
 * ApplyVolumes and save, while Update reapplies the same state each frame.
 */
#include "core/sound_controller.h"

#include <algorithm>
#include <cmath>

#include "core/game_master.h"
#include "core/run_long.h"
#include "platform/audio/audio.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/engine.h"
#include "platform/engine/entity.h"
#include "platform/engine/log.h"
#include "platform/engine/preferences.h"
#include "platform/engine/resources.h"
#include "platform/engine/time.h"
#include "platform/pool/pool_manager.h"
#include "platform/pool/poolable.h"

namespace {

/// A stored volume in whole percents (a missing or odd value reads as 100%).
float StoredVolume(const char* key) {
  // Clamped on reading, so a stored 150 gives 1.0 and -5 gives 0.
  int percent = bq::Preferences::GetInt(key, 100);
  return static_cast<float>(std::clamp(percent, 0, 100)) / 100.f;
}

// Returns the rounded value so that memory matches what the next run will load: 0.456 is stored as
// 46 and comes back as 0.46. A value that is not finite is caught before rounding and counts as
// 100.
float StoreVolume(const char* key, float volume) {
  int percent = std::isfinite(volume) ? static_cast<int>(std::lround(std::clamp(volume, 0.f, 1.f) * 100)) : 100;
  bq::Preferences::SetInt(key, percent);
  bq::Preferences::Save();
  return static_cast<float>(percent) / 100.f;
}

}  // namespace

void SoundController::Describe(bq::TypeBuilder<SoundController>& t) {
  t.Field("volume", &SoundController::volume);
  t.Field("audioPoolTemplate", &SoundController::audioPoolTemplate);
#define BQ_SOUND_DESCRIBE(name) t.Field(#name, &SoundController::name);
  BQ_POOLED_SOUNDS(BQ_SOUND_DESCRIBE)
#undef BQ_SOUND_DESCRIBE
  t.Message("ToggleSound", &SoundController::ToggleSound);
}

void SoundController::Awake() {
  // A duplicate stops here, before it touches the settings or the pool.
  if (!RegisterRunLong(*this, GameMaster::Sound)) return;
  // The order of the audio sources on the entity matters: the first plays music, the second
  // on-demand sounds. With only one, on-demand sounds do not play.
  auto sources = entity().GetComponents<bq::AudioSource>();
  if (sources.size() > 0) musicSource = sources[0];
  if (sources.size() > 1) oneShotSource = sources[1];
  if (musicSource) musicSource->group = bq::AudioGroup::Music;
  isSoundOn = bq::Preferences::GetInt(string_isSoundOn, 1) == 1;
  musicVolume = StoredVolume(string_musicVolume);
  effectsVolume = StoredVolume(string_effectsVolume);
  ApplyVolumes();
  if (!audioPool && audioPoolTemplate) {
    if (bq::Entity* pool = entity().engine().Instantiate(*audioPoolTemplate, &entity()))
      audioPool = pool->GetComponent<bq::PoolManager>();
  }
}

// Reapplying every frame means that a direct change to isSoundOn or a volume field takes effect
// without a setter call.
void SoundController::Update() {
  if (musicSource) musicSource->mute = !isSoundOn;
  if (oneShotSource) oneShotSource->mute = !isSoundOn;
  ApplyVolumes();
}

void SoundController::ApplyVolumes() {
  auto* audio = entity().engine().GetSystem<bq::AudioSystem>();
  if (!audio) return;
  // The switch sends 0 but leaves the volume fields untouched, so turning sound on again restores
  // the player's levels.
  audio->SetGroupVolume(bq::AudioGroup::Music, isSoundOn ? musicVolume : 0.f);
  audio->SetGroupVolume(bq::AudioGroup::Effects, isSoundOn ? effectsVolume : 0.f);
}

void SoundController::SetMusicVolume(float volume) {
  musicVolume = StoreVolume(string_musicVolume, volume);
  ApplyVolumes();
}

void SoundController::SetEffectsVolume(float volume) {
  effectsVolume = StoreVolume(string_effectsVolume, volume);
  ApplyVolumes();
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

void SoundController::PlaySound(const std::string& soundName, float thisVolume) {
  // A pooled name ends here even if nothing spawns; it is not retried from the resources folder.
  if (audioPool && PooledTemplate(soundName)) {
    PlaySoundFromPool(soundName);
    return;
  }
  bq::Log::Warning("SOUNDCONTROLLER: Audio not found in pool, loading dynamically: " + soundName);
  auto clip = bq::Resources::Load<bq::AudioClip>("Sounds/" + soundName);
  if (!clip || !oneShotSource) return;
  oneShotSource->PlayOneShot(clip, thisVolume == -1 ? volume : thisVolume);
}

void SoundController::PlayBackgroundMusic(const std::string& musicName, float thisVolume, bool loop) {
  // Stops a routine still fading, so that two never drive the same source. The new fade carries on
  // from the volume the old one reached.
  if (theMusicRoutine) StopRoutine(theMusicRoutine);
  theMusicRoutine = StartRoutine(MusicRoutine(musicName, thisVolume == -1 ? volume : thisVolume, loop));
}

bq::Routine SoundController::MusicRoutine(std::string musicName, float volume, bool loop) {
  if (musicSource && musicSource->isPlaying()) {
    while (static_cast<double>(musicSource->volume) > 0.1) {
      // Volume falls by 1 per second of delta time, so going from 0.7 to 0.1 takes about 0.6
      // seconds. The 0.0001 minimum keeps the loop moving when delta time is zero.
      musicSource->volume -= std::max(0.0001f, bq::Time::deltaTime());
      co_await bq::NextFrame();
      // The source may have been destroyed while the routine was suspended, so it is checked again
      // before use.
      if (!musicSource) co_return;
    }
    musicSource->Stop();
  }
  if (!musicSource) co_return;
  auto clip = bq::Resources::Load<bq::AudioClip>("Music/" + musicName);
  musicSource->clip = clip;
  musicSource->loop = loop;
  // The fade leaves the source near 0.1, so the volume must be set again. This is the parameter,
  // which hides the member of the same name.
  musicSource->volume = volume;
  musicSource->Play();
}

void SoundController::StopBackgroundMusic() {
  if (musicSource) musicSource->Stop();
}

// Silences without stopping: the music source is muted rather than halted, so TurnOnSound need not
// start the track again.
void SoundController::TurnOffSound() {
  isSoundOn = false;
  ApplyVolumes();
  bq::Preferences::SetInt(string_isSoundOn, 0);
  bq::Preferences::Save();
}

void SoundController::TurnOnSound() {
  isSoundOn = true;
  ApplyVolumes();
  bq::Preferences::SetInt(string_isSoundOn, 1);
  bq::Preferences::Save();
}

void SoundController::ToggleSound() {
  if (isSoundOn) TurnOffSound();
  else TurnOnSound();
}
