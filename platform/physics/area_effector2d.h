#pragma once
// Pushes the dynamic bodies inside the trigger colliders of its entity, on
// every physics step: a force along `forceAngle` (degrees; relative to the
// entity's rotation unless `useGlobalAngle`) of `forceMagnitude`, varied at
// random by up to ±`forceVariation`, and drag against their motion.
#include <cstdint>

#include "platform/engine/component.h"
#include "platform/engine/type_info.h"

namespace bq {

class PhysicsWorld;

class AreaEffector2D : public Component {
 public:
  static void Describe(TypeBuilder<AreaEffector2D>& t);
  ~AreaEffector2D() override;

  float forceAngle = 0;
  float forceMagnitude = 0;
  float forceVariation = 0;
  bool useGlobalAngle = false;
  /// Linear and angular drag on the bodies inside (per second).
  float drag = 0;
  float angularDrag = 0;
  /// Layers of the colliders it acts on.
  uint32_t colliderMask = 0xFFFFFFFFu;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  PhysicsWorld* world_ = nullptr;
};

}  // namespace bq
