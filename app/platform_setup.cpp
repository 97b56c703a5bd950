#include "app/platform_setup.h"

#include "app/host_options.h"
#include "frontend/game_types.h"
#include "frontend/back_key.h"
#include "frontend/keyboard_focus.h"
#include "platform/input/gamepad.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_system.h"
#include "platform/capture/capture_system.h"
#include "platform/engine/template.h"
#include "platform/physics/physics_system.h"
#include "platform/render/render_system.h"
#include "platform/render/window.h"
#include "platform/services/application.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/screen_note.h"
#include "platform/ui/ui_system.h"

namespace bq {

void InstallPlatform(Engine& engine, HostOptions& options) {
  Template::RegisterResourceLoader();
  RegisterGameTypes();
  PhysicsSystem::Install(engine);
  GamepadSystem::Install(engine);  // before input: a press shows in the frame it is read
  RenderSystem* render = RenderSystem::Install(engine, *options.window);  // and the input system
  render->SetDrawOnDemand(options.headless);  // headless, only the frames whose pixels are read are drawn
  UISystem::Install(engine);
  ScreenNote::Install(engine, *options.window);
  InstallKeyboardFocus(engine);  // after the interface: arrows, Tab and Enter on every screen
  BackKeySystem::Install(engine);  // after the focus: Esc, Start and R press the screen's buttons
  TweenSystem::Install(engine);
  CaptureSystem::Install(engine);
  // A headless run is silent; a window plays through the sound device (and
  // carries on silently when there is none).
  AudioSystem& audio = AudioSystem::Install(engine, options.headless ? AudioBackend::Silent : AudioBackend::Device);
  AudioClip::ReadHeadersAhead("Sounds");  // the sound pool's clips, loaded with the first scene
  options.window->AddFocusListener([&audio](bool focused) {
    audio.SetFocusDucked(!focused);
    if (!focused) Application::NoteFocusLost();
  });
}

}  // namespace bq
