/*
 * Builds the table that ties type names in stored data to C++ component classes. The platform's
 * modules register their own types first, then the face image adds its resource loader, and then
 * each game component gets an entry, grouped by the part of the game it serves. No component is
 * created here. Every entry names its class at compile time, so a new component needs its header
 * included above as well as a line in the table.
 */
#include "frontend/game_types.h"

#include "core/audio_pool_item.h"
#include "core/effect_controller.h"
#include "core/effect_pool_item.h"
#include "core/game_master.h"
#include "core/profile_controller.h"
#include "core/sound_controller.h"
#include "faceroom/face_image/face_image.h"
#include "faceroom/face_room_2d.h"
#include "faceroom/face_room_camera.h"
#include "faceroom/face_room_hair.h"
#include "faceroom/face_room_hair_button.h"
#include "faceroom/face_room_head_runtime.h"
#include "faceroom/face_room_note.h"
#include "faceroom/face_room_optimization.h"
#include "faceroom/face_room_orientation.h"
#include "faceroom/face_room_platform_rotator.h"
#include "faceroom/face_room_stage.h"
#include "frontend/camera_ratio_scaler.h"
#include "frontend/desktop_build_new_position.h"
#include "frontend/ending_black_gradient.h"
#include "frontend/ending_hero_face.h"
#include "frontend/ending_text.h"
#include "frontend/hint_ladder.h"
#include "frontend/input_prompt.h"
#include "frontend/level_complete_dialog.h"
#include "frontend/level_item.h"
#include "frontend/level_record_strip.h"
#include "frontend/level_select_controller.h"
#include "frontend/logo_sway.h"
#include "frontend/menu_controller.h"
#include "frontend/menu_page_spacing.h"
#include "frontend/move_on_ipad_resolution.h"
#include "frontend/pause_controller.h"
#include "frontend/save_warning.h"
#include "frontend/settings_button.h"
#include "frontend/settings_panel.h"
#include "frontend/setup_post_effects.h"
#include "frontend/show_gizmo.h"
#include "frontend/social_controller.h"
#include "frontend/ui_controller.h"
#include "pieces/blade_bot.h"
#include "pieces/boom_bot.h"
#include "pieces/box_controller.h"
#include "pieces/follow.h"
#include "pieces/lazer.h"
#include "pieces/lazer_controller.h"
#include "pieces/platform_mover.h"
#include "pieces/portal.h"
#include "pieces/rotate_level_flipper_offset.h"
#include "pieces/saw_controller.h"
#include "pieces/star.h"
#include "pieces/star_controller.h"
#include "pieces/sun_bot.h"
#include "pieces/switch_bot.h"
#include "pieces/tutorial_arrow.h"
#include "pieces/waypoints.h"
#include "pieces/wind_bot.h"
#include "pieces/zombie_controller.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/type_info.h"
#include "platform/physics/physics.h"
#include "platform/pool/pool_types.h"
#include "platform/render/anim/anim.h"
#include "platform/render/render.h"
#include "platform/ui/ui.h"
#include "play/attempt_recorder.h"
#include "play/box_highlight.h"
#include "play/gameplay_controller.h"
#include "play/player_and_cage_controller.h"
#include "play/solution_demo.h"
#include "play/stuck_level_watch.h"
#include "play/tap_rings.h"
#include "play/touch_controller.h"

void RegisterGameTypes() {
  bq::RegisterPhysicsTypes();
  bq::RegisterRenderTypes();
  bq::RegisterAudioTypes();
  bq::RegisterAnimTypes();
  bq::RegisterPoolTypes();
  bq::RegisterUITypes();
  // The face mask is read as a plain picture (".png").
  FaceImage::RegisterResourceLoader();

  // One line per type, under the name scenes and templates use. A type that
  // stored files know by an older name gets a second line with that name.
  auto& r = bq::TypeRegistry::Get();
  // Game core.
  r.Add<GameMaster>("GameMaster");
  // The string, not the class name, is what stored data refers to. The two are equal in every
  // entry here, but renaming a class must leave its string alone, or data that uses the old name
  // no longer finds the type.
  r.Add<ProfileController>("ProfileController");
  r.Add<SoundController>("SoundController");
  r.Add<AudioPoolItem>("AudioPoolItem");
  r.Add<EffectController>("EffectController");
  r.Add<EffectPoolItem>("EffectPoolItem");
  // Level play.
  r.Add<GameplayController>("GameplayController");
  r.Add<PlayerAndCageController>("PlayerAndCageController");
  r.Add<StuckLevelWatch>("StuckLevelWatch");
  r.Add<TouchController>("TouchController");
  r.Add<BoxHighlight>("BoxHighlight");
  r.Add<AttemptRecorder>("AttemptRecorder");
  r.Add<TapRings>("TapRings");
  r.Add<SolutionDemo>("SolutionDemo");
  // Level pieces.
  r.Add<BoxController>("BoxController");
  r.Add<ZombieController>("ZombieController");
  r.Add<SawController>("SawController");
  r.Add<BladeBot>("BladeBot");
  r.Add<StarController>("StarController");
  r.Add<Star>("Star");
  r.Add<RotateLevelFlipperOffset>("RotateLevelFlipperOffset");
  r.Add<TutorialArrow>("TutorialArrow");
  r.Add<Portal>("Portal");
  r.Add<Waypoints>("Waypoints");
  r.Add<Follow>("Follow");
  r.Add<PlatformMover>("PlatformMover");
  r.Add<SwitchBot>("SwitchBot");
  // The spelling "Lazer" is part of the stored name, here and in the next entry, so it has to
  // match the data letter for letter.
  r.Add<Lazer>("Lazer");
  r.Add<LazerController>("LazerController");
  r.Add<BoomBot>("BoomBot");
  r.Add<SunBot>("SunBot");
  r.Add<WindBot>("WindBot");
  // Face room.
  r.Add<FaceRoom2D>("FaceRoom2D");
  r.Add<FaceRoomCamera>("FaceRoomCamera");
  r.Add<FaceRoomHair>("FaceRoomHair");
  // FaceRoomStage describes its references and particleSystemOffsetY by name, so a scene can set a
  // distance other than the default 200 without a change to the code.
  r.Add<FaceRoomStage>("FaceRoomStage");
  r.Add<FaceRoomNote>("FaceRoomNote");
  r.Add<FaceRoomOrientation>("FaceRoomOrientation");
  r.Add<FaceRoomOptimization>("FaceRoomOptimization");
  r.Add<FaceRoomPlatformRotator>("FaceRoomPlatformRotator");
  r.Add<FaceRoomHairButton>("FaceRoomHairButton");
  r.Add<FaceRoomHeadRuntime>("FaceRoomHeadRuntime");
  // Front end: the level's interface and its dialog, sharing, the menu and
  // its pages, the ending, screen fitting.
  r.Add<UIController>("UIController");
  r.Add<LevelCompleteDialog>("LevelCompleteDialog");
  r.Add<SocialController>("SocialController");
  r.Add<PauseController>("PauseController");
  r.Add<SettingsPanel>("SettingsPanel");
  r.Add<SettingsButton>("SettingsButton");
  r.Add<InputPrompt>("InputPrompt");
  // Besides its button reference and failsBeforeHints, HintLadder describes HintButton_OnClick as
  // a message. That string is how a binding in data reaches the method, so it is as fixed as the
  // type name.
  r.Add<HintLadder>("HintLadder");
  r.Add<MenuController>("MenuController");
  r.Add<LevelSelectController>("LevelSelectController");
  r.Add<LevelItem>("LevelItem");
  r.Add<MenuPageSpacing>("MenuPageSpacing");
  r.Add<LogoSway>("LogoSway");
  r.Add<SaveWarning>("SaveWarning");
  r.Add<LevelRecordStrip>("LevelRecordStrip");
  r.Add<EndingBlackGradient>("EndingBlackGradient");
  r.Add<EndingText>("EndingText");
  // Only the face and hair references of EndingHeroFace are described. Its loaded and saved-face
  // flags are results of its coroutine and stay out of the data.
  r.Add<EndingHeroFace>("EndingHeroFace");
  // The class is registered under its own name, which differs from that of its header,
  // camera_ratio_scaler.h. Its Describe is empty: data can place the component but sets no values
  // on it, since the limits are compile-time constants and the rest is computed from the screen.
  r.Add<CameraAspectRatioScaler>("CameraAspectRatioScaler");
  r.Add<MoveOnIPadResolution>("MoveOnIPadResolution");
  // DesktopBuildNewPosition moves nothing on its own. Its ApplyOffset message has to be called by
  // a binding, and the described desktopPosition is the place it then uses for a custom face.
  r.Add<DesktopBuildNewPosition>("DesktopBuildNewPosition");
  r.Add<SetupPostEffects>("SetupPostEffects");
  r.Add<ShowGizmo>("ShowGizmo");
}
