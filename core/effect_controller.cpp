/*
 * Spawns visual effects and shakes a camera. Both CreateEffect overloads pick a root for the
 * effect, then go either through SetupEffect, which spawns from the shared pool, or through
 * CreateLoadedEffect, which instantiates a copy and schedules its destruction. CreateEffect and
 * ShakeCamera are static and work through `instance`, so until Awake has set it they do nothing.
 * ShakeCamera only records a request; Update turns it into one camera offset per frame.
 */
#include "core/effect_controller.h"

#include <cmath>

#include "core/game_random.h"
#include "platform/engine/engine.h"
#include "platform/engine/entity.h"
#include "platform/engine/resources.h"
#include "platform/engine/time.h"
#include "platform/pool/pool_manager.h"
#include "platform/pool/poolable.h"
#include "platform/render/anim/particle_system.h"
#include "platform/render/camera.h"

namespace {
// An effect is drawn by the camera of its layer, children included.
void SetLayerRecursively(bq::Entity* e, int layer) {
  e->layer = layer;
  for (bq::Entity* child : e->children()) SetLayerRecursively(child, layer);
}
}  // namespace

void EffectController::Describe(bq::TypeBuilder<EffectController>& t) {
  t.Field("gameplayRoot", &EffectController::gameplayRoot);
  t.Field("uiRoot", &EffectController::uiRoot);
  t.Field("GameplayCamera", &EffectController::GameplayCamera);
  t.Field("UICamera", &EffectController::UICamera);
  t.Field("shakeAmount", &EffectController::shakeAmount);
  t.Field("decreaseFactor", &EffectController::decreaseFactor);
  t.Field("effectsPoolTemplate", &EffectController::effectsPoolTemplate);
#define BQ_EFFECT_DESCRIBE(name) t.Field(#name, &EffectController::name);
  BQ_POOLED_EFFECTS(BQ_EFFECT_DESCRIBE)
#undef BQ_EFFECT_DESCRIBE
}

void EffectController::Awake() {
  instance = this;
  // The pool is static, so a controller that wakes while one is alive reuses it instead of
  // building another.
  if (!effectsPool && effectsPoolTemplate) {
    if (bq::Entity* pool = entity().engine().Instantiate(*effectsPoolTemplate, &entity()))
      effectsPool = pool->GetComponent<bq::PoolManager>();
  }
}

void EffectController::Update() { ShakeCameraController(); }

std::shared_ptr<bq::Template> EffectController::GetEffectTransformFromPool(std::string_view name) {
  if (!instance || !effectsPool) return nullptr;
// Expands to one comparison per name in BQ_POOLED_EFFECTS. A listed name whose template was not
// assigned gives null just as an unknown name does, and CreateEffect then tries the resources
// folder.
#define BQ_EFFECT_LOOKUP(field) \
  if (name == #field) return instance->field;
  BQ_POOLED_EFFECTS(BQ_EFFECT_LOOKUP)
#undef BQ_EFFECT_LOOKUP
  return nullptr;
}

void EffectController::CreateEffect(const std::string& effectName, bq::Vec3 position, bool isOnUI, float timeToDestroy) {
  if (!instance) return;
  bq::Entity* root = isOnUI ? instance->uiRoot.get() : instance->gameplayRoot.get();
  // A pooled effect does not use timeToDestroy; only the loaded copy below does.
  if (auto pooled = GetEffectTransformFromPool(effectName)) {
    SetupEffect(root, pooled, isOnUI ? 5 : 9, position);
    return;
  }
  auto tmpl = bq::Resources::Load<bq::Template>("Prefabs/Effect/" + effectName);
  if (tmpl) CreateLoadedEffect(*tmpl, position, isOnUI, timeToDestroy);
}

void EffectController::CreateEffect(const std::shared_ptr<bq::Template>& obj_eff, bq::Vec3 position, bool isOnUI,
                                    float timeToDestroy) {
  if (!instance || !obj_eff) return;
  bq::Entity* root = isOnUI ? instance->uiRoot.get() : instance->gameplayRoot.get();
  if (effectsPool) {
    SetupEffect(root, obj_eff, isOnUI ? 5 : 9, position);
    return;
  }
  CreateLoadedEffect(*obj_eff, position, isOnUI, timeToDestroy);
}

// Needs a live `instance`; both callers check it first.
void EffectController::CreateLoadedEffect(const bq::Template& tmpl, bq::Vec3 position, bool isOnUI, float timeToDestroy) {
  bq::Engine& engine = instance->entity().engine();
  bq::Entity* root = isOnUI ? instance->uiRoot.get() : instance->gameplayRoot.get();
  bq::Entity* e = engine.Instantiate(tmpl, root);
  if (!e) return;
  // The reset drops whatever placement the template had under the root. The world position must
  // come after it, or the reset would overwrite it.
  e->SetLocalPosition({0, 0, 0});
  e->SetLocalRotation(bq::Quat::Identity());
  e->SetLocalScale({1, 1, 1});
  SetLayerRecursively(e, bq::layers::NameToLayer(isOnUI ? "UI" : "Gameplay"));
  if (auto* ps = e->GetComponent<bq::ParticleSystem>()) ps->sortingOrder = 1000;
  e->SetPosition(position);
  engine.Destroy(e, timeToDestroy);
}

bq::Entity* EffectController::SetupEffect(bq::Entity* parent, const std::shared_ptr<bq::Template>& tmpl, int layer,
                                          bq::Vec3 position) {
  bq::Entity* spawned = effectsPool ? effectsPool->Spawn(tmpl, parent) : nullptr;
  // Holds the latest result, null included, so a failed spawn also clears the previous one.
  SetupEffectT = spawned;
  // Layer and position are applied only under a parent; without one the entity is returned as the
  // pool spawned it.
  if (spawned && parent) {
    spawned->SetParent(parent, false);
    spawned->SetLocalPosition({0, 0, 0});
    spawned->SetLocalRotation(bq::Quat::Identity());
    spawned->SetLocalScale({1, 1, 1});
    SetLayerRecursively(spawned, layer);
    spawned->SetPosition(position);
  }
  return spawned;
}

void EffectController::ShakeCamera(float shake, bool isShakeUICamera) {
  if (!instance) return;
  // The value is a time budget, not a strength, and it replaces what is left of a running shake.
  // With -1 and a decreaseFactor of 1 the shake lasts about 0.35 of delta time.
  instance->shakeCamera = shake == -1 ? 0.35f : shake;
  instance->isShakeUICamera = isShakeUICamera;
}

// Each frame of a shake offsets the camera from its resting place; the end
// of the shake puts it back there. A camera moved meanwhile by someone else
// (a level start, the rescue zoom) rests at its new place instead.
void EffectController::ShakeCameraController() {
  if (shakeCamera > 0) {
    bq::Camera* cam = isShakeUICamera ? UICamera.get() : GameplayCamera.get();
    // On a change of camera the old one is put back first; only then is the new camera's place
    // read as its rest, before any offset touches it.
    if (cam != shakenCamera_.get()) {
      EndShake();
      if (cam) {
        shakenCamera_ = cam;
        shakeRest_ = cam->entity().localPosition();
        shakeOffset_ = {};
      }
    } else if (cam && cam->entity().localPosition() != shakeRest_ + shakeOffset_) {
      // For example, with rest (0,0,-10) and offset (1,2,0) the camera should stand at (1,2,-10);
      // found at (5,0,-10), it takes that as its rest.
      shakeRest_ = cam->entity().localPosition();
    }
    if (cam) {
      // A random point inside the unit sphere.
      bq::Vec3 p;
      // Draws from the enclosing cube and rejects points outside the sphere, which keeps the
      // spread even. About 52% of draws pass, so two tries are typical.
      do {
        p = {LooksRandom::Range(-1.f, 1.f), LooksRandom::Range(-1.f, 1.f), LooksRandom::Range(-1.f, 1.f)};
      } while (p.Length() > 1.f);
      shakeOffset_ = p * shakeAmount;
      cam->entity().SetLocalPosition(shakeRest_ + shakeOffset_);
    }
    // Runs down even when there is no camera, so a request cannot wait and fire later.
    shakeCamera -= bq::Time::deltaTime() * decreaseFactor;
  } else {
    shakeCamera = 0;
    EndShake();
  }
}

void EffectController::EndShake() {
  if (shakenCamera_ && shakenCamera_->entity().localPosition() == shakeRest_ + shakeOffset_)
    shakenCamera_->entity().SetLocalPosition(shakeRest_);
  // Cleared whether or not the camera was moved back, so repeated calls on idle frames do nothing
  // and the next shake reads a fresh rest.
  shakenCamera_.reset();
}
