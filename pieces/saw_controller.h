#pragma once
// The saw: a blade moving under physics. It collects the stars it touches;
// boxes, zombies, portals and the cage react to it by its name, "Saw".
// During a level turn its body is frozen so it turns with the level.
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/type_info.h"

namespace bq {
class Rigidbody2D;
class SpriteRenderer;
}  // namespace bq

class SawController : public bq::Component {
 public:
  /// Extrapolating interpolation and continuous collision for fast saws.
  bool useHighPerformanceCollisions = false;

  static constexpr const char* string_PlayerCage = "Player Cage";
  static constexpr const char* string_Star = "Star";
  static constexpr const char* string_Effect_DestroySaw = "Effect_DestroySaw";

  static void Describe(bq::TypeBuilder<SawController>& t);

  /// Leaves the level-rotation events even when no disable hook ran (engine teardown).
  ~SawController() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnCollisionEnter2D(const bq::Collision2D& collision) override;
  void OnTriggerEnter2D(bq::Collider2D& other) override;

  /// Removes the saw with its sound and effect (lasers, sun bots, boxes, the cage).
  void Destroy();
  void CollisionController(bq::Entity& obj);
  void OnLevelRotatedStart();
  void OnLevelRotatedEnd();

  /// Counts a star in the level, plays its "snd_star_" sound and removes it.
  static void CollectStar(bq::Entity& star);

 private:
  bq::Ref<bq::Rigidbody2D> rgBody2d;
  bq::Ref<bq::SpriteRenderer> spriteRenderer;
};
