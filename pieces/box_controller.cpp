/*
 * Gives a level box its behaviour according to `boxType`. Start caches the components and sets up
 * the body, physics steps slide or turn the box, and taps and saw contacts are routed to Destroy,
 * MakeExplosion or HandleSwitch. Both ways of removing a box check IsAlive first, so whichever
 * comes first wins. Damage takes a separate path: OnDamage is the gate, and the routine it starts
 * holds that gate shut through a cool-down.
 */
#include "pieces/box_controller.h"

#include "core/effect_controller.h"
#include "core/game_master.h"
#include "core/profile_controller.h"
#include "core/sound_controller.h"
#include "core/world_table.h"
#include "pieces/saw_controller.h"
#include "pieces/slide_step.h"
#include "platform/engine/engine.h"
#include "platform/engine/entity.h"
#include "platform/engine/time.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/collision2d.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/sprite_renderer.h"

void BoxController::CreateEffect::Describe(bq::RecordBuilder<CreateEffect>& b) {
  b.Field("entityToCreate", &CreateEffect::entityToCreate);
  b.Field("timeToDestroy", &CreateEffect::timeToDestroy);
}

void BoxController::Describe(bq::TypeBuilder<BoxController>& t) {
  t.Field("boxType", &BoxController::boxType);
  t.Field("extraBoxColliders", &BoxController::extraBoxColliders);
  t.Field("powerExplosion", &BoxController::powerExplosion);
  t.Field("radiusExplosion", &BoxController::radiusExplosion);
  t.Field("speedMove", &BoxController::speedMove);
  t.Field("isVerticalMove", &BoxController::isVerticalMove);
  t.Field("rotateSpeed", &BoxController::rotateSpeed);
  t.Field("isRightRotate", &BoxController::isRightRotate);
  t.Field("createEffectsWhenDestroyed", &BoxController::createEffectsWhenDestroyed);
  t.Field("health", &BoxController::health);
  t.Field("allowDamage", &BoxController::allowDamage);
  t.Field("healthAt66", &BoxController::healthAt66);
  t.Field("healthAt33", &BoxController::healthAt33);
  t.Field("soundBreakFilepath", &BoxController::soundBreakFilepath);
  t.Field("destroyFilepath", &BoxController::destroyFilepath);
  t.Field("damageTimeOutActive", &BoxController::damageTimeOutActive);
  t.Field("onlySwitchOnce", &BoxController::onlySwitchOnce);
  t.Field("entitiesToMessage", &BoxController::entitiesToMessage);
  t.Field("reparentWhenSwitched", &BoxController::reparentWhenSwitched);
  t.Field("becomeStaticOnSwitch", &BoxController::becomeStaticOnSwitch);
  t.Field("becomeKinematicOnSwitch", &BoxController::becomeKinematicOnSwitch);
  t.Field("playSoundOnSwitch", &BoxController::playSoundOnSwitch);
  t.Message("OnTouch", &BoxController::OnTouch);
  t.Message("Destroy", &BoxController::Destroy);
  t.Message("MakeExplosion", &BoxController::MakeExplosion);
  t.Message("HandleSwitch", &BoxController::HandleSwitch);
}

void BoxController::Start() {
  spriteRenderer = entity().GetComponent<bq::SpriteRenderer>();
  boxCollider = entity().GetComponent<bq::BoxCollider2D>();
  rgBody2d = entity().GetComponent<bq::Rigidbody2D>();

  if (rgBody2d) {
    rgBody2d->collisionDetection = bq::CollisionDetectionMode2D::Continuous;
    // Frame blocks and tap-to-break blocks must not fall, so they are kinematic; plain and
    // explosive ones obey gravity. The five other kinds keep the body type they were authored
    // with.
    switch (boxType) {
      case BoxType::Fixed:
      case BoxType::CanBeDestroy:
        rgBody2d->SetBodyType(bq::RigidbodyType2D::Kinematic);
        break;
      case BoxType::Normal:
      case BoxType::CanMakeExplosion:
        rgBody2d->SetBodyType(bq::RigidbodyType2D::Dynamic);
        break;
      default:
        break;
    }
    rgBody2d->gravityScale = 0.8f;
  }

  if (boxType == BoxType::Fixed) {
    // Drawn a little larger than it collides, so neighbouring frame blocks
    // overlap on screen without their shapes jamming into each other.
    bq::Vec3 s = entity().localScale();
    auto grow = [](float v) { return v + v / 100 * kFixedGrowPercent; };
    entity().SetLocalScale({grow(s.x), grow(s.y), grow(s.z)});
    // The collider is scaled with the entity, so it has to shrink by about what the scale grew.
    // For a size and scale of 1: the scale becomes 1.0154, the size 0.9846, and the shape in the
    // world 0.9998, nearly what it was.
    auto shrink = [](bq::BoxCollider2D& c) {
      c.size = {c.size.x - c.size.x / 100 * kFixedGrowPercent, c.size.y - c.size.y / 100 * kFixedGrowPercent};
    };
    if (boxCollider) shrink(*boxCollider);
    for (auto& extra : extraBoxColliders)
      if (extra) shrink(*extra);
  }

  // Only a sprite still on the default layer is moved behind; a layer chosen by the author stays.
  if (spriteRenderer && spriteRenderer->sortingLayerName == string_Default)
    spriteRenderer->sortingLayerName = string_PlatformsBlocksBehind;
}

void BoxController::FixedUpdate() {
  // Once per physics step, with the step's length: a move handed over once
  // per frame would be replaced by the next frame's before the step applies
  // it, and the box would slow down as the frame rate rises.
  if (boxType == BoxType::CanRotate) Rotate();
  if (boxType == BoxType::CanMove && rgBody2d) SlideOneStep(*rgBody2d, speedMove, isVerticalMove);
}

// Turned once per physics step by the step's length, so the box stands at
// the same angle at every step whatever the frame rate.
void BoxController::Rotate() {
  // With the default rotateSpeed of 7 and a step of 0.02 seconds this is 7 * 0.02 * 15 = 2.1 per
  // step, or 105 per second, in the unit Euler takes. isRightRotate selects the positive
  // direction.
  const float angle = rotateSpeed * bq::Time::deltaTime() * 15 * (isRightRotate ? 1.f : -1.f);
  entity().SetLocalRotation(entity().localRotation() * bq::Quat::Euler({0, 0, angle}));
}

// Solid contacts and triggers share one handler, so a saw or a marker acts the same whichever kind
// of collider it has.
void BoxController::OnCollisionEnter2D(const bq::Collision2D& collision) { CollisionController(collision.entity()); }

void BoxController::OnTriggerEnter2D(bq::Collider2D& other) { CollisionController(other.entity()); }

void BoxController::CollisionController(bq::Entity& obj) {
  // The sign of speedMove is the direction of travel: 7 becomes -7 at one marker and 7 again at
  // the next. The flip happens for any kind of box, but only CanMove reads the value.
  if (obj.name == string_BlockMoveBox) speedMove = -speedMove;
  if (obj.name != string_Saw) return;
  switch (boxType) {
    case BoxType::SawCanDestroy:
      Destroy();
      break;
    case BoxType::CanDestroySaw:
      if (auto* saw = obj.GetComponent<SawController>()) saw->Destroy();
      break;
    case BoxType::Switch:
      HandleSwitch();
      break;
    default:
      break;
  }
}

void BoxController::OnTouch() {
  if (boxType == BoxType::CanMakeExplosion)
    MakeExplosion();
  else if (boxType == BoxType::CanBeDestroy)
    Destroy();
}

void BoxController::Destroy() {
  // A box reached twice in one frame (a tap and a saw, two saws) breaks once.
  if (!entity().IsAlive()) return;
  CreateBreakableEffect(true, "");
  entity().engine().Destroy(&entity());
}

std::string BoxController::BrokenBoxEffectFor(int level) {
  // Past the last world a box breaks as in the first.
  const WorldTable& worlds = WorldTable::Get();
  const World* world = worlds.WorldOf(level);
  if (!world) world = worlds.Page(1);
  return world ? world->brokenBoxEffect : string_Effect_ForestBrokenBox;
}

void BoxController::CreateBreakableEffect(bool playSound, const std::string& soundPath) {
  // An empty path means the destroy sound, which is what Destroy asks for; a hit that leaves
  // health above zero passes the break sound instead.
  if (playSound && GameMaster::Sound) GameMaster::Sound->PlaySound(soundPath.empty() ? destroyFilepath : soundPath, -1);
  const int level = GameMaster::Profile ? GameMaster::Profile->currentLevel : 1;
  EffectController::CreateEffect(BrokenBoxEffectFor(level), entity().position(), false, 2);
}

void BoxController::MakeExplosion() {
  if (!entity().IsAlive()) return;
  const bq::Vec3 at = entity().position();
  if (GameMaster::Sound) GameMaster::Sound->PlaySound("snd_explosion", GameMaster::Sound->volume + 0.15f);
  EffectController::CreateEffect(string_Effect_Explosion, at, false, 0.6f);
  for (const CreateEffect& effect : createEffectsWhenDestroyed)
    if (effect.entityToCreate) EffectController::CreateEffect(effect.entityToCreate, at, false, effect.timeToDestroy);
  EffectController::ShakeCamera(-1, false);

  // Out of the simulation first, so the box's own collider is not found.
  entity().SetActive(false);
  // `results` has 50 slots, so at most 50 colliders are handled per explosion. gameplayLayer keeps
  // colliders on other layers out of the search.
  const int n = bq::Physics2D::OverlapCircleNonAlloc({at.x, at.y}, radiusExplosion, results, gameplayLayer);
  for (int i = 0; i < n; ++i) {
    bq::Collider2D* c = results[i];
    if (!c || !c->IsAlive()) continue;
    bq::Entity& hit = c->entity();
    if (hit.tag == string_Player) continue;
    if (auto* body = hit.GetComponent<bq::Rigidbody2D>())
      AddExplosionForce(*body, powerExplosion, at, radiusExplosion);
  }
  // Removed directly and not through Destroy(), so the broken-box sound and effect do not play on
  // top of the explosion's.
  entity().engine().Destroy(&entity());
}

void BoxController::AddExplosionForce(bq::Rigidbody2D& body, float expForce, bq::Vec3 expPosition, float expRadius) {
  const bq::Vec3 d = body.entity().position() - expPosition;
  const float dist = d.Length();
  // The push falls off in a straight line, and expRadius must be above zero. With a force of 300
  // and a radius of 0.6, a body 0.15 away gets 0.75 * 300 = 225 and one 0.3 away gets 150. The
  // clamp below matters because a collider can reach into the circle while its body's position
  // lies outside; without it the factor would turn negative and pull.
  float factor = 1 - dist / expRadius;
  if (factor <= 0) factor = 0;
  // A body exactly at the centre has no direction to go in; it gets a zero push instead of a
  // division by zero.
  const bq::Vec3 dir = dist > 1e-5f ? d / dist : bq::Vec3{};
  const bq::Vec3 force = dir * (expForce * factor);
  // Force mode acts over one physics step and depends on mass: 150 on a mass of 1 during a
  // 0.02-second step adds a speed of 3.
  body.AddForce({force.x, force.y}, bq::ForceMode2D::Force);
}

void BoxController::OnDamage(float damage, float damageTimeout) {
  if (!allowDamage || damageTimeOutActive) return;
  StartRoutine(DamageTimeOut(damage, damageTimeout));
}

bq::Routine BoxController::DamageTimeOut(float damage, float damageTimeout) {
  damageTimeOutActive = true;
  health -= damage;
  if (health > 0) CreateBreakableEffect(true, soundBreakFilepath);
  if (health <= 66 && !health66) {
    health66 = true;
    if (spriteRenderer) spriteRenderer->sprite = healthAt33;
  } else if (health <= 33 && !health33) {
    health33 = true;
    if (spriteRenderer) spriteRenderer->sprite = healthAt66;
  } else if (health <= 0) {
    Destroy();
  }
  // Hits that arrive during this wait are dropped by OnDamage, not queued. The length comes from
  // the hit that started it, so a timeout of 0.5 lets through about two hits a second.
  co_await bq::Seconds(damageTimeout);
  damageTimeOutActive = false;
}

void BoxController::HandleSwitch() {
  if (onlySwitchOnce && hasSwitched_) return;
  // Set before the messages go out, so a one-time switch whose message leads back to this box does
  // not fire again. A repeatable switch sets it too, but only hasSwitched() then makes use of it.
  hasSwitched_ = true;
  if (reparentWhenSwitched) entity().SetParent(reparentWhenSwitched.get(), true);
  if (rgBody2d) {
    if (becomeStaticOnSwitch) rgBody2d->SetBodyType(bq::RigidbodyType2D::Static);
    // Applied after the static case, so kinematic wins when both flags are set.
    if (becomeKinematicOnSwitch) {
      rgBody2d->SetBodyType(bq::RigidbodyType2D::Kinematic);
      rgBody2d->SetVelocity({0, 0});
      rgBody2d->SetAngularVelocity(0);
    }
  }
  if (!playSoundOnSwitch.empty() && GameMaster::Sound) GameMaster::Sound->PlaySound(playSoundOnSwitch, -1);
  // Sent last, when the box already has its new parent and body type, so receivers find it in its
  // final state.
  MessageSetup::SendAll(entitiesToMessage);
}
