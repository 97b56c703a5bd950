/*
 * Runs the level scene's interface and publishes it through GameMaster's shared pointers, which
 * the touch switches then read back, so Awake has to run before a fade or a dialog. Fades and
 * dialog slides follow one path: touch off, defaults filled in, a tween started, and touch turned
 * back on in its completion step just before the caller's callback. The retry and exit buttons
 * first store an attempt in the preferences, then rebuild the level or fade to black and load the
 * menu.
 */
#include "frontend/ui_controller.h"

#include "core/game_master.h"
#include "core/level_session.h"
#include "core/profile_controller.h"
#include "core/sound_controller.h"
#include "frontend/level_complete_dialog.h"
#include "platform/engine/engine.h"
#include "platform/engine/entity.h"
#include "platform/engine/preferences.h"
#include "platform/engine/resources.h"
#include "platform/render/texture.h"
#include "platform/tween/tweens.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_panel.h"
#include "platform/ui/ui_texture.h"

void UIController::Describe(bq::TypeBuilder<UIController>& t) {
  t.Field("UIRoot", &UIController::UIRoot);
  t.Field("positions", &UIController::positions);
  t.Field("speedFade", &UIController::speedFade);
  t.Field("blackPanelOverlay", &UIController::blackPanelOverlay);
  t.Field("soundToggleButton", &UIController::soundToggleButton);
  t.Field("blackPanel", &UIController::blackPanel);
  t.Field("timeShowDialog", &UIController::timeShowDialog);
  t.Field("timeHideDialog", &UIController::timeHideDialog);
  t.Field("nameSoundShowHideDialog", &UIController::nameSoundShowHideDialog);
  t.Field("levelCompleteDialog", &UIController::levelCompleteDialog);
  t.Field("lblLevel", &UIController::lblLevel);
  t.Message("RetryButton_OnClick", &UIController::RetryButton_OnClick);
  t.Message("SoundToggleButton_OnClick", &UIController::SoundToggleButton_OnClick);
  t.Message("ExitToMenuButton_OnClick", &UIController::ExitToMenuButton_OnClick);
  t.Message("EnableTouchUI", &UIController::EnableTouchUI);
  t.Message("DisableTouchUI", &UIController::DisableTouchUI);
}

void UIController::Awake() {
  GameMaster::UI = this;
  GameMaster::Screen = this;
}

void UIController::Start() { SetSoundTexture(); }

// The label is rewritten each frame, so a changed level number shows without the profile having to
// tell this class.
void UIController::Update() { lblLevel->text = std::to_string(GameMaster::Profile->currentLevel); }

void UIController::EnableTouchUI() {
  // The buttons are looked up afresh at each call, and a button switched off on its own is
  // switched on here with the rest.
  for (bq::UIButton* b : UIRoot->GetComponentsInChildren<bq::UIButton>()) b->isEnabled = true;
}

void UIController::DisableTouchUI() {
  for (bq::UIButton* b : UIRoot->GetComponentsInChildren<bq::UIButton>()) b->isEnabled = false;
}

// Both switches go through the hub, as the buttons and level taps belong to
// whichever controllers are live now.
void UIController::DisableTouchAll() {
  GameMaster::UI->DisableTouchUI();
  GameMaster::Session->DisableTouchGameplay();
}

void UIController::EnableTouchAll() {
  GameMaster::UI->EnableTouchUI();
  GameMaster::Session->EnableTouchGameplay();
}

void UIController::Blackout() { blackPanelOverlay->SetAlpha(1.f); }

void UIController::ShowLevelComplete() {
  if (levelCompleteDialog) levelCompleteDialog->Show();
}

void UIController::CloseLevelComplete() { levelCompleteDialog->Close(); }

void UIController::FadeIn(float time, Action onComplete) { Fade(0.f, 1.f, time, std::move(onComplete)); }

void UIController::FadeOut(float time, Action onComplete) { Fade(1.f, 0.f, time, std::move(onComplete)); }

void UIController::Fade(float from, float to, float time, Action onComplete) {
  DisableTouchAll();
  // -1 is a marker, not a length, and is compared exactly; a time of 0 is passed on as it is.
  if (time == -1) time = speedFade;
  bq::Ref<bq::UIPanel> overlay = blackPanelOverlay;
  bq::tween::Float(from, to, time,
                   [overlay](float a) {
                     if (overlay) overlay->SetAlpha(a);
                   })
      ->SetEase(bq::Ease::Linear)
      ->BindTo(this)
      ->OnComplete([onComplete = std::move(onComplete)] {
        // Touch comes back before the callback runs, so a callback that opens a dialog or starts
        // another fade has the last word and its own switch-off holds.
        EnableTouchAll();
        if (onComplete) onComplete();
      });
}

void UIController::ShowDialog(bq::Entity* obj_dialog, Action onComplete, float time, std::string sound) {
  DisableTouchAll();
  blackPanel->entity().SetActive(true);
  if (time == -1) time = timeShowDialog;
  if (sound.empty()) sound = nameSoundShowHideDialog;
  GameMaster::Sound->PlaySound(sound, -1);
  // Placed at the hidden spot before it is activated, so it does not flash up elsewhere. Since the
  // slide changes y alone, x at rest comes from positions[1] too.
  obj_dialog->SetLocalPosition(positions[1]->localPosition());
  obj_dialog->SetActive(true);
  // Only y moves, with the tween engine's default curve.
  bq::tween::MoveY(obj_dialog, positions[0]->position().y, time)->OnComplete([onComplete = std::move(onComplete)] {
    // Level taps stay off while a dialog is up.
    GameMaster::UI->EnableTouchUI();
    if (onComplete) onComplete();
  });
}

void UIController::CloseDialog(bq::Entity* obj_dialog, Action onComplete, bool isFadeIn,
                               bool isHideBlackPanelAfterFinish, float time, std::string sound) {
  DisableTouchAll();
  if (time == -1) time = timeHideDialog;
  if (sound.empty()) sound = nameSoundShowHideDialog;
  // The overlay darkens over the same time as the slide and is left black at the end; bringing the
  // scene back takes a separate FadeOut.
  if (isFadeIn) FadeIn(time, nullptr);
  GameMaster::Sound->PlaySound(sound, -1);
  bq::Ref<bq::Entity> dialog = obj_dialog;
  bq::Ref<bq::Entity> backdrop = blackPanel ? &blackPanel->entity() : nullptr;
  bq::tween::MoveY(obj_dialog, positions[1]->position().y, time)
      ->OnComplete([dialog, backdrop, isHideBlackPanelAfterFinish, onComplete = std::move(onComplete)] {
        EnableTouchAll();
        if (dialog) dialog->SetActive(false);
        // With the flag false the backdrop stays up, so a callback can open the next dialog over
        // it.
        if (isHideBlackPanelAfterFinish && backdrop) backdrop->SetActive(false);
        if (onComplete) onComplete();
      });
}

void UIController::SetSoundTexture() {
  const char* path = GameMaster::Sound->isSoundOn ? string_btn_sound : string_btn_sound_mute;
  soundToggleButton->mainTexture = bq::Resources::Load<bq::Texture>(path);
}

void UIController::SoundToggleButton_OnClick() {
  // Toggled first, because SetSoundTexture picks the picture from the new isSoundOn.
  GameMaster::Sound->ToggleSound();
  SetSoundTexture();
}

// An attempt counts only while the level has never been won.
void UIController::CountAttempt(int defaultAttempts) {
  _currentLevel = GameMaster::Profile->currentLevel;
  std::string starKey = ProfileController::string_starAtLevel + std::to_string(_currentLevel);
  if (bq::Preferences::HasKey(starKey) && bq::Preferences::GetInt(starKey, 0) > 0) return;
  std::string attemptsKey = ProfileController::string_attemptsAtLevel + std::to_string(_currentLevel);
  // The default stands in for a level with no stored count: a first retry stores 1 + 1 = 2, a
  // first exit 0 + 1 = 1. With 3 stored, either button stores 4.
  _attempts = bq::Preferences::GetInt(attemptsKey, defaultAttempts) + 1;
  bq::Preferences::SetInt(attemptsKey, _attempts);
  bq::Preferences::Save();
}

void UIController::RetryButton_OnClick() {
  CountAttempt(1);
  GameMaster::Session->CreateLevel();
}

void UIController::ExitToMenuButton_OnClick() {
  CountAttempt(0);
  // The load waits for the end of the fade, so the scene changes behind a black screen.
  FadeIn(-1, [] { bq::Engine::Current().LoadScene("Menu"); });
}
