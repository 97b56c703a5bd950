#pragma once
// Short sounds by name and one background music track at a time. The twenty
// frequent sounds come from a pool of prepared sound entities; any other name
// is loaded from "Sounds/" and played once. Music comes from "Music/"; a new
// track fades the old one out first.
//
// The player's settings: a music volume and an effects volume (0..1, kept as
// whole percents under "musicVolume" and "effectsVolume"), and the sound
// switch "isSoundOn", which mutes both. Off means silent: pooled sounds,
// on-demand sounds and music alike, through the audio system's groups.
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/template.h"
#include "platform/engine/type_info.h"

namespace bq {
class AudioSource;
class PoolManager;
}  // namespace bq

// The pooled sounds, in one list: a field and a string constant each.
#define BQ_POOLED_SOUNDS(X)                                                                                   \
  X(snd_break) X(snd_bigSwitch) X(snd_breakGlass) X(snd_destroyBox) X(snd_destroyGlass) X(snd_explosion)       \
  X(snd_explosionBig) X(snd_hitZombie) X(snd_levelComplete) X(snd_movingPlatform) X(snd_pop) X(snd_portal_enter) \
  X(snd_portal_exit) X(snd_showAskShare) X(snd_showButton) X(snd_showHideDialog) X(snd_showStar) X(snd_star_1)   \
  X(snd_star_2) X(snd_star_3)

class SoundController : public bq::Component {
 public:
  bq::Ref<bq::AudioSource> musicSource;
  bq::Ref<bq::AudioSource> oneShotSource;
  float volume = 0.7f;
  bool isSoundOn = true;
  float musicVolume = 1.f;    ///< the player's music volume, 0..1
  float effectsVolume = 1.f;  ///< the player's volume of every other sound, 0..1
  std::shared_ptr<bq::Template> audioPoolTemplate;
  static inline bq::Ref<bq::PoolManager> audioPool;
  bq::RoutineHandle theMusicRoutine;

#define BQ_SOUND_FIELD(name) std::shared_ptr<bq::Template> name;
  BQ_POOLED_SOUNDS(BQ_SOUND_FIELD)
#undef BQ_SOUND_FIELD
#define BQ_SOUND_CONSTANT(name) static constexpr const char* string_##name = #name;
  BQ_POOLED_SOUNDS(BQ_SOUND_CONSTANT)
#undef BQ_SOUND_CONSTANT

  static void Describe(bq::TypeBuilder<SoundController>& t);

  void Awake() override;
  void Update() override;

  /// Plays a short sound; `thisVolume` -1 means `volume`. Pooled sounds play
  /// at the volume authored on their entity.
  void PlaySound(const std::string& soundName, float thisVolume = -1);
  bool PlaySoundFromPool(const std::string& filename);
  void PlayBackgroundMusic(const std::string& musicName, float thisVolume, bool loop);
  void StopBackgroundMusic();
  void TurnOffSound();
  void TurnOnSound();
  void ToggleSound();
  /// Set, store and apply the player's volumes (clamped to 0..1, stored in whole percents).
  void SetMusicVolume(float volume);
  void SetEffectsVolume(float volume);
  /// Hands the volumes and the switch to the audio system's groups now.
  void ApplyVolumes();

  static constexpr const char* string_isSoundOn = "isSoundOn";
  static constexpr const char* string_musicVolume = "musicVolume";
  static constexpr const char* string_effectsVolume = "effectsVolume";

  /// The pooled template for a name, or nullptr when the name is not pooled.
  std::shared_ptr<bq::Template> PooledTemplate(std::string_view name) const;

 private:
  bq::Routine MusicRoutine(std::string musicName, float volume, bool loop);
};
