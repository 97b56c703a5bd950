#pragma once
// Every box of a level: blocks the player taps to break or blow up, fixed
// frame blocks, blocks that slide or turn, blocks a saw breaks or that break
// a saw, and switch blocks a saw sets off. `boxType` picks the kind.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "pieces/message_setup.h"
#include "platform/engine/component.h"
#include "platform/engine/entity.h"
#include "platform/engine/math.h"
#include "platform/engine/template.h"
#include "platform/engine/type_info.h"

namespace bq {
class BoxCollider2D;
class Collider2D;
class Rigidbody2D;
class Sprite;
class SpriteRenderer;
}  // namespace bq

class BoxController : public bq::Component {
 public:
  enum class BoxType : int32_t {
    Normal = 0,
    Fixed = 1,
    CanBeDestroy = 2,
    CanMakeExplosion = 3,
    CanMove = 4,
    SawCanDestroy = 5,
    CanDestroySaw = 6,
    CanRotate = 7,
    Switch = 8,
  };

  /// A named message sent when the switch fires (the shared record).
  using MessageSetup = ::MessageSetup;

  /// An extra effect template spawned when the box explodes.
  struct CreateEffect {
    std::shared_ptr<bq::Template> entityToCreate;
    float timeToDestroy = 2;
    static void Describe(bq::RecordBuilder<CreateEffect>& b);
  };

  // Author-set fields.
  BoxType boxType = BoxType::Normal;
  std::vector<bq::Ref<bq::BoxCollider2D>> extraBoxColliders;
  float powerExplosion = 300;
  float radiusExplosion = 0.6f;
  float speedMove = 7;
  bool isVerticalMove = false;
  float rotateSpeed = 7;
  bool isRightRotate = false;
  std::vector<CreateEffect> createEffectsWhenDestroyed;
  float health = 100;
  bool allowDamage = false;
  std::shared_ptr<bq::Sprite> healthAt66;
  std::shared_ptr<bq::Sprite> healthAt33;
  std::string soundBreakFilepath = "snd_break";
  std::string destroyFilepath = "snd_destroyBox";
  bool damageTimeOutActive = false;
  bool onlySwitchOnce = true;
  std::vector<MessageSetup> entitiesToMessage;
  bq::Ref<bq::Entity> reparentWhenSwitched;
  bool becomeStaticOnSwitch = false;
  bool becomeKinematicOnSwitch = false;
  std::string playSoundOnSwitch = "snd_bigSwitch";

  static constexpr const char* string_Default = "Default";
  static constexpr const char* string_PlatformsBlocksBehind = "Platforms & Blocks Behind";
  static constexpr const char* string_Saw = "Saw";
  static constexpr const char* string_BlockMoveBox = "BlockMoveBox";
  static constexpr const char* string_Effect_ForestBrokenBox = "Effect_ForestBrokenBox";
  static constexpr const char* string_Effect_Explosion = "Effect_Explosion";
  static constexpr const char* string_Player = "Player";
  /// How much larger a Fixed box is drawn than its collision shape, in percent.
  static constexpr float kFixedGrowPercent = 1.54f;

  static void Describe(bq::TypeBuilder<BoxController>& t);

  void Start() override;
  void FixedUpdate() override;
  void OnCollisionEnter2D(const bq::Collision2D& collision) override;
  void OnTriggerEnter2D(bq::Collider2D& other) override;

  /// A tap on the box (from the level's tap dispatch).
  void OnTouch();
  /// Breaks the box: its sound and effect, then the entity goes.
  void Destroy();
  void MakeExplosion();
  /// Pushes `body` away from `expPosition`, less the farther it is.
  static void AddExplosionForce(bq::Rigidbody2D& body, float expForce, bq::Vec3 expPosition, float expRadius);
  /// A hit by a laser or a sun bot; ignored unless damage is allowed and no cool-down runs.
  void OnDamage(float damage, float damageTimeout);
  void HandleSwitch();
  void CreateBreakableEffect(bool playSound, const std::string& soundPath);
  void CollisionController(bq::Entity& obj);

  /// The broken-box effect of a level number.
  static std::string BrokenBoxEffectFor(int level);
  bool hasSwitched() const { return hasSwitched_; }

 private:
  void Rotate();
  bq::Routine DamageTimeOut(float damage, float damageTimeout);

  bq::Ref<bq::SpriteRenderer> spriteRenderer;
  bq::Ref<bq::BoxCollider2D> boxCollider;
  bq::Ref<bq::Rigidbody2D> rgBody2d;
  uint32_t gameplayLayer = bq::layers::Mask(bq::layers::Gameplay);  // 512
  std::array<bq::Collider2D*, 50> results{};
  bool health66 = false;
  bool health33 = false;
  bool hasSwitched_ = false;
};

BQ_ENUM_NAMES(BoxController::BoxType, {{"Normal", BoxController::BoxType::Normal},
                                       {"Fixed", BoxController::BoxType::Fixed},
                                       {"CanBeDestroy", BoxController::BoxType::CanBeDestroy},
                                       {"CanMakeExplosion", BoxController::BoxType::CanMakeExplosion},
                                       {"CanMove", BoxController::BoxType::CanMove},
                                       {"SawCanDestroy", BoxController::BoxType::SawCanDestroy},
                                       {"CanDestroySaw", BoxController::BoxType::CanDestroySaw},
                                       {"CanRotate", BoxController::BoxType::CanRotate},
                                       {"Switch", BoxController::BoxType::Switch}});
