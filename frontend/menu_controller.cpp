/*
 * Runs the menu scene as one wide stage that the interface camera slides along: the main menu at x
 * 0, the level pages and the face room at marker entities. Start plays the opening as a routine,
 * which on a first launch leads into the face room. The buttons set currentLevelPage, move the
 * camera and refresh the navigation, and the level pages report whether their world is locked. The
 * face room is entered and left through a fade of the black background, whose routine is kept in
 * backgroundFade_ so that a new fade can stop the old one.
 */
#include "frontend/menu_controller.h"

#include <algorithm>
#include <cctype>

#include "core/game_master.h"
#include "core/profile_controller.h"
#include "core/sound_controller.h"
#include "core/world_table.h"
#include "faceroom/face_image/face_image.h"
#include "frontend/level_select_controller.h"
#include "platform/engine/engine.h"
#include "platform/engine/entity.h"
#include "platform/engine/log.h"
#include "platform/engine/preferences.h"
#include "platform/engine/resources.h"
#include "platform/engine/template.h"
#include "platform/engine/time.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"
#include "platform/services/application.h"
#include "platform/tween/tweens.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_texture.h"

namespace {
// Where the main buttons wait before they rise: below the bottom edge of the
// 1080-high reference screen (world units of the interface are its pixels).
constexpr float kButtonsStartWorldY = -760.f;

// Blends alpha as well; the fades here rely on it, as they go between clear and solid black.
bq::Color LerpColor(bq::Color a, bq::Color b, float t) {
  using bq::mathf::Lerp;
  return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}
}  // namespace

void MenuController::Describe(bq::TypeBuilder<MenuController>& t) {
  t.Field("uiRoot", &MenuController::uiRoot);
  t.Field("backgroundRoot", &MenuController::backgroundRoot);
  t.Field("UICamera", &MenuController::UICamera);
  t.Field("soundToggleButton", &MenuController::soundToggleButton);
  t.Field("mainMenuLogo", &MenuController::mainMenuLogo);
  t.Field("mainMenuButtons", &MenuController::mainMenuButtons);
  t.Field("levelSelectNavigationButtons", &MenuController::levelSelectNavigationButtons);
  t.Field("levelSelectNavPreviousButton", &MenuController::levelSelectNavPreviousButton);
  t.Field("levelSelectNavNextButton", &MenuController::levelSelectNavNextButton);
  t.Field("starCount", &MenuController::starCount);
  t.Field("cameraPosFaceRoom", &MenuController::cameraPosFaceRoom);
  t.Field("cameraPosLevelSelect", &MenuController::cameraPosLevelSelect);
  t.Field("cameraPosLevelSelectPage2", &MenuController::cameraPosLevelSelectPage2);
  t.Field("cameraPosLevelSelectPage3", &MenuController::cameraPosLevelSelectPage3);
  t.Field("levelSelectText", &MenuController::levelSelectText);
  t.Field("blackBackground", &MenuController::blackBackground);
  t.Field("notEnoughStarsUI", &MenuController::notEnoughStarsUI);
  t.Field("starsRemainingText", &MenuController::starsRemainingText);
  t.Field("page1Controller", &MenuController::page1Controller);
  t.Field("page2Controller", &MenuController::page2Controller);
  t.Field("page3Controller", &MenuController::page3Controller);
  t.Field("followCameraRoot", &MenuController::followCameraRoot);
  t.Field("speedMoveCamera", &MenuController::speedMoveCamera);
  t.Field("speedMoveNavigation", &MenuController::speedMoveNavigation);
  t.Field("currentLevelPage", &MenuController::currentLevelPage);
  t.Field("debugAutoShowFaceRoom", &MenuController::debugAutoShowFaceRoom);
  t.Message("ButtonPlay_OnClick", &MenuController::ButtonPlay_OnClick);
  t.Message("ButtonBackLevelSelect_OnClick", &MenuController::ButtonBackLevelSelect_OnClick);
  t.Message("NavigationNextPageOfLevels", &MenuController::NavigationNextPageOfLevels);
  t.Message("NavigationPreviousPageOfLevels", &MenuController::NavigationPreviousPageOfLevels);
  t.Message("RateButton_OnClick", &MenuController::RateButton_OnClick);
  t.Message("MoreGameButton_OnClick", &MenuController::MoreGameButton_OnClick);
  t.Message("SoundToggleButton_OnClick", &MenuController::SoundToggleButton_OnClick);
  t.Message("ExitButton_OnClick", &MenuController::ExitButton_OnClick);
  t.Message("LoadFaceRoom", &MenuController::LoadFaceRoom);
  t.Message("FaceRoomAboutToClose", &MenuController::FaceRoomAboutToClose);
}

void MenuController::Awake() {
  bq::Time::SetTimeScale(1.f);
  // Set in Awake so that components such as the level record strip can find the menu from their
  // updates.
  com = this;
  current = this;
}

void MenuController::Start() { StartRoutine(OpeningSequence()); }

void MenuController::LateUpdate() {
  // Runs after the frame's tweens, so the follower sits where the camera is drawn from.
  if (!followCameraRoot || !UICamera) return;
  bq::Vec3 p = followCameraRoot->position();
  const float x = UICamera->entity().position().x;
  // An exact comparison is enough, since x is copied from the camera unchanged: while the camera
  // rests, nothing is written.
  if (p.x == x) return;
  p.x = x;
  followCameraRoot->SetPosition(p);
}

void MenuController::OnDestroy() {
  // Cleared only while it still points here, so a newer menu that has already put itself there
  // keeps its place.
  if (com.get() == this) com.reset();
}

// Prepares the hidden starting state, waits 0.75 s, then takes one of two ways: on a first launch
// the logo leads into the face room, otherwise logo and buttons come in one after the other.
bq::Routine MenuController::OpeningSequence() {
  GameMaster::isGameStart = false;
  if (GameMaster::Sound) GameMaster::Sound->PlayBackgroundMusic(string_menuMusic, 0.4f, true);
  SetButton();
  if (levelSelectNavigationButtons) {
    // Scale 3 is the group's hidden size: ShowLevelNavigation shrinks it from there to 1, and
    // HideLevelNavigation grows it back.
    levelSelectNavigationButtons->SetLocalScale({3, 3, 3});
    levelSelectNavigationButtons->SetActive(false);
  }
  if (blackBackground) blackBackground->color = {0, 0, 0, 0};
  if (starCount && GameMaster::Profile) starCount->text = std::to_string(GameMaster::Profile->totalStarsEarned);

  float buttonsY = 0;
  if (mainMenuButtons) {
    bq::Vec3 p = mainMenuButtons->position();
    // The authored height is kept before the buttons are moved below the screen; both ways of the
    // opening bring them back to it.
    buttonsY = p.y;
    mainMenuButtons->SetPosition({p.x, kButtonsStartWorldY, p.z});
  }
  if (mainMenuLogo) mainMenuLogo->SetLocalScale({0, 0, 0});

  // The key is written when the logo has finished growing, so a launch that is cut short before
  // then counts as a first launch again. In the editor the debug switch forces this way each time.
  bool firstLaunch = !bq::Preferences::HasKey(string_ShowFaceRoomAtLaunch) ||
                     (debugAutoShowFaceRoom && bq::Application::isEditor());
  co_await bq::Seconds(0.75f);

  PlaySound(string_snd_portal_enter);
  if (firstLaunch) {
    if (mainMenuLogo) {
      bq::Ref<MenuController> self = this;
      // The key is stored even if the menu is gone by then; opening the face room needs the menu
      // and is tested for it.
      bq::tween::Scale(mainMenuLogo.get(), 1.f, 1.f)->SetEase(bq::Ease::OutElastic)->OnComplete([self] {
        bq::Preferences::SetInt(string_ShowFaceRoomAtLaunch, 1);
        if (self) self->LoadFaceRoom();
      });
    }
    // The logo's growth takes the first second of this wait. The buttons then go back to their
    // place without a slide, about a second after the face room was asked for.
    co_await bq::Seconds(2.f);
    if (mainMenuButtons) mainMenuButtons->SetPosition({0, buttonsY, 0});
    co_return;
  }
  if (mainMenuLogo) bq::tween::Scale(mainMenuLogo.get(), 1.f, 1.f)->SetEase(bq::Ease::OutElastic);
  // Half a second after the logo starts, 1.25 s into the opening, the buttons begin to rise while
  // the logo is still swinging into place.
  co_await bq::Seconds(0.5f);
  PlaySound(string_snd_showHideDialog);
  if (mainMenuButtons) bq::tween::MoveY(mainMenuButtons.get(), buttonsY, 0.225f)->SetEase(bq::Ease::InOutQuad);
}

void MenuController::SetButton() {
  if (!soundToggleButton || !GameMaster::Sound) return;
  const char* path = GameMaster::Sound->isSoundOn ? string_btn_sound : string_btn_sound_mute;
  // If the texture cannot be loaded, the button keeps the picture it has.
  if (auto tex = bq::Resources::Load<bq::Texture>(path)) soundToggleButton->mainTexture = std::move(tex);
}

void MenuController::SoundToggleButton_OnClick() {
  if (GameMaster::Sound) GameMaster::Sound->ToggleSound();
  // Must follow the toggle, because the picture is chosen from the new sound state.
  SetButton();
}

void MenuController::ButtonPlay_OnClick() {
  PlaySound(string_snd_showHideDialog);
  // Set before the camera moves: ShowLevelNavigation reads it on arrival to choose the title and
  // the arrows.
  currentLevelPage = 1;
  if (!cameraPosLevelSelect) return;
  bq::Ref<MenuController> self = this;
  MoveCameraX(cameraPosLevelSelect->position().x, speedMoveCamera, [self] {
    if (self) self->ShowLevelNavigation();
  });
}

void MenuController::ShowLevelNavigation() {
  bq::Entity* nav = levelSelectNavigationButtons.get();
  if (!nav) return;
  // A hide still shrinking the group would switch it off after this show.
  bq::tween::KillTweensOf(nav);
  nav->SetActive(true);
  PlaySound(string_snd_showHideDialog);
  // The arrows and the title are set before the group shrinks into view, so it never shows those
  // of an earlier page.
  UpdateNavigationButtonsVisibility();
  bq::tween::Scale(nav, 1.f, speedMoveNavigation);
}

void MenuController::HideLevelNavigation() {
  bq::Entity* nav = levelSelectNavigationButtons.get();
  if (!nav) return;
  // Stops a show still under way, or two tweens would pull the scale towards 1 and 3 at once.
  bq::tween::KillTweensOf(nav);
  bq::Ref<bq::Entity> ref = nav;
  bq::tween::Scale(nav, 3.f, speedMoveNavigation)->OnComplete([ref] {
    if (ref) ref->SetActive(false);
  });
}

void MenuController::SetLevelNavVisibility(bool show) {
  if (show)
    ShowLevelNavigation();
  else
    HideLevelNavigation();
}

void MenuController::ButtonBackLevelSelect_OnClick() {
  HideNotEnoughStarsUI();
  PlaySound(string_snd_showHideDialog);
  HideLevelNavigation();
  // Page 0 stands for the main menu, which lies at camera x 0.
  currentLevelPage = 0;
  MoveCameraX(0, speedMoveCamera);
}

// Steps from 1 to 2 and from 2 to 3; on any other page the press does nothing.
void MenuController::NavigationNextPageOfLevels() {
  if (currentLevelPage == 1)
    MoveToPage(2, cameraPosLevelSelectPage2.get());
  else if (currentLevelPage == 2)
    MoveToPage(3, cameraPosLevelSelectPage3.get());
}

void MenuController::NavigationPreviousPageOfLevels() {
  if (currentLevelPage == 3)
    MoveToPage(2, cameraPosLevelSelectPage2.get());
  else if (currentLevelPage == 2)
    MoveToPage(1, cameraPosLevelSelect.get());
}

void MenuController::MoveToPage(int page, bq::Entity* target) {
  PlaySound(string_snd_showHideDialog);
  currentLevelPage = page;
  // Runs after the page number has changed and before the camera starts, so the title, the arrows
  // and the stars panel switch as the move begins. With no target the page still changes but the
  // camera stays.
  UpdateNavigationButtonsVisibility();
  if (target) MoveCameraX(target->position().x, speedMoveCamera);
}

void MenuController::UpdateNavigationButtonsVisibility() {
  auto show = [](const bq::Ref<bq::Entity>& e, bool on) {
    if (e) e->SetActive(on);
  };
  const WorldTable& worlds = WorldTable::Get();
  const World* world = worlds.Page(currentLevelPage);
  if (!world) return;
  if (levelSelectText) levelSelectText->text = world->title;
  // Null after the last world, which hides the next arrow.
  const World* next = worlds.Page(currentLevelPage + 1);
  show(levelSelectNavPreviousButton, currentLevelPage > 1);
  // From the first page on only once the next world's first level is open;
  // later pages always lead on (their pages explain a locked world).
  show(levelSelectNavNextButton,
       next && (currentLevelPage > 1 || (GameMaster::Profile && GameMaster::Profile->unlockedLevel >= next->firstLevel)));
  LevelSelectController* pages[] = {page1Controller.get(), page2Controller.get(), page3Controller.get()};
  // Page 2 reads entry 1. Pages past the third have no controller in the list and leave the stars
  // panel as it is.
  if (currentLevelPage <= 3) HandleNotEnoughStarsUI(pages[currentLevelPage - 1]);
}

void MenuController::HandleNotEnoughStarsUI(LevelSelectController* lsc) {
  if (!lsc) return;
  // The flag is set when the page's controller starts, so it is reliable only once that page has
  // run its Start.
  if (!lsc->playerDoesNotHaveEnoughStars) {
    HideNotEnoughStarsUI();
    return;
  }
  bq::Entity* panel = notEnoughStarsUI.get();
  if (!panel) return;
  // A hide still running would switch the panel off after it has been shown again. The scale goes
  // back to 0 so that it pops up in full on each locked page.
  bq::tween::KillTweensOf(panel);
  panel->SetLocalScale({0, 0, 0});
  if (starsRemainingText) {
    int earned = GameMaster::Profile ? GameMaster::Profile->totalStarsEarned : 0;
    // Shows earned and needed stars, for example "12 / 40".
    starsRemainingText->text = std::to_string(earned) + " / " + std::to_string(lsc->starsRequiredForThisScreen);
  }
  panel->SetActive(true);
  bq::tween::Scale(panel, 1.f, 1.f)->SetEase(bq::Ease::OutElastic);
}

void MenuController::HideNotEnoughStarsUI() {
  bq::Entity* panel = notEnoughStarsUI.get();
  // Called on every turn to an open page, so a panel that is already off is left alone.
  if (!panel || !panel->activeSelf()) return;
  bq::tween::KillTweensOf(panel);
  bq::Ref<bq::Entity> ref = panel;
  bq::tween::Scale(panel, 0.f, 0.4f)->SetEase(bq::Ease::InOutQuad)->OnComplete([ref] {
    if (ref) ref->SetActive(false);
  });
}

void MenuController::RateButton_OnClick() {
  if (GameMaster::instance) OpenStoreLink(GameMaster::instance->linkGameInStore);
}

void MenuController::MoreGameButton_OnClick() {
  if (GameMaster::instance) OpenStoreLink(GameMaster::instance->linkAccountInStore);
}

// Opens the link without the blanks around it. The reverse search gives the position just past the
// last character that is not blank; in an empty or all-blank link it does not lie beyond `first`,
// and nothing is opened. The unsigned char matters because std::isspace is undefined for negative
// values.
void MenuController::OpenStoreLink(const std::string& link) {
  auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
  auto first = std::find_if_not(link.begin(), link.end(), blank);
  auto last = std::find_if_not(link.rbegin(), link.rend(), blank).base();
  if (first >= last) return;
  bq::Application::OpenURL(std::string(first, last));
}

void MenuController::ExitButton_OnClick() { bq::Application::Quit(); }

void MenuController::LoadFaceRoom() {
  bq::Log::Info("MENU CONTROLLER: Loading FaceRoom!");
  FaceImage::DecodeAhead(string_faceRoomMask);
  PlaySound(string_snd_showHideDialog);
  // Two fades at once would both write the background colour. The new one starts from the colour
  // now on screen, so cutting off an old fade causes no jump.
  StopRoutine(backgroundFade_);
  bq::Color from = blackBackground ? blackBackground->color : bq::Color{0, 0, 0, 0};
  backgroundFade_ = StartRoutine(FadeBlackBackground(from, {0, 0, 0, 1}, 4.f, true));
  // speedMoveCamera is used as a duration, so half of it makes the camera move twice as fast.
  if (cameraPosFaceRoom) MoveCameraX(cameraPosFaceRoom->position().x, speedMoveCamera * 0.5f);
}

// Moves the background from `start` to `end` in 1 / speed seconds, 0.25 s at speed 4. When asked
// to, it creates the face room only after the screen has reached the end colour, so the room's
// creation happens behind black.
bq::Routine MenuController::FadeBlackBackground(bq::Color start, bq::Color end, float speed,
                                                bool instantiateFaceRoom) {
  float t = 0;
  while (t < 1) {
    if (blackBackground) blackBackground->color = LerpColor(start, end, t);
    t += bq::Time::deltaTime() * speed;
    co_await bq::NextFixedStep();
  }
  // The loop stops short of the end: with steps of 0.08 the last colour drawn is at t = 0.96. This
  // sets the exact one.
  if (blackBackground) blackBackground->color = end;
  bq::Log::Info("DONE LERPING BACKGROUND!");
  if (!instantiateFaceRoom) co_return;
  auto tmpl = bq::Resources::Load<bq::Template>(string_faceRoomTemplate);
  bq::Entity* faceRoom = tmpl ? entity().engine().Instantiate(*tmpl) : nullptr;
  if (!faceRoom) {
    bq::Log::Warning("Couldn't Load FaceRoom!");
    co_return;
  }
  StartRoutine(FaceRoomShowHideBug(faceRoom));
}

// Takes a bq::Ref, not a pointer, because the room may be destroyed during the one-frame wait.
bq::Routine MenuController::FaceRoomShowHideBug(bq::Ref<bq::Entity> faceRoom) {
  // Switching the room off and on once more runs its disable and enable
  // steps again after every part of it has been created.
  if (faceRoom) faceRoom->SetActive(false);
  co_await bq::NextFrame();
  if (faceRoom) faceRoom->SetActive(true);
}

// Switches the menu's interface and background off while the room covers them.
// FaceRoomAboutToClose is the counterpart and has to come before FaceRoomClosed, which moves the
// camera and fades but does not switch them on again.
void MenuController::FaceRoomShown() {
  if (uiRoot) uiRoot->SetActive(false);
  if (backgroundRoot) backgroundRoot->SetActive(false);
}

void MenuController::FaceRoomAboutToClose() {
  if (uiRoot) uiRoot->SetActive(true);
  if (backgroundRoot) backgroundRoot->SetActive(true);
}

void MenuController::FaceRoomClosed(bq::Entity* faceRoom) {
  bq::Log::Info("MENU CONTROLLER: FaceRoom Closed!");
  PlaySound(string_snd_showHideDialog);
  if (faceRoom) entity().engine().Destroy(faceRoom);
  bq::Ref<MenuController> self = this;
  // The order on the way back: the room is destroyed, the camera returns to x 0, and only then are
  // unused assets dropped and the black faded out. Unloading after the destroy lets the room's own
  // assets count as unused, and it happens while the background is still black.
  MoveCameraX(0, speedMoveCamera * 0.5f, [self] {
    if (!self) return;
    bq::Resources::UnloadUnusedAssets();
    self->StopRoutine(self->backgroundFade_);
    bq::Color from = self->blackBackground ? self->blackBackground->color : bq::Color{0, 0, 0, 1};
    self->backgroundFade_ = self->StartRoutine(self->FadeBlackBackground(from, {0, 0, 0, 0}, 4.f, false));
  });
}

void MenuController::PlaySound(const std::string& name) {
  if (GameMaster::Sound) GameMaster::Sound->PlaySound(name, -1);
}

// Starts the move and returns at once; what must wait for the arrival belongs in `onComplete`.
// Without a camera there is no move and `onComplete` is not called.
void MenuController::MoveCameraX(float x, float duration, std::function<void()> onComplete) {
  if (!UICamera) return;
  auto t = bq::tween::MoveX(&UICamera->entity(), x, duration);
  if (onComplete) t->OnComplete(std::move(onComplete));
}
