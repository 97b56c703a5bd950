#pragma once
// The sun robot, carried by a waypoint mover on its parent block. Everything
// its trigger area overlaps it harms on every physics step: saws are
// destroyed, boxes tagged "Box" wear down. Stop() halts the carrier; the
// caged hero calls it when the cage breaks.
#include "platform/engine/component.h"
#include "platform/engine/type_info.h"

namespace bq {
class Rigidbody2D;
}
class Waypoints;

class SunBot : public bq::Component {
 public:
  /// Damage passed to a box on every physics step of overlap.
  float damageToInflict = 34;
  /// Cool-down passed with it, in seconds.
  float damageTimeOut = 0.75f;

  static constexpr const char* string_Saw = "Saw";
  static constexpr const char* string_Box = "Box";

  static void Describe(bq::TypeBuilder<SunBot>& t);

  void Start() override;
  void OnTriggerStay2D(bq::Collider2D& other) override;

  /// Stops the carrying mover, if there is one. The bot itself goes on harming.
  void Stop();

 private:
  bq::Ref<bq::Rigidbody2D> rgBody2d;
  bq::Ref<Waypoints> waypoints;
};
