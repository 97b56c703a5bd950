#pragma once
// The main menu. It plays the opening animation of the logo and the main
// buttons, starts the menu music, and moves the interface camera sideways
// over one wide strip: the main menu at x = 0, the three level pages and the
// face room. It shows the page navigation and the world titles, pops the
// not-enough-stars panel on a world that is still locked, and hands the
// screen over to the face room and back. On the very first launch it opens
// the face room by itself once the logo has appeared.
#include <functional>
#include <string>

#include "core/face_room_host.h"
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/type_info.h"

namespace bq {
class Camera;
class Entity;
class SpriteRenderer;
class UILabel;
class UITexture;
}  // namespace bq

class LevelSelectController;

class MenuController : public FaceRoomHost {
 public:
  static inline bq::Ref<MenuController> com;

  // Author-set references.
  bq::Ref<bq::Entity> uiRoot;
  bq::Ref<bq::Entity> backgroundRoot;
  bq::Ref<bq::Camera> UICamera;
  bq::Ref<bq::UITexture> soundToggleButton;
  bq::Ref<bq::Entity> mainMenuLogo;
  bq::Ref<bq::Entity> mainMenuButtons;
  bq::Ref<bq::Entity> levelSelectNavigationButtons;
  bq::Ref<bq::Entity> levelSelectNavPreviousButton;
  bq::Ref<bq::Entity> levelSelectNavNextButton;
  bq::Ref<bq::UILabel> starCount;
  bq::Ref<bq::Entity> cameraPosFaceRoom;
  bq::Ref<bq::Entity> cameraPosLevelSelect;
  bq::Ref<bq::Entity> cameraPosLevelSelectPage2;
  bq::Ref<bq::Entity> cameraPosLevelSelectPage3;
  bq::Ref<bq::UILabel> levelSelectText;
  bq::Ref<bq::SpriteRenderer> blackBackground;
  bq::Ref<bq::Entity> notEnoughStarsUI;
  bq::Ref<bq::UILabel> starsRemainingText;
  bq::Ref<LevelSelectController> page1Controller;
  bq::Ref<LevelSelectController> page2Controller;
  bq::Ref<LevelSelectController> page3Controller;
  /// Widgets that stay on screen wherever the camera is (the navigation
  /// group lives here): kept at the camera's x after every frame.
  bq::Ref<bq::Entity> followCameraRoot;
  float speedMoveCamera = 0.3f;
  float speedMoveNavigation = 0.3f;
  int currentLevelPage = 0;
  bool debugAutoShowFaceRoom = false;

  static constexpr const char* string_menuMusic = "Zorvan - Super Happy theme";
  static constexpr const char* string_snd_portal_enter = "snd_portal_enter";
  static constexpr const char* string_snd_showHideDialog = "snd_showHideDialog";
  static constexpr const char* string_btn_sound = "Textures/UI/btn_sound";
  static constexpr const char* string_btn_sound_mute = "Textures/UI/btn_sound_mute";
  static constexpr const char* string_faceRoomTemplate = "Prefabs/FaceRoom UI";
  /// The face room's capture mask (named by its template), decoded while the screen darkens.
  static constexpr const char* string_faceRoomMask = "FaceRoom/FaceMask";
  static constexpr const char* string_ShowFaceRoomAtLaunch = "ShowFaceRoomAtLaunch";

  static void Describe(bq::TypeBuilder<MenuController>& t);

  void Awake() override;
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

  // Button handlers.
  void ButtonPlay_OnClick();
  void ButtonBackLevelSelect_OnClick();
  void NavigationNextPageOfLevels();
  void NavigationPreviousPageOfLevels();
  void RateButton_OnClick();
  void MoreGameButton_OnClick();
  void SoundToggleButton_OnClick();
  void ExitButton_OnClick();
  void LoadFaceRoom();

  // Face room hand-over.
  void FaceRoomShown() override;
  void FaceRoomAboutToClose() override;
  void FaceRoomClosed(bq::Entity* faceRoom) override;

  void SetButton();
  void ShowLevelNavigation();
  void HideLevelNavigation();
  void SetLevelNavVisibility(bool show);
  void UpdateNavigationButtonsVisibility();
  void HandleNotEnoughStarsUI(LevelSelectController* lsc);

  bq::Routine FadeBlackBackground(bq::Color start, bq::Color end, float speed, bool instantiateFaceRoom);
  bq::Routine FaceRoomShowHideBug(bq::Ref<bq::Entity> faceRoom);

 private:
  bq::Routine OpeningSequence();
  void PlaySound(const std::string& name);
  void MoveCameraX(float x, float duration, std::function<void()> onComplete = {});
  void MoveToPage(int page, bq::Entity* target);
  void HideNotEnoughStarsUI();
  void OpenStoreLink(const std::string& link);

  bq::RoutineHandle backgroundFade_;
};
