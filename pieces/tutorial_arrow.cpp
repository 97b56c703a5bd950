/*
 * Runs two strands side by side: a routine that sets the caption and pops the arrow up after a
 * delay, and a per-frame update that wobbles it and watches the listed entities. They meet in
 * shared flags, which silence the update after an early removal and let the ending happen once. A
 * preferences key per level carries the result over to later plays.
 */
#include "pieces/tutorial_arrow.h"

#include <cmath>

#include "core/game_master.h"
#include "core/profile_controller.h"
#include "core/sound_controller.h"
#include "platform/engine/engine.h"
#include "platform/engine/entity.h"
#include "platform/engine/preferences.h"
#include "platform/engine/time.h"
#include "platform/tween/tweens.h"
#include "platform/ui/ui_label.h"

namespace {
// Rises linearly from 0 to `length`, falls back to 0, and repeats.
float PingPong(float t, float length) {
  // For length 2, t = 3 gives 2 - |3 - 2| = 1, and t = 5 wraps to 1 and gives 1 as well.
  const float r = bq::mathf::Repeat(t, length * 2);
  return length - std::fabs(r - length);
}
}  // namespace

void TutorialArrow::Describe(bq::TypeBuilder<TutorialArrow>& t) {
  t.Field("text", &TutorialArrow::text);
  t.Field("mobileText", &TutorialArrow::mobileText);
  t.Field("desktopText", &TutorialArrow::desktopText);
  t.Field("tutorialForLevel", &TutorialArrow::tutorialForLevel);
  t.Field("endWhenThisEntityHasBeenDestroyed", &TutorialArrow::endWhenThisEntityHasBeenDestroyed);
  t.Field("triggerIfAnyEntityWasDestroyed", &TutorialArrow::triggerIfAnyEntityWasDestroyed);
}

std::string TutorialArrow::KeyFor(int level) { return string_TutorialArrowShownForLevel + std::to_string(level); }

void TutorialArrow::Start() { StartRoutine(PopUp()); }

bq::Routine TutorialArrow::PopUp() {
  if (text) text->text = mobileText;
  if (GameMaster::Profile && bq::Preferences::GetInt(KeyFor(tutorialForLevel), 0) == 1) {
    // Keeps Update from wobbling or ending an arrow that is already on its way out.
    removed_ = true;
    entity().engine().Destroy(&entity());
    co_return;
  }
  // Zero scale hides the arrow until the pop-up begins.
  entity().SetLocalScale({0, 0, 0});
  co_await bq::Seconds(0.5f);
  if (endOnceFlag_) co_return;  // already shrinking: no pop-up over it
  if (GameMaster::Sound) GameMaster::Sound->PlaySound("snd_pop", -1);
  popTween_ = bq::tween::Scale(&entity(), 1.f, 1.f);
  popTween_->SetEase(bq::Ease::OutElastic);
}

void TutorialArrow::Update() {
  if (removed_) return;
  // Swings between -1 and 1 degree every 4 seconds: time 0 gives -1, 1 gives 0, 2 gives 1, 3 gives
  // 0.
  rot_ = PingPong(bq::Time::time(), 2) - 1;
  entity().SetLocalEulerAngles({0, 0, rot_});
  if (endOnceFlag_) return;
  // An empty list ends the arrow at the first check in "all" mode and never in "any" mode.
  const bool ended = triggerIfAnyEntityWasDestroyed ? AreAnyObjectsDestroyed(endWhenThisEntityHasBeenDestroyed)
                                                    : AreAllObjectsDestroyed(endWhenThisEntityHasBeenDestroyed);
  if (!ended) return;
  endOnceFlag_ = true;
  // An arrow made for another level still shrinks away but is not marked as seen.
  if (GameMaster::Profile && tutorialForLevel == GameMaster::Profile->currentLevel) {
    bq::Preferences::SetInt(KeyFor(tutorialForLevel), 1);
    bq::Preferences::Save();
  }
  // The shrink replaces a pop-up still under way.
  if (popTween_) popTween_->Kill();
  bq::Entity* self = &entity();
  bq::tween::Scale(self, 0.f, 0.25f)->SetEase(bq::Ease::InOutQuad)->OnComplete([self] { self->engine().Destroy(self); });
}

bool TutorialArrow::AreAllObjectsDestroyed(const std::vector<bq::Ref<bq::Entity>>& gos) {
  for (const auto& go : gos)
    if (go) return false;
  return true;
}

bool TutorialArrow::AreAnyObjectsDestroyed(const std::vector<bq::Ref<bq::Entity>>& gos) {
  for (const auto& go : gos)
    if (!go) return true;
  return false;
}
