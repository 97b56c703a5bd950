/*
 * Forwards an entity's play, stop, pause and seek requests to the engine's AudioSystem, which
 * holds the playback state; nothing here remembers whether a sound is running. Starting a sound
 * first needs a clip and an active, enabled source, then goes through System(). The other calls
 * look the system up directly and do nothing, or answer "not playing" and 0, when there is none.
 */
#include "platform/audio/audio_source.h"

#include "platform/audio/audio_system.h"
#include "platform/engine/engine.h"
#include "platform/engine/entity.h"
#include "platform/engine/log.h"

namespace bq {

void AudioSource::Describe(TypeBuilder<AudioSource>& t) {
  t.Field("clip", &AudioSource::clip);
  t.Field("volume", &AudioSource::volume);
  t.Field("pitch", &AudioSource::pitch);
  t.Field("loop", &AudioSource::loop);
  t.Field("mute", &AudioSource::mute);
  t.Field("playOnAwake", &AudioSource::playOnAwake);
  t.Field("spatialBlend", &AudioSource::spatialBlend);
  t.Field("group", &AudioSource::group);
}

// The flag is static, so the warning appears once per run however many sources ask. Stopping or
// querying without a system stays quiet because those calls bypass this lookup.
AudioSystem* AudioSource::System() const {
  AudioSystem* s = entity().engine().GetSystem<AudioSystem>();
  static bool warned = false;
  if (!s && !warned) {
    warned = true;
    Log::Warning("AUDIO SOURCE: no audio system is installed; sources stay silent");
  }
  return s;
}

void AudioSource::OnEnable() {
  // Testing the clip first keeps a source without one from logging Play's warning at each enable.
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
  if (AudioSystem* s = entity().engine().GetSystem<AudioSystem>()) s->Stop(*this);
}

void AudioSource::Play() {
  // AudioSystem::Start reads the clip's name without a null test, so an empty clip must be turned
  // back here.
  if (!clip) {
    Log::Warning("AUDIO SOURCE: '" + entity().name + "' has no clip to play");
    return;
  }
  if (!IsActiveAndEnabled()) {
    Log::Warning("AUDIO SOURCE: '" + entity().name + "' is disabled and cannot play");
    return;
  }
  if (AudioSystem* s = System()) s->Play(*this);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
  if (!oneShot) {
    Log::Warning("AUDIO SOURCE: '" + entity().name + "' was given no clip to play once");
    return;
  }
  if (!IsActiveAndEnabled()) {
    Log::Warning("AUDIO SOURCE: '" + entity().name + "' is disabled and cannot play");
    return;
  }
  if (AudioSystem* s = System()) s->PlayOneShot(*this, oneShot, volumeScale);
}

void AudioSource::Stop() {
  if (AudioSystem* s = entity().engine().GetSystem<AudioSystem>()) s->Stop(*this);
}

void AudioSource::Pause() {
  if (AudioSystem* s = entity().engine().GetSystem<AudioSystem>()) s->SetPaused(*this, true);
}

void AudioSource::UnPause() {
  if (AudioSystem* s = entity().engine().GetSystem<AudioSystem>()) s->SetPaused(*this, false);
}

bool AudioSource::isPlaying() const {
  AudioSystem* s = entity().engine().GetSystem<AudioSystem>();
  return s && s->IsPlaying(*this);
}

float AudioSource::time() const {
  AudioSystem* s = entity().engine().GetSystem<AudioSystem>();
  // A negative time means there is no main voice; callers see 0 instead.
  double t = s ? s->MainTime(*this) : -1;
  return t < 0 ? 0.f : static_cast<float>(t);
}

void AudioSource::SetTime(float seconds) {
  if (AudioSystem* s = entity().engine().GetSystem<AudioSystem>()) s->SetMainTime(*this, seconds);
}

}  // namespace bq
