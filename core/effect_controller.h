#pragma once
// Short-lived visual effects at a world position, among the level's entities
// or on the interface, and the camera shake. Named effects come from a pool;
// others are loaded from "Prefabs/Effect/" and destroyed after a time.
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/template.h"
#include "platform/engine/type_info.h"

namespace bq {
class Camera;
class PoolManager;
}  // namespace bq

#define BQ_POOLED_EFFECTS(X)                                                                         \
  X(Effect_BoomBot_BlowUpEffect) X(Effect_BrokenBox) X(Effect_DestroySaw) X(Effect_Explosion)         \
  X(Effect_ForestBrokenBox) X(Effect_IceBrokenBox) X(Effect_VoidBrokenBox) X(Effect_PortalTeleport) \
  X(Effect_Star) X(Effect_StarGameplay)

class EffectController : public bq::Component {
 public:
  static inline bq::Ref<EffectController> instance;
  bq::Ref<bq::Entity> gameplayRoot;
  bq::Ref<bq::Entity> uiRoot;
  bq::Ref<bq::Camera> GameplayCamera;
  bq::Ref<bq::Camera> UICamera;
  float shakeAmount = 5;
  float decreaseFactor = 1;
  float shakeCamera = 0;
  bool isShakeUICamera = false;
  std::shared_ptr<bq::Template> effectsPoolTemplate;
  static inline bq::Ref<bq::PoolManager> effectsPool;
  static inline bq::Ref<bq::Entity> SetupEffectT;

#define BQ_EFFECT_FIELD(name) std::shared_ptr<bq::Template> name;
  BQ_POOLED_EFFECTS(BQ_EFFECT_FIELD)
#undef BQ_EFFECT_FIELD
#define BQ_EFFECT_CONSTANT(name) static constexpr const char* string_##name = #name;
  BQ_POOLED_EFFECTS(BQ_EFFECT_CONSTANT)
#undef BQ_EFFECT_CONSTANT

  static void Describe(bq::TypeBuilder<EffectController>& t);

  void Awake() override;
  void Update() override;

  static void CreateEffect(const std::string& effectName, bq::Vec3 position, bool isOnUI, float timeToDestroy);
  static void CreateEffect(const std::shared_ptr<bq::Template>& obj_eff, bq::Vec3 position, bool isOnUI,
                           float timeToDestroy);
  static void ShakeCamera(float shake, bool isShakeUICamera);
  static std::shared_ptr<bq::Template> GetEffectTransformFromPool(std::string_view filename);
  static bq::Entity* SetupEffect(bq::Entity* parent, const std::shared_ptr<bq::Template>& tmpl, int layer,
                                 bq::Vec3 position);

 private:
  void ShakeCameraController();
  /// Puts the shaken camera back where the shake found it, unless something
  /// else has placed it since.
  void EndShake();

  bq::Ref<bq::Camera> shakenCamera_;  // the camera the shake offsets now
  bq::Vec3 shakeRest_;                // its place without the shake
  bq::Vec3 shakeOffset_;              // the offset given on the last frame
  static void CreateLoadedEffect(const bq::Template& tmpl, bq::Vec3 position, bool isOnUI, float timeToDestroy);
};
