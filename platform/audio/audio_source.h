#pragma once
// A sound source on an entity. It plays its clip (once or looping) and any
// number of overlapping one-shots; volume, pitch and mute apply to all of
// them and may change while they play. Playback follows unscaled game time,
// so sound does not slow down with the time scale. A disabled or destroyed
// source stops; with playOnAwake it starts again each time it is enabled.
#include <memory>

#include "platform/engine/component.h"
#include "platform/engine/type_info.h"
#include "platform/audio/audio_clip.h"

namespace bq {

class AudioSystem;

/// Which mixer group a source plays in: the audio system scales each group
/// by its own volume (the player's music and effects volumes).
enum class AudioGroup { Effects, Music };

class AudioSource : public Component {
 public:
  static void Describe(TypeBuilder<AudioSource>& t);

  void OnEnable() override;
  void OnDisable() override;

  /// Starts the clip from its beginning (a missing clip is logged and skipped).
  void Play();
  /// Stops the clip and every one-shot of this source.
  void Stop();
  /// Holds the clip and its one-shots where they are; UnPause goes on from there.
  void Pause();
  void UnPause();
  /// Plays a clip once over whatever this source plays, at volume × volumeScale.
  void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1.f);

  /// Whether the clip or a one-shot is playing (a paused clip is not).
  bool isPlaying() const;
  /// Position of the clip in seconds (0 when it is not playing or paused).
  float time() const;
  /// Moves the clip's position (only while it plays or is paused).
  void SetTime(float seconds);

  /// Author-set fields.
  std::shared_ptr<AudioClip> clip;
  float volume = 1.f;       ///< 0..1
  float pitch = 1.f;        ///< playback speed, 0..3
  bool loop = false;
  bool mute = false;        ///< silent, but the position keeps moving
  bool playOnAwake = true;  ///< play the clip whenever the source is enabled
  float spatialBlend = 0.f; ///< read from data and ignored: the game is 2D
  AudioGroup group = AudioGroup::Effects;

 private:
  AudioSystem* System() const;
};

}  // namespace bq

BQ_ENUM_NAMES(bq::AudioGroup, {{"Effects", bq::AudioGroup::Effects}, {"Music", bq::AudioGroup::Music}});
