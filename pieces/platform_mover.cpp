#include "pieces/platform_mover.h"

#include "core/game_master.h"
#include "core/sound_controller.h"
#include "pieces/glide.h"
#include "platform/engine/log.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/tween/sequence.h"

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
  MessageSetup::SendAll(entitiesToMessageAtStart);
  if (!playSound.empty() && GameMaster::Sound) GameMaster::Sound->PlaySound(playSound, -1);

  bq::Entity* self = &entity();
  const Glide glide{self, forceTransformTweens ? nullptr : rb2d.get(), speed, moveEaseType, rotateEaseType};
  if (moveToTransform) glide.JoinMove(*moveSequence, *moveToTransform);
  // A body turns by the signed shortest difference, which is the end angle
  // itself: a platform standing at 30 degrees with its marker at 90 turns to 60.
  if (rotateToTransform)
    glide.JoinTurn(*moveSequence, *rotateToTransform,
                   bq::mathf::DeltaAngle(self->eulerAngles().z, rotateToTransform->eulerAngles().z));
  moveSequence->OnComplete([this] { PlayEventsAtEnd(); });
}

void PlatformMover::PlayEventsAtEnd() {
  bq::Log::Info(string_RunningEventsAtEnd);
  MessageSetup::SendAll(entitiesToMessage);
}

