#pragma once
// One beam of a laser box: every physics step a ray from the beam along its
// direction, relative to the box, reaching 10 units or the first thing it
// meets. Saws it touches are destroyed; boxes that accept damage wear down.
#include <cstdint>

#include "platform/engine/component.h"
#include "platform/engine/entity.h"
#include "platform/engine/math.h"
#include "platform/engine/type_info.h"
#include "platform/physics/collision2d.h"

namespace bq {
class LineRenderer;
}

enum class LazerDirection : int32_t { Up = 0, Down = 1, Left = 2, Right = 3 };

class Lazer : public bq::Component {
 public:
  /// Beam direction relative to the parent (the laser box).
  LazerDirection direction = LazerDirection::Up;
  /// Layers the beam can hit (the gameplay layer alone by default).
  int layerMask = 1 << 9;
  /// Effect entity kept at the beam's end point.
  bq::Ref<bq::Entity> lazerParticleEffect;

  static constexpr float kLength = 10;
  static constexpr float kDamage = 34;
  static constexpr float kDamageTimeout = 2;
  /// Boxes take no damage this soon after the attempt started.
  static constexpr float kNoDamageAfterLoad = 1;

  static void Describe(bq::TypeBuilder<Lazer>& t);

  void Start() override;
  void OnEnable() override;
  void FixedUpdate() override;

  /// Casts the beam once: draws it, places its end effect, acts on what it hits.
  void Step();
  const bq::RaycastHit2D& hit() const { return hit_; }

 private:
  /// Clears the line and runs a step at once, so that no stale beam shows.
  void Refresh();

  bq::Ref<bq::LineRenderer> lr;
  bq::RaycastHit2D hit_;
  bq::Vec3 cachedDirection;
  bool started_ = false;
};

BQ_ENUM_NAMES(LazerDirection, {{"Up", LazerDirection::Up},
                               {"Down", LazerDirection::Down},
                               {"Left", LazerDirection::Left},
                               {"Right", LazerDirection::Right}});
