/*
 * Builds the settings panel from a template on demand and keeps it in step with the sound and
 * screen state. The static com holds the open panel, so a second Open returns the same one. Button
 * handlers change only the sound controller, the screen and the preferences; Show reads the values
 * back every frame, so changes made elsewhere appear too.
 */
#include "frontend/settings_panel.h"

#include <algorithm>
#include <cmath>

#include "core/game_master.h"
#include "core/sound_controller.h"
#include "platform/engine/engine.h"
#include "platform/engine/entity.h"
#include "platform/engine/log.h"
#include "platform/engine/preferences.h"
#include "platform/engine/resources.h"
#include "platform/engine/template.h"
#include "platform/render/screen.h"
#include "platform/render/texture.h"
#include "platform/tween/tweens.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_sprite.h"
#include "platform/ui/ui_texture.h"

void SettingsPanel::Describe(bq::TypeBuilder<SettingsPanel>& t) {
  t.Field("musicValue", &SettingsPanel::musicValue);
  t.Field("effectsValue", &SettingsPanel::effectsValue);
  t.Field("musicFill", &SettingsPanel::musicFill);
  t.Field("effectsFill", &SettingsPanel::effectsFill);
  t.Field("soundButton", &SettingsPanel::soundButton);
  t.Field("fullScreenValue", &SettingsPanel::fullScreenValue);
  t.Field("barWidth", &SettingsPanel::barWidth);
  t.Message("MusicDown_OnClick", &SettingsPanel::MusicDown_OnClick);
  t.Message("MusicUp_OnClick", &SettingsPanel::MusicUp_OnClick);
  t.Message("EffectsDown_OnClick", &SettingsPanel::EffectsDown_OnClick);
  t.Message("EffectsUp_OnClick", &SettingsPanel::EffectsUp_OnClick);
  t.Message("SoundToggle_OnClick", &SettingsPanel::SoundToggle_OnClick);
  t.Message("FullScreen_OnClick", &SettingsPanel::FullScreen_OnClick);
  t.Message("Back_OnClick", &SettingsPanel::Back_OnClick);
}

// When a panel is already open it is returned as it stands, and the new parent and x are ignored.
// The result is null if the template cannot be loaded or instantiated. Awake, not this method,
// sets com.
SettingsPanel* SettingsPanel::Open(bq::Entity* parent, float x) {
  if (com) return com.get();
  auto tmpl = bq::Resources::Load<bq::Template>(string_template);
  if (!tmpl) {
    bq::Log::Warning("SETTINGS: cannot load " + std::string(string_template));
    return nullptr;
  }
  bq::Entity* e = bq::Engine::Current().Instantiate(*tmpl, parent);
  if (!e) return nullptr;
  e->SetLocalPosition({x, 0, 0});
  // It pops in over real time: the game may be paused behind it.
  e->SetLocalScale({0.6f, 0.6f, 1});
  bq::tween::Scale(e, 1.f, 0.18f)->SetEase(bq::Ease::OutBack)->SetUpdate(true);
  if (GameMaster::Sound) GameMaster::Sound->PlaySound("snd_showHideDialog", -1);
  return e->GetComponent<SettingsPanel>();
}

void SettingsPanel::CloseAll() {
  if (com) bq::Engine::Current().Destroy(&com->entity());
  // Cleared here without waiting for OnDestroy, so an Open straight afterwards builds a new panel.
  com.reset();
}

void SettingsPanel::Awake() {
  com = this;
  Show();
}

void SettingsPanel::OnDestroy() {
  // Only the current panel may clear com; an older one destroyed late must not drop the reference
  // to its successor.
  if (com.get() == this) com.reset();
}

void SettingsPanel::Update() { Show(); }

std::string SettingsPanel::Percent(float volume) {
  // Clamping comes before rounding: 0.256 shows as 26%, and 1.2 as 100%.
  return std::to_string(static_cast<int>(std::lround(std::clamp(volume, 0.f, 1.f) * 100))) + "%";
}

void SettingsPanel::Show() {
  SoundController* sound = GameMaster::Sound.get();
  // Without a sound controller the panel shows full volumes and sound on.
  float music = sound ? sound->musicVolume : 1.f, effects = sound ? sound->effectsVolume : 1.f;
  bool on = !sound || sound->isSoundOn;
  auto bar = [this](bq::UILabel* label, bq::UISprite* fill, float v) {
    if (label) label->text = Percent(v);
    // The fill is sliced: below its two round ends it only thins out.
    if (fill) fill->SetSize({std::max(barWidth * v, 1.f), fill->height}), fill->SetAlpha(v > 0 ? 1.f : 0.f);
  };
  bar(musicValue.get(), musicFill.get(), music);
  bar(effectsValue.get(), effectsFill.get(), effects);
  // Show runs every frame, so the last state shown is remembered and the texture is loaded only
  // when it changes.
  if (soundButton && shownSoundOn_ != static_cast<int>(on)) {
    shownSoundOn_ = on;
    soundButton->mainTexture = bq::Resources::Load<bq::Texture>(on ? "Textures/UI/btn_sound" : "Textures/UI/btn_sound_mute");
  }
  if (fullScreenValue) fullScreenValue->text = bq::Screen::fullScreen() ? "On" : "Off";
}

void SettingsPanel::StepMusic(int by) {
  if (!GameMaster::Sound) return;
  // Rounding to whole steps puts an uneven volume back on the grid: if kStep were 0.1, going up
  // from 0.73 would give round(8.3) = 8 steps, or 0.8.
  float v = std::round(GameMaster::Sound->musicVolume / kStep + static_cast<float>(by)) * kStep;
  GameMaster::Sound->SetMusicVolume(v);
}

void SettingsPanel::StepEffects(int by) {
  if (!GameMaster::Sound) return;
  float v = std::round(GameMaster::Sound->effectsVolume / kStep + static_cast<float>(by)) * kStep;
  GameMaster::Sound->SetEffectsVolume(v);
}

void SettingsPanel::SoundToggle_OnClick() {
  if (GameMaster::Sound) GameMaster::Sound->ToggleSound();
}

void SettingsPanel::FullScreen_OnClick() {
  bool on = !bq::Screen::fullScreen();
  bq::Screen::SetFullScreen(on);
  // The choice is written and saved at once, so it does not depend on a later save.
  bq::Preferences::SetInt(string_windowFullScreen, on ? 1 : 0);
  bq::Preferences::Save();
}

void SettingsPanel::Back_OnClick() {
  if (GameMaster::Sound) GameMaster::Sound->PlaySound("snd_showHideDialog", -1);
  // This destroys the panel whose handler is running, so it comes last and no member is used after
  // it.
  CloseAll();
}
