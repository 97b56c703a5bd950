#pragma once
// The settings panel, over the menu or the pause panel: music and effects
// volume (in steps of a tenth, 0-100%), the sound switch that mutes both,
// and full screen. Every change applies at once and is stored with the other
// preferences, so it survives a restart. Built from "Prefabs/Settings UI"
// under the screen it opens on.
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/type_info.h"

namespace bq {
class UILabel;
class UISprite;
class UITexture;
}  // namespace bq

class SettingsPanel : public bq::Component {
 public:
  static inline bq::Ref<SettingsPanel> com;

  // Authored.
  bq::Ref<bq::UILabel> musicValue;
  bq::Ref<bq::UILabel> effectsValue;
  bq::Ref<bq::UISprite> musicFill;
  bq::Ref<bq::UISprite> effectsFill;
  bq::Ref<bq::UITexture> soundButton;
  bq::Ref<bq::UILabel> fullScreenValue;
  float barWidth = 300;  ///< the fill's width at 100%

  static constexpr const char* string_template = "Prefabs/Settings UI";
  static constexpr const char* string_windowFullScreen = "windowFullScreen";
  static constexpr float kStep = 0.1f;

  static void Describe(bq::TypeBuilder<SettingsPanel>& t);
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  /// Builds the panel under `parent` at local x `x` (the menu's camera place).
  static SettingsPanel* Open(bq::Entity* parent, float x);
  static bool IsOpen() { return static_cast<bool>(com); }
  static void CloseAll();

  void MusicDown_OnClick() { StepMusic(-1); }
  void MusicUp_OnClick() { StepMusic(1); }
  void EffectsDown_OnClick() { StepEffects(-1); }
  void EffectsUp_OnClick() { StepEffects(1); }
  void SoundToggle_OnClick();
  void FullScreen_OnClick();
  void Back_OnClick();

  /// "80%": a volume as the panel shows it.
  static std::string Percent(float volume);

 private:
  void StepMusic(int by);
  void StepEffects(int by);
  void Show();
  int shownSoundOn_ = -1;
};
