#pragma once
// A zombie: stands idle or walks back and forth, and dies when it touches
// anything whose tag holds "killzombie". All zombies share one frame-by-frame
// animation, re-skinned every frame from the zombie's own sprite folder.
#include <memory>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/type_info.h"

namespace bq {
class Sprite;
class SpriteAnimator;
class SpriteRenderer;
}  // namespace bq

class ZombieController : public bq::Component {
 public:
  /// The zombie's sprite folder under "Textures/Zombies/".
  std::string zombieName;
  bool isWalk = false;
  /// Walking speed; its sign gives the direction.
  float speedWalk = 5;

  static constexpr const char* string_Walk = "Walk";
  static constexpr const char* string_Idle = "Idle";
  static constexpr const char* string_Sprite = "Sprite";
  static constexpr const char* string_ZombiesFolder = "Textures/Zombies/";
  static constexpr const char* string_Effect_ZombieDead = "Effect_ZombieDead";

  static void Describe(bq::TypeBuilder<ZombieController>& t);

  void Start() override;
  void FixedUpdate() override;
  void LateUpdate() override;
  void OnCollisionEnter2D(const bq::Collision2D& collision) override;
  void OnTriggerEnter2D(bq::Collider2D& other) override;

  void CollisionController(bq::Entity& obj);
  /// Turns the "Sprite" child to face left (unturned art) or right (mirrored about y).
  void Facing(bool isLeft);

 private:
  void Walk();
  void Reskin();

  bq::Ref<bq::SpriteAnimator> animator;
  bq::Ref<bq::SpriteRenderer> spriteRenderer;
  bq::Ref<bq::Entity> spriteEntity;
  std::shared_ptr<bq::Sprite> reskinnedFrom_;  // the animator's picture last re-skinned
  std::shared_ptr<bq::Sprite> reskinned_;      // and the zombie's own picture put in its place
};
