#include "pieces/platform_mover.h"

#include "core/game_master.h"
#include "core/sound_controller.h"
#include "platform/engine/log.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/tween/sequence.h"
#include "platform/tween/tweens.h"

void PlatformMover::MessageSetup::Describe(bq::RecordBuilder<MessageSetup>& b) {
  b.Field("go", &MessageSetup::go);
  b.Field("methodName", &MessageSetup::methodName);
}

void PlatformMover::Describe(bq::TypeBuilder<PlatformMover>& t) {
  t.Field("moveToTransform", &PlatformMover::moveToTransform);
  t.Field("rotateToTransform", &PlatformMover::rotateToTransform);
  t.Field("forceTransformTweens", &PlatformMover::forceTransformTweens);
  t.Field("onlyRunOnce", &PlatformMover::onlyRunOnce);
  t.Field("speed", &PlatformMover::speed);
  t.Field("moveEaseType", &PlatformMover::moveEaseType);
  t.Field("rotateEaseType", &PlatformMover::rotateEaseType);
  t.Field("playSound", &PlatformMover::playSound);
  t.Field("entitiesToMessageAtStart", &PlatformMover::entitiesToMessageAtStart);
  t.Field("entitiesToMessage", &PlatformMover::entitiesToMessage);
  t.Message(string_RunSwitch, &PlatformMover::RunSwitch);
  t.Message("PlayEventsAtEnd", &PlatformMover::PlayEventsAtEnd);
}

void PlatformMover::Start() {
  rb2d = entity().GetComponent<bq::Rigidbody2D>();
  // The markers stay where they were authored while the platform moves, and
  // follow the level when its group moves or turns.
  if (bq::Entity* parent = entity().parent()) {
    if (moveToTransform) moveToTransform->SetParent(parent, true);
    if (rotateToTransform) rotateToTransform->SetParent(parent, true);
  }
}

void PlatformMover::RunSwitch() {
  if (theRoutine) StopRoutine(theRoutine);
  theRoutine = StartRoutine(SwitchRoutine());
}

bq::Routine PlatformMover::SwitchRoutine() {
  // A second switch in the same frame replaces this one before it gets here.
  // The move starts on the next step boundary, so it runs the same at any
  // frame rate.
  co_await bq::StepBoundary(true);
  moveSequence = bq::Sequence::Create();
  moveSequence->BindTo(this);
  if (onlyRunOnce && hasRun_) co_return;
  hasRun_ = true;
  SendAll(entitiesToMessageAtStart);
  if (!playSound.empty() && GameMaster::Sound) GameMaster::Sound->PlaySound(playSound, -1);

  bq::Entity* self = &entity();
  if (!rb2d || forceTransformTweens) {
    if (moveToTransform)
      moveSequence->Join(bq::tween::Move(self, moveToTransform->position(), speed)->SetEase(moveEaseType));
    if (rotateToTransform)
      moveSequence->Join(bq::tween::Rotate(self, rotateToTransform->rotation(), speed)->SetEase(rotateEaseType));
  } else {
    bq::Rigidbody2D* rb = rb2d.get();
    if (moveToTransform) {
      bq::Vec3 p = moveToTransform->position();
      moveSequence->Join(bq::tween::To<bq::Vec2>(
                             rb, [rb] { return rb->position(); }, [rb](bq::Vec2 v) { rb->MovePosition(v); },
                             bq::Vec2{p.x, p.y}, speed)
                             ->SetEase(moveEaseType));
    }
    if (rotateToTransform) {
      // The signed shortest difference is the end angle itself: a platform
      // standing at 30 degrees with its marker at 90 turns to 60.
      float end = bq::mathf::DeltaAngle(self->eulerAngles().z, rotateToTransform->eulerAngles().z);
      moveSequence->Join(bq::tween::To<float>(
                             rb, [rb] { return rb->rotation(); }, [rb](float a) { rb->MoveRotation(a); }, end, speed)
                             ->SetEase(rotateEaseType));
    }
  }
  moveSequence->OnComplete([this] { PlayEventsAtEnd(); });
}

void PlatformMover::PlayEventsAtEnd() {
  bq::Log::Info(string_RunningEventsAtEnd);
  SendAll(entitiesToMessage);
}

void PlatformMover::SendAll(const std::vector<MessageSetup>& list) {
  for (const MessageSetup& m : list)
    if (m.IsUsable()) m.go->SendMessage(m.methodName);
}
