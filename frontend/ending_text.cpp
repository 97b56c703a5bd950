/*
 * Plays a text's whole life as one timed routine, using the entity's scale to show and hide it and
 * destroying the entity at the end.
 */
#include "frontend/ending_text.h"

#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/engine/entity.h"
#include "platform/engine/time.h"
#include "platform/tween/tweens.h"

void EndingText::Describe(bq::TypeBuilder<EndingText>& t) {
  t.Field("initialDelay", &EndingText::initialDelay);
  t.Field("secondsToShow", &EndingText::secondsToShow);
}

void EndingText::Awake() { bq::Time::SetTimeScale(1.f); }

void EndingText::Start() { StartRoutine(Run()); }

void EndingText::Pop() {
  if (auto* source = entity().GetComponent<bq::AudioSource>()) source->Play();
}

bq::Routine EndingText::Run() {
  entity().SetLocalScale({0, 0, 0});
  co_await bq::Seconds(0.5f);
  if (initialDelay > 0) co_await bq::Seconds(initialDelay);
  Pop();
  bq::tween::Scale(&entity(), 1.f, 1.f)->SetEase(bq::Ease::OutElastic);
  // The tween is not awaited, so this time includes the one-second pop-in: 10 leaves about 9 s at
  // full size.
  co_await bq::Seconds(secondsToShow);
  Pop();
  // A checked reference, as the entity may be gone before the tween ends.
  bq::Ref<bq::Entity> self = &entity();
  bq::tween::Scale(&entity(), 0.f, 0.25f)->SetEase(bq::Ease::InOutQuad)->OnComplete([self] {
    if (self) self->engine().Destroy(self.get());
  });
}
