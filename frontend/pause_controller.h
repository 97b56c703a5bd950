#pragma once
// The pause panel of the level scene. Esc, Start, the header's pause button
// or the window losing the focus pause a level in play: game time stands
// still (the engine's time scale is 0, so physics, routines, tweens and the
// win check wait), every sound playing is held, and taps are off. The panel
// offers resume, retry, settings and the menu; resuming gives everything
// back as it was. The panel pops in over real time, since game time stops.
#include "platform/engine/component.h"
#include "platform/engine/type_info.h"

class PauseController : public bq::Component {
 public:
  static inline bq::Ref<PauseController> com;

  // Authored.
  bq::Ref<bq::Entity> panel;  ///< the panel with its backdrop, inactive while playing

  static void Describe(bq::TypeBuilder<PauseController>& t);
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  /// Whether a level is in play and may pause now (no fade, no dialog).
  static bool CanPause();
  bool isPaused() const { return paused_; }
  void Pause();
  void Resume();

  void PauseButton_OnClick() { Pause(); }
  void Resume_OnClick() { Resume(); }
  void Retry_OnClick();
  void Settings_OnClick();
  void Menu_OnClick();

  static constexpr const char* string_pauseSound = "snd_showHideDialog";

 private:
  void Unfreeze();
  bool paused_ = false;
  int focusLosses_ = 0;
};
