/*
 * Runs the win dialog as a chain of callbacks. Show starts SetStar once the slide-in is over,
 * RevealFrom schedules the stars one after another, ShareStep picks the share button or the
 * ask-to-share dialog, and the last step calls the completion that turns touch back on. That
 * completion is moved from step to step, so a new step has to pass it on or call it. The delayed
 * reveal steps hold a bq::Ref to the dialog and test it first, because the dialog may be gone by
 * the time they run.
 */
#include "frontend/level_complete_dialog.h"

#include <algorithm>

#include "core/effect_controller.h"
#include "core/game_master.h"
#include "core/level_session.h"
#include "core/profile_controller.h"
#include "core/sound_controller.h"
#include "frontend/social_controller.h"
#include "frontend/ui_controller.h"
#include "platform/engine/engine.h"
#include "platform/engine/entity.h"
#include "platform/engine/log.h"
#include "platform/tween/tweens.h"
#include "platform/render/renderable.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_panel.h"
#include "platform/ui/widget.h"

void LevelCompleteDialog::Describe(bq::TypeBuilder<LevelCompleteDialog>& t) {
  t.Field("stars", &LevelCompleteDialog::stars);
  t.Field("title", &LevelCompleteDialog::title);
  t.Field("shareButton", &LevelCompleteDialog::shareButton);
  t.Field("askShareDialog", &LevelCompleteDialog::askShareDialog);
  t.Field("blackPanelForAskShareDialog", &LevelCompleteDialog::blackPanelForAskShareDialog);
  t.Message("NextLevelButton_OnClick", &LevelCompleteDialog::NextLevelButton_OnClick);
  t.Message("ReplayButton_OnClick", &LevelCompleteDialog::ReplayButton_OnClick);
  t.Message("MenuButton_OnClick", &LevelCompleteDialog::MenuButton_OnClick);
  t.Message("ShareButtonNew_OnClick", &LevelCompleteDialog::ShareButtonNew_OnClick);
  t.Message("CloseAskShareDialogButton_OnClick", &LevelCompleteDialog::CloseAskShareDialogButton_OnClick);
}

void LevelCompleteDialog::OnEnable() {
  // With currentLevel at 7 the title reads "Level 7 Complete"; without a profile the authored text
  // stays.
  if (title && GameMaster::Profile) title->text = "Level " + std::to_string(GameMaster::Profile->currentLevel) + " Complete";
  // RevealStar only switches stars on, so a dialog shown again after three stars would keep them
  // lit without this reset.
  for (auto& s : stars)
    if (s) s->SetActive(false);
  if (shareButton) shareButton->SetActive(false);
}

void LevelCompleteDialog::Show() {
  // `this` may be used in the callback only after `self` has been tested, as the callback runs
  // after the slide.
  GameMaster::UI->ShowDialog(&entity(), [this, self = bq::Ref<LevelCompleteDialog>(this)] {
    if (!self) return;
    SetStar([] {
      if (GameMaster::UI) GameMaster::UI->EnableTouchUI();
    });
  }, -1, string_snd_levelComplete);
  // The dialog's own buttons were asleep when the slide began switched touch
  // off; switch them off too, so nothing on it reacts while it slides in.
  GameMaster::UI->DisableTouchUI();
}

void LevelCompleteDialog::Close() {
  GameMaster::UI->CloseDialog(&entity(), nullptr, false, true, -1, string_snd_levelComplete);
}

// ------------------------------------------------------------------ reveal

namespace {

// Sets the layer on all descendants but not on `e` itself, whose layer is the one being handed
// down.
void SetLayerInChildren(bq::Entity& e, int layer) {
  for (int i = 0; i < e.childCount(); ++i) {
    bq::Entity* c = e.GetChild(i);
    c->layer = layer;
    SetLayerInChildren(*c, layer);
  }
}

}  // namespace

// The pool gives the interface layer to the sparkle's root only: its particle
// children go on it too, or the gameplay camera would draw them blown up to
// interface size; and they draw over the dialog's widgets, not behind them.
void LevelCompleteDialog::PutOverDialog(bq::Entity& sparkle, const bq::Renderable& star) {
  SetLayerInChildren(sparkle, sparkle.layer);
  auto* panel = entity().GetComponent<bq::UIPanel>();
  // A dialog without a panel of its own is ordered as if its panel had depth 0.
  int order = bq::Widget::SortingOrderFor(panel ? panel->depth : 0, sparkleDepth);
  for (auto* r : sparkle.GetComponentsInChildren<bq::Renderable>(true)) {
    r->sortingLayerName = star.sortingLayerName;
    r->sortingOrder = order;
  }
}

void LevelCompleteDialog::SetStar(Action onComplete) {
  // Show has already done this, but SetStar is public and a direct call needs touch off as well.
  GameMaster::UI->DisableTouchUI();
  // A win without a collected star still shows (and stores) one.
  int k = std::clamp(GameMaster::Session ? GameMaster::Session->Stars() : 1, 1, 3);
  // The first star shows at once and the others follow by timer. With three stars and pauses of
  // 0.5 s they appear at 0, 0.5 and 1 s, and the share step comes at 1.5 s. With one star
  // RevealFrom(1, 1) goes straight to the share pause.
  RevealStar(0);
  RevealFrom(1, k, std::move(onComplete));
}

// Works as a loop spread over time: each call schedules one wait, whose callback reveals star i
// and calls again with i + 1 until i reaches k. The lambdas are mutable so that the captured
// completion can be moved on to the next step.
void LevelCompleteDialog::RevealFrom(int i, int k, Action onComplete) {
  bq::Ref<LevelCompleteDialog> self = this;
  if (i < k) {
    GameMaster::WaitAndRun(timePerStar, [self, i, k, onComplete = std::move(onComplete)]() mutable {
      if (!self) return;
      self->RevealStar(i);
      self->RevealFrom(i + 1, k, std::move(onComplete));
    });
  } else {
    GameMaster::WaitAndRun(timeToShowShareButton, [self, onComplete = std::move(onComplete)]() mutable {
      if (self) self->ShareStep(std::move(onComplete));
    });
  }
}

void LevelCompleteDialog::RevealStar(int i) {
  if (GameMaster::Sound) GameMaster::Sound->PlaySound(string_snd_showStar, starVolume);
  // The sound comes before this test, so a star with no image assigned is still heard.
  if (i >= static_cast<int>(stars.size()) || !stars[i]) return;
  stars[i]->SetActive(true);
  EffectController::CreateEffect(string_Effect_Star, stars[i]->position(), true, starEffectLifetime);
  // SetupEffectT is shared by all effects, so it is read only after the pool lookup for the star
  // effect has succeeded.
  if (EffectController::effectsPool && EffectController::GetEffectTransformFromPool(string_Effect_Star) &&
      EffectController::SetupEffectT)
    if (auto* image = stars[i]->GetComponent<bq::Renderable>()) PutOverDialog(*EffectController::SetupEffectT, *image);
  EffectController::ShakeCamera(-1, true);
}

void LevelCompleteDialog::ShareStep(Action onComplete) {
  // Without a social controller the share button is the choice, and pressing it ends in the
  // warning of StartShare.
  if (GameMaster::Social && GameMaster::Social->CheckShowAskShareDialog())
    ShowAskShareDialog(std::move(onComplete));
  else
    ShowShareButton(std::move(onComplete));
}

void LevelCompleteDialog::ShowShareButton(Action onComplete) {
  // Sharing is skipped when the social controller has automatic showing off or no button is
  // assigned. The completion still runs, or touch would stay off.
  if ((GameMaster::Social && !GameMaster::Social->automaticallyShowShareDialog) || !shareButton) {
    if (onComplete) onComplete();
    return;
  }
  // Placed at its start before it is switched on, so it does not flash at its old place. It then
  // rises from -600 to -387.
  shareButton->SetLocalPosition({shareButton->localPosition().x, firstYShareButton, 0});
  shareButton->SetActive(true);
  if (GameMaster::Sound) GameMaster::Sound->PlaySound(string_snd_showHideDialog, -1);
  bq::tween::LocalMoveY(shareButton.get(), secondYShareButton, timeSlideShare)
      ->OnComplete([onComplete = std::move(onComplete)] {
        if (onComplete) onComplete();
      });
}

void LevelCompleteDialog::ShowAskShareDialog(Action onComplete) {
  if ((GameMaster::Social && !GameMaster::Social->automaticallyShowShareDialog) || !askShareDialog) {
    if (onComplete) onComplete();
    return;
  }
  if (blackPanelForAskShareDialog) blackPanelForAskShareDialog->SetActive(true);
  askShareDialog->SetLocalPosition({askShareDialog->localPosition().x, firstYShareButton, 0});
  askShareDialog->SetActive(true);
  if (GameMaster::Sound) GameMaster::Sound->PlaySound(string_snd_showAskShare, -1);
  // The dialog rises from -600 to 0, the middle of its parent's y axis, and touch comes back when
  // it arrives.
  bq::tween::LocalMoveY(askShareDialog.get(), 0, timeSlideShare)->OnComplete([onComplete = std::move(onComplete)] {
    if (onComplete) onComplete();
  });
}

// ----------------------------------------------------------------- buttons

void LevelCompleteDialog::CloseWithFade(Action then) {
  GameMaster::UI->CloseDialog(&entity(), std::move(then), true, true, -1, "");
}

void LevelCompleteDialog::NextLevelButton_OnClick() {
  // Captures nothing: the session is looked up when the action runs, so the closed dialog is not
  // needed any more.
  CloseWithFade([] { GameMaster::Session->NextLevel(); });
}

void LevelCompleteDialog::ReplayButton_OnClick() {
  CloseWithFade([] { GameMaster::Session->CreateLevel(); });
}

void LevelCompleteDialog::MenuButton_OnClick() {
  CloseWithFade([] { bq::Engine::Current().LoadScene("Menu"); });
}

void LevelCompleteDialog::StartShare() {
  if (!GameMaster::Social) {
    bq::Log::Warning("LEVEL COMPLETE DIALOG: no social controller; nothing shared");
    return;
  }
  GameMaster::Social->ShareNow();
}

void LevelCompleteDialog::CloseAskShareDialog(Action then) {
  // The callback keeps its own reference to the backdrop, so it works without this dialog. `then`
  // may be empty, as it is when the player just dismisses the question.
  bq::Ref<bq::Entity> backdrop = blackPanelForAskShareDialog;
  GameMaster::UI->CloseDialog(askShareDialog.get(), [backdrop, then = std::move(then)] {
    if (backdrop) backdrop->SetActive(false);
    if (then) then();
  }, false, false, -1, "");
}

void LevelCompleteDialog::ShareButtonNew_OnClick() {
  // Serves both cases: with no ask-to-share dialog open it shares at once, otherwise that dialog
  // has to close first.
  if (!askShareDialog || !askShareDialog->activeSelf()) {
    StartShare();
    return;
  }
  // The picture is taken once the ask-to-share dialog has left the screen.
  bq::Ref<LevelCompleteDialog> self = this;
  CloseAskShareDialog([self] {
    if (self) self->StartShare();
  });
}

void LevelCompleteDialog::CloseAskShareDialogButton_OnClick() {
  if (askShareDialog) CloseAskShareDialog(nullptr);
}
