/*
 * Turns play requests into a list of voices, mirrors them to an optional OpenAL output and logs
 * each start. Start creates a voice and its log record together; Sync later hands the voice to the
 * output and pushes its gain, pitch, loop and pause state. PreUpdate syncs, renders or refills,
 * then advances the positions by the real-time clock. Every ending goes through Finish, which
 * closes the record and nulls the voice's clip; an erase pass over voices_ then removes it. Volume
 * splits in two: master and ducking go to the listener at once, while source and group volume wait
 * for the next Sync.
 */
#include "platform/audio/audio_system.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_source.h"
#include "platform/audio/openal_output.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/type_info.h"

namespace bq {

namespace {
constexpr size_t kMaxRecords = 8192;  // a long run keeps the newest half beyond this

// Infinity gives 0 like NaN does, so a broken volume is silent rather than loud.
float Clamp01(float v) { return std::isfinite(v) ? std::clamp(v, 0.f, 1.f) : 0.f; }
float ClampPitch(float p) { return std::isfinite(p) ? std::clamp(p, 0.f, 3.f) : 1.f; }
}  // namespace

struct AudioSystem::Voice {
  Ref<AudioSource> source;
  const AudioSource* key = nullptr;  // compared while the source is being torn down
  std::shared_ptr<AudioClip> clip;
  float volumeScale = 1;
  bool oneShot = false;
  bool paused = false;
  bool held = false;  // paused by HoldAll, not by its source
  double position = 0;  // in sample frames
  int64_t record = -1;  // serial of its PlayRecord
  uint32_t alSource = 0;
  bool handedOut = false;  // the output has started it
  bool seek = false;

  bool looping() const { return !oneShot && source && source->loop; }
  // The one-shot scale is applied after clamping, so the result can exceed 1: volume 0.5 with
  // scale 3 in a group at 1 gives 1.5.
  float gain(const float* groups) const {
    if (!source || source->mute) return 0.f;
    return Clamp01(source->volume) * volumeScale * groups[static_cast<int>(source->group)];
  }
  float pitch() const { return source ? ClampPitch(source->pitch) : 1.f; }
};

void RegisterAudioTypes() {
  TypeRegistry::Get().Add<AudioSource>("AudioSource");
  RegisterAudioClipLoader();
}

AudioSystem& AudioSystem::Install(Engine& engine, AudioBackend backend, std::string deviceName) {
  RegisterAudioTypes();
  // A second call returns the system already there and ignores its backend and device name.
  if (auto* existing = engine.GetSystem<AudioSystem>()) return *existing;
  return *engine.AddSystem(std::make_unique<AudioSystem>(engine, backend, deviceName));
}

AudioSystem::AudioSystem(Engine& engine, AudioBackend backend, const std::string& deviceName)
    : engine_(engine), backend_(backend), lastRealMicros_(engine.realtimeMicros()) {
  if (backend == AudioBackend::Device) {
    output_ = OpenAlOutput::OpenDevice(deviceName);
    // Static, so the warning is logged once per process however many systems are created.
    static bool warned = false;
    if (!output_ && !warned) {
      warned = true;
      Log::Warning("AUDIO: no sound device could be opened; the game runs without sound");
    }
  } else if (backend == AudioBackend::Loopback) {
    output_ = OpenAlOutput::OpenLoopback();
    if (!output_) Log::Error("AUDIO: OpenAL Soft's loopback device could not be opened; running without sound");
  }
  if (output_) output_->SetListenerGain(listenerGain());
}

AudioSystem::~AudioSystem() {
  if (output_)
    for (auto& v : voices_) output_->StopVoice(v->alSource);
}

void AudioSystem::SetMasterVolume(float volume) {
  master_ = Clamp01(volume);
  if (output_) output_->SetListenerGain(listenerGain());
}

void AudioSystem::SetFocusDucked(bool ducked) {
  ducked_ = ducked;
  if (output_) output_->SetListenerGain(listenerGain());
}

void AudioSystem::SetDuckedVolume(float volume) {
  duckedVolume_ = Clamp01(volume);
  if (output_) output_->SetListenerGain(listenerGain());
}

void AudioSystem::SetGroupVolume(AudioGroup group, float volume) { groups_[static_cast<int>(group)] = Clamp01(volume); }

// The held flag marks only voices this call paused, so releasing the hold leaves a voice paused by
// its source as it was.
void AudioSystem::HoldAll(bool hold) {
  holding_ = hold;
  for (auto& v : voices_) {
    if (hold && !v->paused) v->paused = v->held = true;
    if (!hold && v->held) v->paused = v->held = false;
  }
}

// ------------------------------------------------------------------ frames

void AudioSystem::PreUpdate() {
  int64_t now = engine_.realtimeMicros();
  int64_t dt = std::max<int64_t>(0, now - lastRealMicros_);
  lastRealMicros_ = now;
  Sync();  // what changed between frames (a test's calls, a scene load) is heard this frame

  if (output_ && output_->loopback()) {
    // Whole sample frames only; the remainder carries into the next frame.
    int64_t scaled = dt * OpenAlOutput::kLoopbackFrequency + renderRemainder_;
    // For example, 16667 µs × 44100 = 735014700, which renders 735 frames and carries 14700 over.
    // Without the carry the rendered sound would slowly fall behind the voice positions.
    renderRemainder_ = scaled % 1000000;
    output_->Render(scaled / 1000000, rendered_);
  } else if (output_) {
    output_->Refill();  // the device plays on by itself: queue what the streamed voices need next
  }

  for (auto& vp : voices_) {
    Voice& v = *vp;
    // Checked before the pause test, so a paused voice whose source is gone is also removed.
    if (!v.source) {
      Finish(v, false);
      continue;
    }
    if (v.paused) continue;
    // The position counts frames of the clip, not of the output: 20000 µs at pitch 1.5 in a 48000
    // Hz clip adds 1440.
    v.position += static_cast<double>(dt) * 1e-6 * v.pitch() * v.clip->frequency();
    double length = static_cast<double>(v.clip->samples());
    if (v.position < length) continue;
    // The length test keeps fmod from dividing by zero; an empty looping clip ends instead. The
    // remainder keeps the overshoot, so 44500 in a clip of 44100 frames goes on at 400.
    if (v.looping() && length > 0) {
      v.position = std::fmod(v.position, length);
    } else {
      Finish(v, true);
    }
  }
  std::erase_if(voices_, [](const std::unique_ptr<Voice>& v) { return v->clip == nullptr; });
}

void AudioSystem::EndOfFrame() { Sync(); }

void AudioSystem::Sync() {
  if (!output_) return;
  for (auto& vp : voices_) {
    Voice& v = *vp;
    if (!v.handedOut) {
      // A device starts a clip still decoding once it is decoded, at the
      // place the voice has reached by then; the loopback device waits, so
      // what it renders never depends on how fast the decoding was.
      if (!output_->loopback() && !v.clip->decoded()) {
        v.clip->Prefetch();
        continue;
      }
      // Set whatever StartVoice returns: a voice that got 0 is not tried again, but still advances
      // and ends on time. The start offset already includes any pending seek, so that is cleared
      // too.
      v.handedOut = true;
      v.seek = false;
      v.alSource = output_->StartVoice(v.clip, static_cast<int64_t>(v.position), v.gain(groups_), v.pitch(), v.looping());
    }
    // Also runs right after a start, which is how a voice paused before its hand-over gets paused
    // in the output.
    output_->UpdateVoice(v.alSource, v.gain(groups_), v.pitch(), v.looping(), v.paused);
    if (v.seek) {
      v.seek = false;
      output_->SeekVoice(v.alSource, static_cast<int64_t>(v.position));
    }
  }
}

// ------------------------------------------------------------------ voices

void AudioSystem::Start(AudioSource& source, const std::shared_ptr<AudioClip>& clip, float volumeScale, bool oneShot) {
  auto v = std::make_unique<Voice>();
  v->source = &source;
  v->key = &source;
  v->clip = clip;
  // The clip must not be null here, since it is dereferenced below. The scale has no upper limit.
  v->volumeScale = std::isfinite(volumeScale) ? std::max(volumeScale, 0.f) : 1.f;
  v->oneShot = oneShot;
  if (output_) clip->Prefetch();

  PlayRecord r;
  r.clip = clip->name();
  r.source = source.entity().name;
  r.startTime = static_cast<double>(engine_.timeMicros()) / 1e6;
  r.startFrame = engine_.frameCount();
  // Leaves out group volume and mute, which only `heard` includes: volume 0.8, scale 0.5 and group
  // 0.5 log 0.4 here and 0.2 there.
  r.volume = Clamp01(source.volume) * v->volumeScale;
  r.pitch = v->pitch();
  r.loop = v->looping();
  r.muted = source.mute;
  r.heard = v->gain(groups_);
  r.oneShot = oneShot;
  if (log_.size() >= kMaxRecords) {
    size_t drop = log_.size() / 2;
    log_.erase(log_.begin(), log_.begin() + static_cast<std::ptrdiff_t>(drop));
    // Moving the base keeps serials valid: after dropping 4096 of 8192 records, serial 8191 is
    // found at index 4095.
    logBase_ += static_cast<int64_t>(drop);
  }
  log_.push_back(std::move(r));
  v->record = logBase_ + static_cast<int64_t>(log_.size()) - 1;
  voices_.push_back(std::move(v));
}

void AudioSystem::Finish(Voice& v, bool ended) {
  // A voice already finished is left alone, so its record keeps its first outcome.
  if (!v.clip) return;
  // Skips a record that was trimmed or cleared from the log while the voice played.
  if (v.record >= logBase_) {
    PlayRecord& r = log_[static_cast<size_t>(v.record - logBase_)];
    r.ended = ended;
    r.stopped = !ended;
    r.endTime = static_cast<double>(engine_.timeMicros()) / 1e6;
  }
  if (output_) output_->StopVoice(v.alSource);
  v.alSource = 0;
  // The voice stays in voices_ because callers may be iterating over it; they erase it afterwards.
  v.clip = nullptr;  // marks it for removal
}

AudioSystem::Voice* AudioSystem::MainVoice(const AudioSource& source) {
  for (auto& v : voices_)
    if (v->key == &source && !v->oneShot && v->clip) return v.get();
  return nullptr;
}

const AudioSystem::Voice* AudioSystem::MainVoice(const AudioSource& source) const {
  return const_cast<AudioSystem*>(this)->MainVoice(source);
}

void AudioSystem::Play(AudioSource& source) {
  // Only the main voice is replaced; the source's one-shots play on.
  if (Voice* old = MainVoice(source)) Finish(*old, false);
  std::erase_if(voices_, [](const std::unique_ptr<Voice>& v) { return v->clip == nullptr; });
  Start(source, source.clip, 1.f, false);
}

void AudioSystem::PlayOneShot(AudioSource& source, const std::shared_ptr<AudioClip>& clip, float volumeScale) {
  Start(source, clip, volumeScale, true);
}

void AudioSystem::Stop(const AudioSource& source) {
  for (auto& v : voices_)
    if (v->key == &source) Finish(*v, false);
  std::erase_if(voices_, [](const std::unique_ptr<Voice>& v) { return v->clip == nullptr; });
}

void AudioSystem::SetPaused(const AudioSource& source, bool paused) {
  // Clearing `held` makes the source's own choice final: a later release by HoldAll no longer
  // touches this voice.
  for (auto& v : voices_)
    if (v->key == &source) v->paused = paused, v->held = false;
}

bool AudioSystem::IsPlaying(const AudioSource& source) const {
  for (auto& v : voices_)
    if (v->key == &source && v->clip && !v->paused) return true;
  return false;
}

double AudioSystem::MainTime(const AudioSource& source) const {
  const Voice* v = MainVoice(source);
  return v ? v->position / v->clip->frequency() : -1;
}

void AudioSystem::SetMainTime(const AudioSource& source, double seconds) {
  Voice* v = MainVoice(source);
  if (!v || !std::isfinite(seconds)) return;
  double length = static_cast<double>(v->clip->samples());
  // Stops at the last frame, so 2 s into a 44100-frame clip at 44100 Hz becomes 44099. The inner
  // max keeps the upper bound from going below 0 for an empty clip.
  v->position = std::clamp(seconds * v->clip->frequency(), 0.0, std::max(0.0, length - 1));
  // The output jumps at the next Sync, while MainTime reports the new place at once.
  v->seek = true;
}

}  // namespace bq
