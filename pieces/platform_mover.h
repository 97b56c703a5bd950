#pragma once
// A platform that, when switched by the "RunSwitch" message, glides to a
// target position and/or turns to a target rotation over `speed` seconds,
// announcing the start and the end of the move to other pieces by named
// messages, so that moves can be chained.
#include <memory>
#include <string>
#include <vector>

#include "pieces/message_setup.h"
#include "platform/engine/component.h"
#include "platform/engine/entity.h"
#include "platform/engine/type_info.h"
#include "platform/tween/ease.h"

namespace bq {
class Rigidbody2D;
class Sequence;
}  // namespace bq

class PlatformMover : public bq::Component {
 public:
  /// Target position marker; none: no move.
  bq::Ref<bq::Entity> moveToTransform;
  /// Target rotation marker; none: no turn.
  bq::Ref<bq::Entity> rotateToTransform;
  /// Tween the transform even when the platform has a 2D body.
  bool forceTransformTweens = false;
  /// Only the first switch moves the platform.
  bool onlyRunOnce = true;
  /// Seconds of the move and of the turn.
  float speed = 1;
  bq::Ease moveEaseType = bq::Ease::InOutQuad;
  bq::Ease rotateEaseType = bq::Ease::InOutQuad;
  /// Played when a move starts; empty plays nothing.
  std::string playSound = "snd_movingPlatform";
  /// Sent, in list order, when a move starts.
  std::vector<MessageSetup> entitiesToMessageAtStart;
  /// Sent, in list order, when the move has finished.
  std::vector<MessageSetup> entitiesToMessage;

  static constexpr const char* string_RunSwitch = "RunSwitch";
  static constexpr const char* string_RunningEventsAtEnd = "PLATFORM MOVER: Running Events (At End)!";

  static void Describe(bq::TypeBuilder<PlatformMover>& t);

  void Start() override;

  /// Named-message receiver: restarts the switch routine.
  void RunSwitch();
  /// The move's sequence has completed: the end messages go out.
  void PlayEventsAtEnd();

  bool hasRun() const { return hasRun_; }

 private:
  bq::Routine SwitchRoutine();

  bq::Ref<bq::Rigidbody2D> rb2d;
  bool hasRun_ = false;
  bq::RoutineHandle theRoutine;
  std::shared_ptr<bq::Sequence> moveSequence;
};
