#pragma once
// Plays the engine's audio sources. The system keeps the playback state of
// every voice (a source's clip or one of its one-shots) in unscaled game
// time, so isPlaying and time answer the same way whatever the output is:
// a sound card, OpenAL Soft's loopback device rendered frame by frame, or
// nothing at all. Every start is kept in a log that tests read.
//
// Per frame: PreUpdate advances the voices by the frame's unscaled length
// (and renders that many samples on the loopback device); EndOfFrame hands
// what the frame's hooks started, stopped or changed to the output, and so
// does PreUpdate, for calls made between frames, before it renders.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/object.h"
#include "platform/engine/system.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"

namespace bq {

class Engine;
class AudioSource;
class OpenAlOutput;

enum class AudioBackend {
  Device,    ///< the default sound device (or a named one); silent when none opens
  Loopback,  ///< OpenAL Soft's loopback device, rendered deterministically each frame
  Silent,    ///< no output; state and the play log only
};

/// One start of a sound, as the play log keeps it.
struct PlayRecord {
  std::string clip;      ///< the clip's name
  std::string source;    ///< the source entity's name
  double startTime = 0;  ///< game time (scaled) at the start, in seconds
  int startFrame = 0;
  float volume = 1;      ///< the source's volume × the one-shot's scale, at the start
  float pitch = 1;
  bool loop = false;
  bool muted = false;    ///< muted at the start
  float heard = 1;       ///< the gain that reaches the listener at the start: volume × group volume, 0 when muted
  bool oneShot = false;
  bool stopped = false;  ///< stopped before it ended (Stop, disable, destroy, replaced by Play)
  bool ended = false;    ///< played to its end
  double endTime = -1;   ///< game time when it stopped or ended
};

class AudioSystem : public System {
 public:
  /// Adds the audio system to an engine; `deviceName` picks a sound device
  /// other than the default one. Also registers the audio types.
  static AudioSystem& Install(Engine& engine, AudioBackend backend = AudioBackend::Device, std::string deviceName = {});

  AudioSystem(Engine& engine, AudioBackend backend, const std::string& deviceName);
  ~AudioSystem() override;

  void PreUpdate() override;
  void EndOfFrame() override;

  /// Scales every sound (0..1).
  void SetMasterVolume(float volume);
  float masterVolume() const { return master_; }
  /// While ducked (the window lost focus) sound plays at `duckedVolume` × master.
  void SetFocusDucked(bool ducked);
  bool focusDucked() const { return ducked_; }
  void SetDuckedVolume(float volume);
  /// Master × ducking: what the listener's gain is.
  float listenerGain() const { return ducked_ ? master_ * duckedVolume_ : master_; }

  /// Scales every source of a group (0..1): the player's music and effects volumes.
  void SetGroupVolume(AudioGroup group, float volume);
  float groupVolume(AudioGroup group) const { return groups_[static_cast<int>(group)]; }
  /// Holds every voice playing now where it is (the game is paused), or lets
  /// the held voices go on. Sounds started while held play normally (the
  /// clicks of a pause panel), and a second hold adds what plays since.
  void HoldAll(bool hold);
  bool holding() const { return holding_; }

  /// Whether sound reaches an OpenAL device (false when running silently).
  bool hasOutput() const { return output_ != nullptr; }
  /// The OpenAL side (nullptr when silent): tests and benchmarks look into it.
  OpenAlOutput* output() const { return output_.get(); }
  AudioBackend backend() const { return backend_; }
  /// Every start since the system was installed (or cleared), oldest first.
  const std::vector<PlayRecord>& Recording() const { return log_; }
  void ClearRecording() {
    logBase_ += static_cast<int64_t>(log_.size());
    log_.clear();
  }
  /// Loopback only: the stereo float samples rendered in the last frame.
  const std::vector<float>& LastRender() const { return rendered_; }
  /// Voices playing or paused now.
  int VoiceCount() const { return static_cast<int>(voices_.size()); }

  // Used by AudioSource.
  void Play(AudioSource& source);
  void PlayOneShot(AudioSource& source, const std::shared_ptr<AudioClip>& clip, float volumeScale);
  void Stop(const AudioSource& source);
  void SetPaused(const AudioSource& source, bool paused);
  bool IsPlaying(const AudioSource& source) const;
  /// Seconds into the source's clip, or -1 when it has none playing or paused.
  double MainTime(const AudioSource& source) const;
  void SetMainTime(const AudioSource& source, double seconds);

 private:
  struct Voice;
  void Start(AudioSource& source, const std::shared_ptr<AudioClip>& clip, float volumeScale, bool oneShot);
  void Finish(Voice& v, bool ended);
  void Sync();
  Voice* MainVoice(const AudioSource& source);
  const Voice* MainVoice(const AudioSource& source) const;

  Engine& engine_;
  AudioBackend backend_;
  std::unique_ptr<OpenAlOutput> output_;
  std::vector<std::unique_ptr<Voice>> voices_;
  std::vector<PlayRecord> log_;
  std::vector<float> rendered_;
  int64_t lastRealMicros_ = 0;
  int64_t renderRemainder_ = 0;  // micro-frames carried between frames
  int64_t logBase_ = 0;          // serial of log_[0]
  float master_ = 1.f, duckedVolume_ = 0.f;
  float groups_[2] = {1.f, 1.f};
  bool ducked_ = false;
  bool holding_ = false;
};

/// Registers AudioSource for data files and the clip loader.
void RegisterAudioTypes();

}  // namespace bq
