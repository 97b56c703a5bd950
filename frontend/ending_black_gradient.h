#pragma once
// The ending's black cover: fades away while the ending music swells, holds
// the picture, fades back to black, silences the music and returns to the
// menu.
#include "platform/engine/component.h"
#include "platform/engine/type_info.h"

namespace bq {
class AudioSource;
class UITexture;
}  // namespace bq

class EndingBlackGradient : public bq::Component {
 public:
  bq::Ref<bq::UITexture> tex;
  float initialDelay = 0;
  float secondsToShow = 10;
  bq::Ref<bq::AudioSource> music;

  static constexpr const char* string_Menu = "Menu";
  /// The music's volume with the cover fully away.
  static constexpr float kMusicVolume = 0.3f;

  static void Describe(bq::TypeBuilder<EndingBlackGradient>& t);

  void Start() override;

 private:
  bq::Routine Run();
  void SetCover(float alpha);
};
