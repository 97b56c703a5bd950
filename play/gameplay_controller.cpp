#include "play/gameplay_controller.h"

#include <cctype>
#include <charconv>

#include "core/game_master.h"
#include "core/game_random.h"
#include "core/level_screen.h"
#include "core/profile_controller.h"
#include "core/sound_controller.h"
#include "core/world_table.h"
#include "pieces/box_controller.h"
#include "play/attempt_recorder.h"
#include "play/player_and_cage_controller.h"
#include "platform/engine/engine.h"
#include "platform/engine/entity.h"
#include "platform/engine/log.h"
#include "platform/engine/preferences.h"
#include "platform/engine/resources.h"
#include "platform/engine/template.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/render/camera.h"
#include "platform/services/analytics.h"
#include "platform/services/application.h"
#include "platform/tween/tweens.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_panel.h"

namespace {
constexpr float kMusicVolume = 0.4f;
constexpr float kLevelFadeSeconds = 1.0f;
constexpr float kStartCameraSize = 1.002411f;

// "1ST", "2ND", "3RD", "4TH", ... as the end-of-world log line writes them.
std::string Ordinal(int n) {
  static constexpr const char* kSuffixes[] = {"TH", "ST", "ND", "RD"};
  const int last = n % 10;
  return std::to_string(n) + ((n / 10) % 10 != 1 && last >= 1 && last <= 3 ? kSuffixes[last] : kSuffixes[0]);
}
}  // namespace

void GameplayController::Describe(bq::TypeBuilder<GameplayController>& t) {
  t.Field("isLevelEditorScene", &GameplayController::isLevelEditorScene);
  t.Field("backgroundRoot", &GameplayController::backgroundRoot);
  t.Field("gameplayRoot", &GameplayController::gameplayRoot);
  t.Field("headerUI", &GameplayController::headerUI);
  t.Field("notEnoughStarsUI", &GameplayController::notEnoughStarsUI);
  t.Field("notEnoughStarsText", &GameplayController::notEnoughStarsText);
  t.Field("backgroundInScene", &GameplayController::backgroundInScene);
  t.Field("currentBackgroundPath", &GameplayController::currentBackgroundPath);
  t.Message("CreateLevel", &GameplayController::CreateLevel);
  t.Message("NextLevel", &GameplayController::NextLevel);
  t.Message("NotEnoughStarsMenuButton_OnClick", &GameplayController::NotEnoughStarsMenuButton_OnClick);
}

std::string GameplayController::LevelPath(int level) { return string_levelPrefix + std::to_string(level); }

void GameplayController::Awake() {
  GameMaster::Gameplay = this;
  GameMaster::Session = this;
}

void GameplayController::Start() {
  GameMaster::isGameStart = true;
  if (const World* first = WorldTable::Get().Page(1))
    GameMaster::Sound->PlayBackgroundMusic(first->music, kMusicVolume, true);
  if (!bq::Application::isEditor()) isLevelEditorScene = false;
  if (bq::Application::isEditor() && isLevelEditorScene) {
    StartLevelEditorMode();
  } else {
    CreateLevel();
  }
}

void GameplayController::Update() {
  TouchController();
  DeliverTaps();
}

// Steps shared by a level start and the authoring start: the camera back to
// its start, taps off, a fresh star count, and the screen black.
void GameplayController::ResetForLevelStart() {
  GameMaster::Profile->CacheHowManyStarsUserHasEarned();
  headerUI->SetActive(true);
  if (bq::Camera* cam = bq::Camera::main()) {
    cam->entity().SetLocalPosition({0, 0, 0});
    cam->orthographicSize = kStartCameraSize;
  }
  isEnableTouchGamePlay = false;
  GameMaster::isGameStart = true;
  star = 0;
  GameMaster::Screen->Blackout();
}

// Taps reach the level only once the one-second fade has finished.
void GameplayController::FadeLevelIn() {
  GameMaster::Screen->FadeOut(kLevelFadeSeconds, [self = bq::Ref<GameplayController>(this)] {
    if (self) self->isEnableTouchGamePlay = true;
  });
}

void GameplayController::CreateLevel() {
  ResetForLevelStart();
  // Every attempt starts from the same clock and the same random numbers:
  // its first physics step is step 0, whatever ran before.
  entity().engine().RestartFixedSteps();
  GameRandom::Seed(static_cast<uint32_t>(GameMaster::Profile->currentLevel));
  pendingTaps_.clear();
  demonstration = false;
  onDemonstrationWon = nullptr;
  if (levelPanel) entity().engine().Destroy(levelPanel.get());
  levelPanel.reset();
  UpdateBackgroundAndMusic();
  ProfileController& profile = *GameMaster::Profile;
  if (profile.currentLevel <= profile.maxLevel) {
    std::string path = LevelPath(profile.currentLevel);
    bq::Entity* level = nullptr;
    if (auto tmpl = bq::Resources::Load<bq::Template>(path)) level = entity().engine().Instantiate(*tmpl, gameplayRoot.get());
    if (level) {
      level->SetLocalPosition({0, 0, 0});
      level->SetLocalRotation(bq::Quat::Identity());
      level->SetLocalScale({1, 1, 1});
      level->layer = gameplayRoot->layer;
      levelPanel = level;
    } else {
      // The fade below still runs, so the header (exit to menu, retry) works
      // over an empty level instead of a black screen with nothing enabled.
      bq::Log::Error("GAMEPLAY CONTROLLER: Couldn't load level: " + path);
    }
    bq::Resources::UnloadUnusedAssets();
    FadeLevelIn();
  } else {
    bq::Log::Info("THAT WAS THE LAST LEVEL - Loading Ending Screen!");
    entity().engine().LoadScene("Ending");
  }
  RefitCamera();
}

void GameplayController::RefitCamera() {
  if (CameraFit::current) CameraFit::current->Setup();
}

void GameplayController::UpdateBackgroundAndMusic() {
  if (!GameMaster::Profile) {
    bq::Log::Warning("GAMEPLAY CONTROLLER: Can't access GameMaster.Profile to switch backgrounds!");
    return;
  }
  // Past the last world the last choice stays.
  if (const World* world = WorldTable::Get().WorldOf(GameMaster::Profile->currentLevel)) {
    updateCurrentBackgroundPath = world->background;
    updateCurrentMusicPath = world->music;
  }
  // A retry or a level of the same world keeps the background and the music.
  if (currentBackgroundPath == updateCurrentBackgroundPath) return;
  auto tmpl = bq::Resources::Load<bq::Template>(updateCurrentBackgroundPath);
  if (!tmpl) {
    bq::Log::Error("GAMEPLAY CONTROLLER: Couldn't load: " + updateCurrentBackgroundPath);
    return;
  }
  if (backgroundInScene) entity().engine().Destroy(backgroundInScene.get());
  // Under the root the background keeps the template's own local placement.
  backgroundInScene = entity().engine().Instantiate(*tmpl, backgroundRoot.get());
  currentBackgroundPath = updateCurrentBackgroundPath;
  GameMaster::Sound->PlayBackgroundMusic(updateCurrentMusicPath, kMusicVolume, true);
}

void GameplayController::NextLevel() {
  ProfileController& profile = *GameMaster::Profile;
  lastLevel = profile.currentLevel;
  // Stored before the gate: a player held back already has the next world's
  // first level as current level.
  profile.currentLevel += 1;
  bq::Preferences::SetInt(ProfileController::string_currentLevel, profile.currentLevel);
  bq::Preferences::Save();
  profile.CacheHowManyStarsUserHasEarned();
  int threshold = 0;
  const WorldTable& worlds = WorldTable::Get();
  if (const World* next = worlds.GateAfter(lastLevel)) {
    const int ended = static_cast<int>(next - worlds.worlds.data());  // 1 for the first world
    bq::Log::Warning("END OF " + Ordinal(ended) + " WORLD - DO CHECKS!");
    threshold = next->starsToEnter;
  }
  // A world whose first level has been won was opened once and stays open.
  const bool entered = profile.unlockedLevel > lastLevel + 1;
  if (threshold > 0 && profile.totalStarsEarned < threshold && !entered) {
    GameMaster::Screen->CloseLevelComplete();
    notEnoughStarsUI->SetLocalScale({0, 0, 0});
    notEnoughStarsText->text = std::to_string(profile.totalStarsEarned) + " / " + std::to_string(threshold);
    notEnoughStarsUI->SetActive(true);
    bq::tween::Scale(notEnoughStarsUI.get(), 1.f, 1.f)->SetEase(bq::Ease::OutElastic);
    return;
  }
  CreateLevel();
}

void GameplayController::NotEnoughStarsMenuButton_OnClick() {
  GameMaster::Screen->FadeIn(-1, [] { bq::Engine::Current().LoadScene("Menu"); });
}

bool GameplayController::GroupBlocksWin(const char* group, const char* tag) const {
  if (!levelPanel) return false;
  bq::Entity* g = nullptr;
  for (bq::Entity* child : levelPanel->children())
    if (child->IsAlive() && child->name == group) {
      g = child;
      break;
    }
  if (!g) return false;
  for (bq::Entity* child : g->children())
    if (child->IsAlive() && child->tag == tag) return true;
  return false;
}

bool GameplayController::RescueBlocksWin() const {
  if (!levelPanel) return false;
  for (PlayerAndCageController* hero : levelPanel->GetComponentsInChildren<PlayerAndCageController>(true))
    if (!hero->freed || hero->freedBeforeZombies) return true;
  return false;
}

void GameplayController::CheckLevelComplete() {
  if (!GameMaster::isGameStart) return;  // no level in play, or already won
  if (GroupBlocksWin(string_Zombies, string_Zombie) || GroupBlocksWin(string_Characters, string_PlayerCage)) return;
  if (RescueBlocksWin()) return;
  if (demonstration) {
    // Shown, not played: nothing is stored and no dialog opens.
    isEnableTouchGamePlay = false;
    GameMaster::isGameStart = false;
    if (auto won = onDemonstrationWon) won();
    return;
  }
  isEnableTouchGamePlay = false;
  // The level scene always has a header and a dialog; a bare controller
  // (a piece's test) still records the win without them.
  if (headerUI) headerUI->SetActive(false);
  GameMaster::isGameStart = false;
  GameMaster::Profile->SaveGameData(star);
  GameMaster::timesLevelComplete += 1;
  LevelCompleteAnalytics();
  if (GameMaster::Screen) GameMaster::Screen->ShowLevelComplete();
}

void GameplayController::LevelCompleteAnalytics() {
  int level = GameMaster::Profile->currentLevel;
  int attempts = bq::Preferences::GetInt(ProfileController::string_attemptsAtLevel + std::to_string(level), 1);
  bq::AnalyticsResult result = bq::Analytics::CustomEvent(
      string_LevelComplete, {{"levelCompleted", level}, {"starsEarned", star}, {"attemptsTaken", attempts}});
  bq::Log::Info("GAMEPLAY CONTROLLER: LevelComplete analytics event: " + std::string(bq::AnalyticsResultName(result)));
}

void GameplayController::StartLevelEditorMode() {
  bq::Log::Warning(bq::Application::isEditor() ? "GAMEPLAY CONTROLLER: Started Level Editor Mode!"
                                               : "THIS METHOD SHOULD NEVER BE RUNNING ON THE DEVICE - SOMETHING IS WRONG!");
  ResetForLevelStart();
  UpdateBackgroundAndMusic();
  ProfileController& profile = *GameMaster::Profile;
  for (bq::Entity* child : gameplayRoot->children()) {
    std::string lower = child->name;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (!child->IsAlive() || !child->activeInHierarchy() || lower == "camera") continue;
    levelPanel = child;
    std::string digits = child->name;
    for (auto at = digits.find("Level_"); at != std::string::npos; at = digits.find("Level_")) digits.erase(at, 6);
    int number = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), number);
    bq::Preferences::SetInt(ProfileController::string_currentLevel, number);
    bq::Preferences::Save();
    profile.currentLevel = number;
    if (profile.maxLevel < number) profile.maxLevel = number;
    break;
  }
  FadeLevelIn();
  RefitCamera();
}

void GameplayController::TouchController() {
  if (!isEnableTouchGamePlay || !GameMaster::isGameStart || demonstration) return;
  int count = bq::Input::touchCount();
  if (count > 0) {
    // Each finger on its own; only a finger that touched down this frame taps.
    for (int i = 0; i < count; ++i) {
      touch = bq::Input::GetTouch(i);
      if (touch.phase != bq::TouchPhase::Began) continue;
      HandleTap(touch.position);
    }
  } else if (bq::Input::GetMouseButtonDown(0)) {
    // The mouse only without touches, so a touch screen never taps twice.
    bq::Vec3 mouse = bq::Input::mousePosition();
    HandleTap({mouse.x, mouse.y});
  }
}

void GameplayController::HandleTap(bq::Vec2 screenPosition) {
  bq::Camera* cam = bq::Camera::main();
  if (!cam) return;
  bq::Vec3 world = cam->ScreenToWorldPoint({screenPosition.x, screenPosition.y, 0});
  int n = bq::Physics2D::RaycastNonAlloc({world.x, world.y}, {0, 0}, results);
  // Colliders without a box (the cage) are passed over: a tap on the cage
  // over a box still reaches the box.
  for (int i = 0; i < n; ++i) {
    bq::Collider2D* collider = results[static_cast<size_t>(i)].collider;
    if (!collider || !collider->IsAlive()) continue;
    if (auto* box = collider->entity().GetComponent<BoxController>()) {
      QueueTap(*box);
      return;
    }
  }
}

void GameplayController::QueueTap(BoxController& box) {
  for (auto& pending : pendingTaps_)
    if (pending.get() == &box) return;
  pendingTaps_.emplace_back(&box);
}

void GameplayController::DeliverTaps() {
  if (pendingTaps_.empty() || !entity().engine().atStepBoundary()) return;
  auto taps = std::move(pendingTaps_);
  pendingTaps_.clear();
  // A tap that waited through a win or a dialog opening is dropped.
  if (!isEnableTouchGamePlay || !GameMaster::isGameStart) return;
  for (auto& box : taps)
    if (box) {
      if (AttemptRecorder::com) AttemptRecorder::com->Tapped(*box);
      box->OnTouch();
    }
}
