#pragma once
// Carries a level piece along a chain of marker entities, one leg at a time:
// optional pauses at the markers, looping, per-leg durations, and turning to
// each marker's rotation. It pauses while the level turns and starts its
// current leg afresh afterwards.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/entity.h"
#include "platform/engine/math.h"
#include "platform/engine/type_info.h"
#include "platform/tween/ease.h"

namespace bq {
class Rigidbody2D;
class Sequence;
}  // namespace bq

class Waypoints : public bq::Component {
 public:
  /// The markers, visited in list order.
  std::vector<bq::Ref<bq::Entity>> waypoints;
  /// Move to each marker's world position.
  bool movement = true;
  /// Turn to each marker's rotation.
  bool rotation = false;
  /// Tween the transform even when the piece has a 2D body.
  bool forceTransformTweens = false;
  /// Seconds of every leg, unless customSpeed applies.
  float speed = 2;
  /// Seconds per leg (entry i: the leg to marker i); used only when it has
  /// exactly as many entries as `waypoints`.
  std::vector<float> customSpeed;
  bq::Ease moveEaseType = bq::Ease::InOutQuad;
  bq::Ease rotateEaseType = bq::Ease::InOutQuad;
  /// Pause at each marker, in seconds; 0 or less: none.
  float delayBetweenWaypoints = 0;
  /// After the last marker go on to the first; otherwise stop there.
  bool loopAtEnd = true;

  static constexpr const char* string_NoWaypoints = "WAYPOINTS: No waypoints setup!";

  static void Describe(bq::TypeBuilder<Waypoints>& t);
  /// Unsubscribes: an engine torn down runs no hooks, and the events outlive it.
  ~Waypoints() override;

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

  /// Ends all motion: no more moving or turning, the current leg is killed.
  void Stop();
  /// End angle of a body-driven turn from A's to B's rotation: the signed
  /// shortest difference between the headings of their forward (z) axes.
  float DoGetSignedAngle(const bq::Entity& a, const bq::Entity& b);
  void OnLevelRotatedStart();
  void OnLevelRotatedEnd();

  int currentWaypoint() const { return currentWaypoint_; }
  /// True from the first leg until the piece stops for good (its last
  /// marker reached without looping, no marker left, or Stop), pauses at
  /// markers and level turns included.
  bool travelling() const { return travelling_ && (movement || rotation); }
  float currentSpeed() const { return currentSpeed_; }

 private:
  void StartMoveRoutine();
  bq::Routine MoveRoutine();
  /// Moves `currentWaypoint_` on past destroyed markers; false when none is left ahead.
  bool SkipDeadMarkers();

  bq::Ref<bq::Rigidbody2D> rb2d;
  bq::Ref<bq::Entity> parentTransform;
  bq::RoutineHandle moveRoutine;
  std::shared_ptr<bq::Sequence> moveSequence;
  int currentWaypoint_ = 0;
  float currentSpeed_ = 0;
  bq::Vec3 forwardA, forwardB;
  float angleA = 0, angleB = 0;
  bool originalMovement = true, originalRotation = false;
  bool travelling_ = false;
};
