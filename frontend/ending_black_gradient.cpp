/*
 * Plays the ending as one coroutine: the cover starts opaque, clears, stays clear for a while and
 * closes again, then the music stops and the menu loads. Cover and music volume change together
 * through SetCover.
 */
#include "frontend/ending_black_gradient.h"

#include "core/game_master.h"
#include "core/sound_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/engine/entity.h"
#include "platform/engine/time.h"
#include "platform/ui/ui_texture.h"

void EndingBlackGradient::Describe(bq::TypeBuilder<EndingBlackGradient>& t) {
  t.Field("tex", &EndingBlackGradient::tex);
  t.Field("initialDelay", &EndingBlackGradient::initialDelay);
  t.Field("secondsToShow", &EndingBlackGradient::secondsToShow);
  t.Field("music", &EndingBlackGradient::music);
}

void EndingBlackGradient::Start() { StartRoutine(Run()); }

void EndingBlackGradient::SetCover(float alpha) {
  if (tex) tex->SetAlpha(alpha);
  // Volume mirrors the cover: silent at alpha 1, kMusicVolume at alpha 0.
  if (music) music->volume = (1 - alpha) * kMusicVolume;
}

bq::Routine EndingBlackGradient::Run() {
  // Only the scene's own music plays here.
  if (GameMaster::Sound) GameMaster::Sound->StopBackgroundMusic();
  float alpha = 1;
  // Set before the delay, so the wait passes covered and silent.
  SetCover(alpha);
  if (initialDelay > 0) co_await bq::Seconds(initialDelay);

  while (alpha > 0) {
    alpha -= bq::Time::deltaTime();
    // Clamped so that the last step sets exactly 0.
    if (alpha < 0) alpha = 0;
    SetCover(alpha);
    co_await bq::NextFrame();
  }
  co_await bq::Seconds(secondsToShow);
  while (alpha < 1) {
    // Half speed: closing takes about two seconds, clearing about one.
    alpha += bq::Time::deltaTime() * 0.5f;
    if (alpha > 1) alpha = 1;
    SetCover(alpha);
    co_await bq::NextFrame();
  }
  co_await bq::NextFrame();
  if (music) music->Stop();
  entity().engine().LoadScene(string_Menu);
}
