/*
 * Frees the caged hero when something with a deadly tag touches the cage. Start picks a trapped
 * animation and gathers the lasers and sun bots; both contact callbacks start RescueSequence,
 * which ignores other strikers, stops the gathered hazards, then opens the cage, starts the
 * celebration and asks for the win check in timed steps. Whether a zombie was alive at the strike
 * decides if the header goes and the camera zooms in.
 */
#include "play/player_and_cage_controller.h"

#include "core/game_master.h"
#include "core/game_random.h"
#include "core/level_screen.h"
#include "core/sound_controller.h"
#include "core/tags.h"
#include "pieces/lazer_controller.h"
#include "pieces/saw_controller.h"
#include "pieces/sun_bot.h"
#include "play/gameplay_controller.h"
#include "platform/engine/engine.h"
#include "platform/engine/entity.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/collision2d.h"
#include "platform/render/anim/particle_system.h"
#include "platform/render/anim/skeleton_animation.h"
#include "platform/render/camera.h"
#include "platform/render/renderable.h"
#include "platform/tween/tweens.h"

namespace {
constexpr float kBreakSeconds = 1.f;
constexpr float kCelebrateAfterOpenSeconds = 1.25f;
constexpr float kWinCheckSeconds = 2.5f;
constexpr float kZoomDelaySeconds = 0.5f;
constexpr float kZoomSeconds = 0.2f;
constexpr float kZoomSize = 0.25f;
constexpr float kOpenColliderWidth = 1.f;
}  // namespace

void PlayerAndCageController::Describe(bq::TypeBuilder<PlayerAndCageController>& t) {
  t.Field("cage", &PlayerAndCageController::cage);
  t.Field("cageParticleEffects", &PlayerAndCageController::cageParticleEffects);
  t.Field("skeletalAnimation", &PlayerAndCageController::skeletalAnimation);
  t.Field("playerSkeletalAnimation", &PlayerAndCageController::playerSkeletalAnimation);
}

void PlayerAndCageController::Start() {
  bc = entity().GetComponent<bq::BoxCollider2D>();
  if (playerSkeletalAnimation) {
    playerSkeletalAnimation->SetAnimation(0, GameRandom::Value() < 0.5f ? string_TrappedSad : string_TrappedFrantic,
                                          true);
    playerSkeletalAnimation->timeScale = 1.f;
  }
  // Only the hazards present now stop with the rescue; later ones keep going.
  CollectHazards();
}

void PlayerAndCageController::CollectHazards() {
  bq::Engine& engine = entity().engine();
  lazerControllers.clear();
  for (LazerController* l : engine.FindObjectsOfType<LazerController>()) lazerControllers.emplace_back(l);
  sunBots.clear();
  for (SunBot* s : engine.FindObjectsOfType<SunBot>()) sunBots.emplace_back(s);
}

void PlayerAndCageController::StopHazards() {
  for (auto& l : lazerControllers)
    if (l) l->DisableBeams();
  for (auto& s : sunBots)
    if (s) s->Stop();
}

void PlayerAndCageController::OnCollisionEnter2D(const bq::Collision2D& collision) {
  // The entity is handed over as a Ref because the routine outlives this callback and its
  // collision argument.
  StartRoutine(RescueSequence(&collision.entity()));
}

void PlayerAndCageController::OnTriggerEnter2D(bq::Collider2D& other) {
  StartRoutine(RescueSequence(&other.entity()));
}

// Timeline from the hit: "Broken" at 0 s, the cage opens at 1 s, the camera
// zooms from 1.5 s to 1.7 s, the hero celebrates from 2.25 s and the win
// check runs at 4.75 s.
bq::Routine PlayerAndCageController::RescueSequence(bq::Ref<bq::Entity> striker) {
  if (!striker || !TagHas(striker->tag, "killzombie")) co_return;
  freed = true;
  // Freed with a zombie still alive the level is lost, even should the zombie
  // fall later: the header (retry, exit) stays and the camera keeps the
  // whole level in view.
  const bool winning = !(GameMaster::Gameplay && GameMaster::Gameplay->ZombieAlive());
  // The outcome is decided once, at the strike, and kept for the whole sequence: a zombie that
  // falls during the one-second break does not bring the zoom back. Without a gameplay controller
  // the rescue counts as winning.
  if (!winning) freedBeforeZombies = true;
  if (winning && CameraFit::current) CameraFit::current->StopRefit();
  if (winning && GameMaster::Gameplay && GameMaster::Gameplay->headerUI) GameMaster::Gameplay->headerUI->SetActive(false);
  StopHazards();
  // Done before the first wait, as the striker may be gone after it. A striker without a
  // SawController is left as it is.
  if (auto* saw = striker->GetComponent<SawController>()) saw->Destroy();
  if (GameMaster::Sound) GameMaster::Sound->PlaySound("snd_hitZombie", 0.5f);
  if (skeletalAnimation) skeletalAnimation->SetAnimation(0, string_Broken, false);

  co_await bq::Seconds(kBreakSeconds);
  // Only the cage's renderable is switched off; the collider on this entity stays and just gets a
  // new width below.
  if (cage) cage->SetEnabled(false);
  if (GameMaster::Sound) GameMaster::Sound->PlaySound("snd_destroyBox", -1);
  for (auto& p : cageParticleEffects)
    if (p) p->Play();
  if (bc) bc->size.x = kOpenColliderWidth;
  // Zoom is a routine of its own, so its wait and the celebration's pass side by side: 1 + 0.5 =
  // 1.5 s for the camera, 1 + 1.25 = 2.25 s for the hero.
  if (winning) StartRoutine(Zoom());

  co_await bq::Seconds(kCelebrateAfterOpenSeconds);
  if (playerSkeletalAnimation) {
    playerSkeletalAnimation->SetAnimation(0, GameRandom::Value() < 0.5f ? string_VictoryDance : string_VictoryJump,
                                          true);
    playerSkeletalAnimation->timeScale = 1.25f;
  }
  // The callback captures nothing of this component and looks the gameplay controller up again
  // when it runs. A rescue that came too early asks for the check as well; freedBeforeZombies
  // marks it as lost.
  GameMaster::WaitAndRun(kWinCheckSeconds, [] {
    if (GameMaster::Gameplay) GameMaster::Gameplay->CheckLevelComplete();
  });
}

bq::Routine PlayerAndCageController::Zoom() {
  co_await bq::Seconds(kZoomDelaySeconds);
  bq::Camera* cam = bq::Camera::main();
  if (!cam || !playerSkeletalAnimation) co_return;
  if (GameMaster::Sound) GameMaster::Sound->PlaySound("snd_showHideDialog", -1);
  bq::tween::To<float>(
      cam, [cam] { return cam->orthographicSize; }, [cam](float v) { cam->orthographicSize = v; }, kZoomSize,
      kZoomSeconds)
      ->SetEase(bq::Ease::Linear);
  // The position is read after the delay, so the camera heads for where the hero is then. Both
  // tweens last 0.2 s with linear ease, so size and position arrive together.
  bq::Vec3 target = playerSkeletalAnimation->entity().position() + bq::Vec3{0, 0.1f, 0};
  bq::tween::Move(&cam->entity(), target, kZoomSeconds, false)->SetEase(bq::Ease::Linear);
}
