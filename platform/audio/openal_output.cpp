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
#include <cmath>

#include "platform/audio/audio_clip.h"
#include "platform/engine/log.h"

namespace bq {

struct OpenAlOutput::Device {
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  // Set only by OpenLoopback and null for a real device, so Render checks loopback_ before calling
  // through it.
  LPALCRENDERSAMPLESSOFT render = nullptr;
};

namespace {

// The 2D game hears every source at full level wherever its entity is.
void MakeFlat(ALuint source) {
  alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
  alSource3f(source, AL_POSITION, 0, 0, 0);
  alSourcef(source, AL_ROLLOFF_FACTOR, 0);
}

// Needs d.device already open. On failure it closes the device itself and nulls both pointers,
// because Device has no destructor; callers need only return.
bool CreateContext(OpenAlOutput::Device& d, const ALCint* attributes) {
  d.context = alcCreateContext(d.device, attributes);
  if (!d.context || !alcMakeContextCurrent(d.context)) {
    if (d.context) alcDestroyContext(d.context);
    alcCloseDevice(d.device);
    d.context = nullptr;
    d.device = nullptr;
    return false;
  }
  // The distance model belongs to the current context, so this must follow alcMakeContextCurrent.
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
  for (auto& [source, s] : streams_) alDeleteBuffers(static_cast<ALsizei>(s.buffers.size()), s.buffers.data());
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

// The context must already be current. Returns 0 for an empty clip or an OpenAL error, which
// StartVoice passes on as a voice that never started.
uint32_t OpenAlOutput::BufferFor(const std::shared_ptr<AudioClip>& clip) {
  if (auto it = buffers_.find(clip.get()); it != buffers_.end()) {
    // The key is a bare address that a new clip may reuse after the old one died; locking the weak
    // pointer proves the entry belongs to this very clip.
    if (it->second.clip.lock() == clip) return it->second.buffer;
  }
  DropUnusedBuffers();  // also frees a stale entry left at this address
  if (clip->samples() == 0) return 0;
  ALuint buffer = 0;
  // OpenAL keeps an error until it is read, so an old one is cleared here to keep it from failing
  // the check below.
  alGetError();
  alGenBuffers(1, &buffer);
  if (alGetError() != AL_NO_ERROR) return 0;
  const auto& data = clip->data();
  alBufferData(buffer, clip->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, data.data(),
               static_cast<ALsizei>(data.size() * sizeof(int16_t)), clip->frequency());
  // A failed upload is not cached, so the next StartVoice for this clip tries again.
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
  if (clip->samples() == 0) return 0;
  const bool streamed = clip->length() >= streaming_.fromSeconds;
  ALuint buffer = 0;
  if (!streamed && !(buffer = BufferFor(clip))) return 0;
  ALuint source = 0;
  alGetError();
  alGenSources(1, &source);
  if (alGetError() != AL_NO_ERROR) return 0;  // out of sources: this voice stays silent
  MakeFlat(source);
  alSourcef(source, AL_GAIN, gain);
  alSourcef(source, AL_PITCH, std::max(pitch, 1e-3f));
  const int64_t offset = std::clamp<int64_t>(offsetFrames, 0, clip->samples() - 1);
  if (streamed) {
    StreamedVoice s;
    s.source = source;
    s.clip = clip;
    s.loop = loop;
    s.chunk = std::max<int64_t>(1, std::llround(streaming_.chunkSeconds * clip->frequency()));
    s.buffers.resize(static_cast<size_t>(std::max(2, streaming_.buffers)));
    alGenBuffers(static_cast<ALsizei>(s.buffers.size()), s.buffers.data());
    if (alGetError() != AL_NO_ERROR) {
      alDeleteSources(1, &source);
      return 0;
    }
    alSourcei(source, AL_LOOPING, AL_FALSE);  // the loop is in what gets queued
    // OpenAL fades in a voice started past the beginning of what it holds,
    // against a click: a voice started part way into the clip is queued a
    // frame early and started one frame in, so it fades in as a whole clip
    // started there does.
    Requeue(streams_[source] = std::move(s), offset > 0 ? offset - 1 : 0);
    if (offset > 0) alSourcei(source, AL_SAMPLE_OFFSET, 1);
  } else {
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcei(source, AL_SAMPLE_OFFSET, static_cast<ALint>(offset));
  }
  alSourcePlay(source);
  sources_.push_back(source);
  return source;
}

// The next chunk of the clip into `buffer`, queued on the voice's source. A
// looping chunk that reaches the clip's end goes on from its start, so the
// loop point falls inside a buffer and is heard as seamlessly as the rest.
// False when a clip that does not loop has nothing left.
bool OpenAlOutput::Queue(StreamedVoice& s, uint32_t buffer) {
  const AudioClip& clip = *s.clip;
  const std::vector<int16_t>& data = clip.data();
  const int64_t frames = clip.samples();
  const int channels = clip.channels();
  if (s.next >= frames) {
    if (!s.loop) return false;
    s.next = 0;
  }
  int64_t count = std::min(s.chunk, frames - s.next);
  const int16_t* from = data.data() + s.next * channels;
  s.next += count;
  if (count < s.chunk && s.loop) {
    wrapped_.assign(from, from + count * channels);
    while (count < s.chunk) {  // a clip shorter than a chunk wraps more than once
      int64_t more = std::min(s.chunk - count, frames);
      wrapped_.insert(wrapped_.end(), data.begin(), data.begin() + more * channels);
      count += more;
      s.next = more;
    }
    from = wrapped_.data();
  }
  alBufferData(buffer, channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, from,
               static_cast<ALsizei>(count * channels * static_cast<int64_t>(sizeof(int16_t))), clip.frequency());
  alSourceQueueBuffers(s.source, 1, &buffer);
  s.copied += count;
  return true;
}

// Drops what the voice has queued and fills every buffer from `fromFrame`.
// The source is left rewound (not playing) for the caller to start.
void OpenAlOutput::Requeue(StreamedVoice& s, int64_t fromFrame) {
  alSourceRewind(s.source);
  alSourcei(s.source, AL_BUFFER, 0);
  s.idle = s.buffers;
  s.next = fromFrame;
  while (!s.idle.empty() && Queue(s, s.idle.back())) s.idle.pop_back();
}

void OpenAlOutput::Refill(StreamedVoice& s) {
  ALint state = 0, played = 0;
  alGetSourcei(s.source, AL_SOURCE_STATE, &state);
  alGetSourcei(s.source, AL_BUFFERS_PROCESSED, &played);
  for (; played > 0; --played) {
    ALuint buffer = 0;
    alSourceUnqueueBuffers(s.source, 1, &buffer);
    s.idle.push_back(buffer);
  }
  // A source that ran dry (the frame came late) counts whatever is queued
  // next as played until it is rewound; then it goes on where it ran out.
  if (state == AL_STOPPED) alSourceRewind(s.source);
  while (!s.idle.empty() && Queue(s, s.idle.back())) s.idle.pop_back();
  Resume(s);
}

// Plays a voice that is not paused, is not playing and has something queued.
void OpenAlOutput::Resume(const StreamedVoice& s) {
  if (s.paused) return;
  ALint state = 0, queued = 0, played = 0;
  alGetSourcei(s.source, AL_SOURCE_STATE, &state);
  if (state == AL_PLAYING) return;
  alGetSourcei(s.source, AL_BUFFERS_QUEUED, &queued);
  alGetSourcei(s.source, AL_BUFFERS_PROCESSED, &played);
  if (queued > played) alSourcePlay(s.source);
}

void OpenAlOutput::Refill() {
  if (streams_.empty()) return;
  MakeCurrent();
  for (auto& [source, s] : streams_) Refill(s);
}

void OpenAlOutput::SetStreaming(const Streaming& streaming) { streaming_ = streaming; }

OpenAlOutput::StreamState OpenAlOutput::Stream(uint32_t voice) const {
  StreamState st;
  auto it = streams_.find(voice);
  if (it == streams_.end()) return st;
  MakeCurrent();
  ALint state = 0, queued = 0, played = 0;
  alGetSourcei(voice, AL_SOURCE_STATE, &state);
  alGetSourcei(voice, AL_BUFFERS_QUEUED, &queued);
  alGetSourcei(voice, AL_BUFFERS_PROCESSED, &played);
  st.streamed = true;
  st.queued = queued - played;
  st.next = it->second.next;
  st.copied = it->second.copied;
  st.playing = state == AL_PLAYING;
  return st;
}

std::vector<uint32_t> OpenAlOutput::StreamedVoices() const {
  std::vector<uint32_t> voices;
  for (uint32_t source : sources_)
    if (streams_.count(source)) voices.push_back(source);
  return voices;
}

void OpenAlOutput::UpdateVoice(uint32_t voice, float gain, float pitch, bool loop, bool paused) {
  if (!voice) return;
  MakeCurrent();
  alSourcef(voice, AL_GAIN, gain);
  alSourcef(voice, AL_PITCH, std::max(pitch, 1e-3f));
  ALint state = 0;
  alGetSourcei(voice, AL_SOURCE_STATE, &state);
  if (auto it = streams_.find(voice); it != streams_.end()) {
    StreamedVoice& s = it->second;
    s.loop = loop;
    s.paused = paused;
    if (paused && state == AL_PLAYING) alSourcePause(voice);
    Resume(s);
    return;
  }
  alSourcei(voice, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
  if (paused && state == AL_PLAYING) alSourcePause(voice);
  if (!paused && state == AL_PAUSED) alSourcePlay(voice);
}

void OpenAlOutput::SeekVoice(uint32_t voice, int64_t offsetFrames) {
  if (!voice) return;
  MakeCurrent();
  if (auto it = streams_.find(voice); it != streams_.end()) {
    StreamedVoice& s = it->second;
    Requeue(s, std::clamp<int64_t>(offsetFrames, 0, s.clip->samples() - 1));
    Resume(s);
    return;
  }
  alSourcei(voice, AL_SAMPLE_OFFSET, static_cast<ALint>(std::max<int64_t>(offsetFrames, 0)));
}

void OpenAlOutput::StopVoice(uint32_t voice) {
  if (!voice) return;
  MakeCurrent();
  alSourceStop(voice);
  alSourcei(voice, AL_BUFFER, 0);
  alDeleteSources(1, &voice);
  std::erase(sources_, voice);
  if (auto it = streams_.find(voice); it != streams_.end()) {
    alDeleteBuffers(static_cast<ALsizei>(it->second.buffers.size()), it->second.buffers.data());
    streams_.erase(it);
  }
}

void OpenAlOutput::SetListenerGain(float gain) {
  MakeCurrent();
  alListenerf(AL_GAIN, gain);
}

void OpenAlOutput::Render(int64_t frames, std::vector<float>& out) {
  out.assign(static_cast<size_t>(std::max<int64_t>(frames, 0) * 2), 0.f);
  if (!loopback_ || frames <= 0) return;
  MakeCurrent();
  // In blocks short enough that no streamed voice runs dry within one.
  constexpr int64_t kBlock = 1024;
  for (int64_t done = 0, n = 0; done < frames; done += n) {
    n = std::min(kBlock, frames - done);
    Refill();
    device_->render(device_->device, out.data() + done * 2, static_cast<ALCsizei>(n));
  }
}

}  // namespace bq
