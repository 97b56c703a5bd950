#pragma once
// The in-game interface of the level scene: the black fade overlay, the
// backdrop and slide of modal dialogs, the header (level number, retry,
// sound, exit) and the two input switches. Every animation turns touch off
// while it runs; fades and dialog closes turn both switches back on when
// they end, a dialog's slide-in only touch UI.
#include <functional>
#include <string>
#include <vector>

#include "core/level_screen.h"
#include "platform/engine/component.h"
#include "platform/engine/type_info.h"

namespace bq {
class UILabel;
class UIPanel;
class UITexture;
}  // namespace bq
class LevelCompleteDialog;

class UIController : public LevelScreen {
 public:

  // Authored.
  bq::Ref<bq::Entity> UIRoot;
  /// [0]: where a shown dialog rests; [1]: its hidden place off screen.
  std::vector<bq::Ref<bq::Entity>> positions;
  float speedFade = 0.3f;
  bq::Ref<bq::UIPanel> blackPanelOverlay;
  bq::Ref<bq::UITexture> soundToggleButton;
  bq::Ref<bq::UITexture> blackPanel;
  float timeShowDialog = 0.3f;
  float timeHideDialog = 0.2f;
  std::string nameSoundShowHideDialog = "snd_showHideDialog";
  bq::Ref<LevelCompleteDialog> levelCompleteDialog;
  bq::Ref<bq::UILabel> lblLevel;

  static constexpr const char* string_btn_sound = "Textures/UI/btn_sound";
  static constexpr const char* string_btn_sound_mute = "Textures/UI/btn_sound_mute";

  static void Describe(bq::TypeBuilder<UIController>& t);

  void Awake() override;
  void Start() override;
  void Update() override;

  // A duration of -1 uses this component's default; an empty sound name its default sound.
  void ShowDialog(bq::Entity* obj_dialog, Action onComplete, float time = -1, std::string sound = "");
  void CloseDialog(bq::Entity* obj_dialog, Action onComplete, bool isFadeIn, bool isHideBlackPanelAfterFinish,
                   float time = -1, std::string sound = "");
  /// Brings the black overlay in (the screen goes dark).
  void FadeIn(float time, Action onComplete) override;
  /// Takes the black overlay away (the scene shows).
  void FadeOut(float time, Action onComplete) override;
  void Blackout() override;
  void ShowLevelComplete() override;
  void CloseLevelComplete() override;
  void EnableTouchUI();
  void DisableTouchUI();
  void SetSoundTexture();

  void RetryButton_OnClick();
  void SoundToggleButton_OnClick();
  void ExitToMenuButton_OnClick();

 private:
  void Fade(float from, float to, float time, Action onComplete);
  static void DisableTouchAll();
  static void EnableTouchAll();
  /// Counts an attempt on the current level while it has no stored stars.
  void CountAttempt(int defaultAttempts);

  int _currentLevel = 0;
  int _attempts = 0;
};
