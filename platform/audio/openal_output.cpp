#include "platform/audio/openal_output.h"

#include <AL/al.h>
#include <AL/alc.h>
// OpenAL Soft's extensions (the loopback device). Emscripten's OpenAL has
// none: there a loopback is never opened and audio goes to the browser.
#if __has_include(<AL/alext.h>)
#include <AL/alext.h>
#define BQ_OPENAL_LOOPBACK 1
#else
#define BQ_OPENAL_LOOPBACK 0
using LPALCRENDERSAMPLESSOFT = void (*)(ALCdevice*, ALCvoid*, ALCsizei);
#endif

#include <algorithm>

#include "platform/audio/audio_clip.h"
#include "platform/engine/log.h"

namespace bq {

struct OpenAlOutput::Device {
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  LPALCRENDERSAMPLESSOFT render = nullptr;
};

namespace {

// The 2D game hears every source at full level wherever its entity is.
void MakeFlat(ALuint source) {
  alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
  alSource3f(source, AL_POSITION, 0, 0, 0);
  alSourcef(source, AL_ROLLOFF_FACTOR, 0);
}

bool CreateContext(OpenAlOutput::Device& d, const ALCint* attributes) {
  d.context = alcCreateContext(d.device, attributes);
  if (!d.context || !alcMakeContextCurrent(d.context)) {
    if (d.context) alcDestroyContext(d.context);
    alcCloseDevice(d.device);
    d.context = nullptr;
    d.device = nullptr;
    return false;
  }
  alDistanceModel(AL_NONE);
  return true;
}

}  // namespace

OpenAlOutput::OpenAlOutput(std::unique_ptr<Device> device, bool loopback)
    : device_(std::move(device)), loopback_(loopback) {}

std::unique_ptr<OpenAlOutput> OpenAlOutput::OpenDevice(const std::string& name) {
  auto d = std::make_unique<Device>();
  d->device = alcOpenDevice(name.empty() ? nullptr : name.c_str());
  if (!d->device || !CreateContext(*d, nullptr)) return nullptr;
  return std::unique_ptr<OpenAlOutput>(new OpenAlOutput(std::move(d), false));
}

std::unique_ptr<OpenAlOutput> OpenAlOutput::OpenLoopback() {
#if !BQ_OPENAL_LOOPBACK
  return nullptr;
#else
  if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return nullptr;
  auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  auto d = std::make_unique<Device>();
  d->render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
  if (!open || !d->render) return nullptr;
  d->device = open(nullptr);
  if (!d->device) return nullptr;
  const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                               ALC_FREQUENCY, kLoopbackFrequency, 0};
  if (!CreateContext(*d, attributes)) return nullptr;
  return std::unique_ptr<OpenAlOutput>(new OpenAlOutput(std::move(d), true));
#endif
}

OpenAlOutput::~OpenAlOutput() {
  MakeCurrent();
  for (ALuint s : sources_) {
    alSourceStop(s);
    alDeleteSources(1, &s);
  }
  for (auto& [key, b] : buffers_) alDeleteBuffers(1, &b.buffer);
  if (alcGetCurrentContext() == device_->context) alcMakeContextCurrent(nullptr);
  alcDestroyContext(device_->context);
  alcCloseDevice(device_->device);
}

void OpenAlOutput::MakeCurrent() const {
  if (alcGetCurrentContext() != device_->context) alcMakeContextCurrent(device_->context);
}

void OpenAlOutput::DropUnusedBuffers() {
  for (auto it = buffers_.begin(); it != buffers_.end();) {
    if (it->second.clip.expired()) {
      alDeleteBuffers(1, &it->second.buffer);
      it = buffers_.erase(it);
    } else {
      ++it;
    }
  }
}

uint32_t OpenAlOutput::BufferFor(const std::shared_ptr<AudioClip>& clip) {
  if (auto it = buffers_.find(clip.get()); it != buffers_.end()) {
    if (it->second.clip.lock() == clip) return it->second.buffer;
  }
  DropUnusedBuffers();  // also frees a stale entry left at this address
  if (clip->samples() == 0) return 0;
  ALuint buffer = 0;
  alGetError();
  alGenBuffers(1, &buffer);
  if (alGetError() != AL_NO_ERROR) return 0;
  const auto& data = clip->data();
  alBufferData(buffer, clip->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, data.data(),
               static_cast<ALsizei>(data.size() * sizeof(int16_t)), clip->frequency());
  if (alGetError() != AL_NO_ERROR) {
    alDeleteBuffers(1, &buffer);
    return 0;
  }
  buffers_[clip.get()] = {clip, buffer};
  return buffer;
}

uint32_t OpenAlOutput::StartVoice(const std::shared_ptr<AudioClip>& clip, int64_t offsetFrames, float gain, float pitch,
                                  bool loop) {
  MakeCurrent();
  ALuint buffer = BufferFor(clip);
  if (!buffer) return 0;
  ALuint source = 0;
  alGetError();
  alGenSources(1, &source);
  if (alGetError() != AL_NO_ERROR) return 0;  // out of sources: this voice stays silent
  MakeFlat(source);
  alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
  alSourcef(source, AL_GAIN, gain);
  alSourcef(source, AL_PITCH, std::max(pitch, 1e-3f));
  alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
  alSourcei(source, AL_SAMPLE_OFFSET, static_cast<ALint>(std::clamp<int64_t>(offsetFrames, 0, clip->samples() - 1)));
  alSourcePlay(source);
  sources_.push_back(source);
  return source;
}

void OpenAlOutput::UpdateVoice(uint32_t voice, float gain, float pitch, bool loop, bool paused) {
  if (!voice) return;
  MakeCurrent();
  alSourcef(voice, AL_GAIN, gain);
  alSourcef(voice, AL_PITCH, std::max(pitch, 1e-3f));
  alSourcei(voice, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
  ALint state = 0;
  alGetSourcei(voice, AL_SOURCE_STATE, &state);
  if (paused && state == AL_PLAYING) alSourcePause(voice);
  if (!paused && state == AL_PAUSED) alSourcePlay(voice);
}

void OpenAlOutput::SeekVoice(uint32_t voice, int64_t offsetFrames) {
  if (!voice) return;
  MakeCurrent();
  alSourcei(voice, AL_SAMPLE_OFFSET, static_cast<ALint>(std::max<int64_t>(offsetFrames, 0)));
}

void OpenAlOutput::StopVoice(uint32_t voice) {
  if (!voice) return;
  MakeCurrent();
  alSourceStop(voice);
  alSourcei(voice, AL_BUFFER, 0);
  alDeleteSources(1, &voice);
  std::erase(sources_, voice);
}

void OpenAlOutput::SetListenerGain(float gain) {
  MakeCurrent();
  alListenerf(AL_GAIN, gain);
}

void OpenAlOutput::Render(int64_t frames, std::vector<float>& out) {
  out.assign(static_cast<size_t>(std::max<int64_t>(frames, 0) * 2), 0.f);
  if (!loopback_ || frames <= 0) return;
  MakeCurrent();
  device_->render(device_->device, out.data(), static_cast<ALCsizei>(frames));
}

}  // namespace bq
