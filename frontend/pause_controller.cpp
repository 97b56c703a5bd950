/*
 * Freezes and resumes a level in play. Pause and Resume are the two transitions, both guarded by
 * paused_, and the buttons and the focus check in Update go through them. Unfreeze holds the part
 * that outlives the scene, time scale and held audio, so OnDestroy can undo it without touching
 * the panel or the session.
 */
#include "frontend/pause_controller.h"

#include "core/game_master.h"
#include "core/level_session.h"
#include "core/sound_controller.h"
#include "frontend/settings_panel.h"
#include "frontend/ui_controller.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/engine.h"
#include "platform/engine/entity.h"
#include "platform/engine/log.h"
#include "platform/engine/time.h"
#include "platform/services/application.h"
#include "platform/tween/tweens.h"

void PauseController::Describe(bq::TypeBuilder<PauseController>& t) {
  t.Field("panel", &PauseController::panel);
  t.Message("PauseButton_OnClick", &PauseController::PauseButton_OnClick);
  t.Message("Resume_OnClick", &PauseController::Resume_OnClick);
  t.Message("Retry_OnClick", &PauseController::Retry_OnClick);
  t.Message("Settings_OnClick", &PauseController::Settings_OnClick);
  t.Message("Menu_OnClick", &PauseController::Menu_OnClick);
}

void PauseController::Awake() { com = this; }

void PauseController::Start() {
  // Focus losses counted before this scene began are taken as the baseline, so they do not pause
  // the level on its first frame.
  focusLosses_ = bq::Application::focusLosses();
  if (panel) panel->SetActive(false);
}

void PauseController::OnDestroy() {
  // A scene change while paused must not leave the next scene frozen.
  if (paused_) Unfreeze();
}

bool PauseController::CanPause() {
  return GameMaster::isGameStart && GameMaster::Session && GameMaster::Session->IsTouchGameplayEnabled() &&
         bq::Time::timeScale() > 0;
}

void PauseController::Update() {
  // The window lost the focus since the last frame (no frame runs meanwhile).
  int losses = bq::Application::focusLosses();
  // Any difference counts once: going from 2 to 4 between frames asks for a single pause. The
  // count is stored even when pausing is refused, so a loss during a dialog does not pause the
  // level later.
  if (losses != focusLosses_) {
    focusLosses_ = losses;
    if (!paused_ && CanPause()) Pause();
  }
}

void PauseController::Pause() {
  // CanPause needs a time scale above 0, so this test has to come before time is stopped.
  if (paused_ || !CanPause()) return;
  paused_ = true;
  bq::Time::SetTimeScale(0);
  if (auto* audio = entity().engine().GetSystem<bq::AudioSystem>()) audio->HoldAll(true);
  GameMaster::Session->DisableTouchGameplay();
  // Started after HoldAll, so this sound is not among those being held.
  if (GameMaster::Sound) GameMaster::Sound->PlaySound(string_pauseSound, -1);
  if (!panel) return;
  panel->SetActive(true);
  panel->SetLocalScale({0.6f, 0.6f, 1});
  // SetUpdate(true) runs the tween on real time; on game time it would stay at 0.6 while the scale
  // is 0.
  bq::tween::Scale(panel.get(), 1.f, 0.18f)->SetEase(bq::Ease::OutBack)->SetUpdate(true);
}

void PauseController::Unfreeze() {
  paused_ = false;
  bq::Time::SetTimeScale(1);
  if (auto* audio = entity().engine().GetSystem<bq::AudioSystem>()) audio->HoldAll(false);
}

void PauseController::Resume() {
  if (!paused_) return;
  SettingsPanel::CloseAll();
  if (panel) {
    // The pop-in may still be running if the player resumes within its 0.18 seconds.
    bq::tween::KillTweensOf(panel.get());
    panel->SetActive(false);
  }
  Unfreeze();
  if (GameMaster::Session) GameMaster::Session->EnableTouchGameplay();
}

// Resuming first gives the UI controller running time and enabled touches; when not paused, Resume
// does nothing and the retry still goes ahead.
void PauseController::Retry_OnClick() {
  Resume();
  if (GameMaster::UI) GameMaster::UI->RetryButton_OnClick();
}

void PauseController::Menu_OnClick() {
  Resume();
  if (GameMaster::UI) GameMaster::UI->ExitToMenuButton_OnClick();
}

void PauseController::Settings_OnClick() {
  if (!paused_ || !panel) return;
  SettingsPanel::Open(panel->parent(), 0);
}
