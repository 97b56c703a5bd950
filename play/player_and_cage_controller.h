#pragma once
// The trapped hero and his cage. A deadly contact (a tag holding
// "killzombie") with the cage's own collider frees the hero: it stops the
// hazards, breaks the cage, zooms the camera onto the hero, starts his
// celebration and asks for the win check.
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/type_info.h"

namespace bq {
class BoxCollider2D;
class ParticleSystem;
class Renderable;
class SkeletonAnimation;
}  // namespace bq
class LazerController;
class SunBot;

class PlayerAndCageController : public bq::Component {
 public:
  // Found on the first frame.
  bq::Ref<bq::BoxCollider2D> bc;
  std::vector<bq::Ref<LazerController>> lazerControllers;
  std::vector<bq::Ref<SunBot>> sunBots;
  // Authored.
  bq::Ref<bq::Renderable> cage;
  std::vector<bq::Ref<bq::ParticleSystem>> cageParticleEffects;
  bq::Ref<bq::SkeletonAnimation> skeletalAnimation;
  bq::Ref<bq::SkeletonAnimation> playerSkeletalAnimation;
  /// Set by the first deadly strike on the cage: the hero is free. The win
  /// check waits for it, so no level can be won with the hero caged.
  bool freed = false;
  /// The hero was freed while a zombie still lived: the zombie has him, and
  /// the level can no longer be won.
  bool freedBeforeZombies = false;

  static constexpr const char* string_TrappedSad = "Trapped Sad";
  static constexpr const char* string_TrappedFrantic = "Trapped Frantic";
  static constexpr const char* string_VictoryDance = "Victory Dance";
  static constexpr const char* string_VictoryJump = "Victory Jump";
  static constexpr const char* string_Broken = "Broken";

  static void Describe(bq::TypeBuilder<PlayerAndCageController>& t);

  void Start() override;
  void OnCollisionEnter2D(const bq::Collision2D& collision) override;
  void OnTriggerEnter2D(bq::Collider2D& other) override;

 private:
  /// The laser controllers and sun bots present now.
  void CollectHazards();
  void StopHazards();
  bq::Routine RescueSequence(bq::Ref<bq::Entity> striker);
  bq::Routine Zoom();
};
