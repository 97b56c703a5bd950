#include "pieces/waypoints.h"

#include <cmath>

#include "pieces/glide.h"
#include "pieces/rotate_level_flipper_offset.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/tween/sequence.h"
#include "platform/tween/tweens.h"

void Waypoints::Describe(bq::TypeBuilder<Waypoints>& t) {
  t.Field("waypoints", &Waypoints::waypoints);
  t.Field("movement", &Waypoints::movement);
  t.Field("rotation", &Waypoints::rotation);
  t.Field("forceTransformTweens", &Waypoints::forceTransformTweens);
  t.Field("speed", &Waypoints::speed);
  t.Field("customSpeed", &Waypoints::customSpeed);
  t.Field("moveEaseType", &Waypoints::moveEaseType);
  t.Field("rotateEaseType", &Waypoints::rotateEaseType);
  t.Field("delayBetweenWaypoints", &Waypoints::delayBetweenWaypoints);
  t.Field("loopAtEnd", &Waypoints::loopAtEnd);
  t.Message("Stop", &Waypoints::Stop);
}

void Waypoints::Awake() {
  // A turn's end that arrives without its start gives back the authored flags.
  originalMovement = movement;
  originalRotation = rotation;
}

Waypoints::~Waypoints() {
  RotateLevelFlipperOffset::OnLevelRotatedStart.Remove(this);
  RotateLevelFlipperOffset::OnLevelRotatedEnd.Remove(this);
}

void Waypoints::OnEnable() {
  RotateLevelFlipperOffset::OnLevelRotatedStart.Add(this, [this] { OnLevelRotatedStart(); });
  RotateLevelFlipperOffset::OnLevelRotatedEnd.Add(this, [this] { OnLevelRotatedEnd(); });
}

void Waypoints::OnDisable() {
  RotateLevelFlipperOffset::OnLevelRotatedStart.Remove(this);
  RotateLevelFlipperOffset::OnLevelRotatedEnd.Remove(this);
}

void Waypoints::OnDestroy() {
  OnDisable();
  // The tweens hold raw pointers to the entity or its body, so they must not outlive the piece.
  if (moveSequence) moveSequence->Kill();
}

void Waypoints::Start() {
  rb2d = entity().GetComponent<bq::Rigidbody2D>();
  if (waypoints.empty()) {
    bq::Log::Warning(string_NoWaypoints);
    // Passes the component, not the entity, so the piece itself stays in the level.
    entity().engine().Destroy(this);
    return;
  }
  // Markers join the piece's parent so they stay put while the piece moves
  // and follow the level's group when it moves or turns.
  if (bq::Entity* parent = entity().parent()) {
    parentTransform = parent;
    for (auto& marker : waypoints)
      if (marker) marker->SetParent(parent, true);
  }
  StartMoveRoutine();
}

void Waypoints::StartMoveRoutine() {
  travelling_ = true;
  // Two passes at once would both advance the index. At the end of a leg this handle belongs to
  // the very pass that is calling, so the call must stay the last thing MoveRoutine does.
  if (moveRoutine) StopRoutine(moveRoutine);
  moveRoutine = StartRoutine(MoveRoutine());
}

bool Waypoints::SkipDeadMarkers() {
  const int count = static_cast<int>(waypoints.size());
  // One look per marker keeps a looping list of dead markers from spinning forever. With three
  // markers, looping and index 2 dead, the index wraps to 0 and that marker is tested next.
  for (int tries = 0; tries < count; ++tries) {
    if (waypoints[static_cast<size_t>(currentWaypoint_)]) return true;
    if (currentWaypoint_ < count - 1)
      ++currentWaypoint_;
    else if (loopAtEnd)
      currentWaypoint_ = 0;
    else
      return false;
  }
  return false;
}

bq::Routine Waypoints::MoveRoutine() {
  // A marker destroyed during play (it may sit on a breakable box) is passed
  // over; with no marker left ahead the piece stays where it is.
  if (!SkipDeadMarkers()) {
    travelling_ = false;
    bq::Log::Info("WAYPOINTS: The gameObject '" + entity().name + "' has no marker left to move to.");
    co_return;
  }
  currentSpeed_ = customSpeed.size() == waypoints.size() ? customSpeed[currentWaypoint_] : speed;
  moveSequence = bq::Sequence::Create();
  moveSequence->BindTo(this);
  // Markers are read now, so markers that move with the level are followed.
  bq::Entity* marker = waypoints[currentWaypoint_].get();
  bq::Entity* self = &entity();
  const Glide glide{self, forceTransformTweens ? nullptr : rb2d.get(), currentSpeed_, moveEaseType, rotateEaseType};
  if (movement) glide.JoinMove(*moveSequence, *marker);
  if (rotation) glide.JoinTurn(*moveSequence, *marker, DoGetSignedAngle(*self, *marker));
  // Each leg and pause ends on a step boundary, so the journey keeps the
  // same pace at any frame rate.
  co_await moveSequence->WaitForCompletion();
  co_await bq::StepBoundary();
  if (delayBetweenWaypoints > 0) {
    co_await bq::Seconds(delayBetweenWaypoints);
    co_await bq::StepBoundary();
  }

  int count = static_cast<int>(waypoints.size());
  if (currentWaypoint_ < count - 1) {
    ++currentWaypoint_;
  } else if (loopAtEnd) {
    currentWaypoint_ = 0;
  } else {
    bq::Log::Info("WAYPOINTS: The gameObject '" + entity().name + "' completed it's movement.");
    travelling_ = false;
    co_return;
  }
  StartMoveRoutine();
}

float Waypoints::DoGetSignedAngle(const bq::Entity& a, const bq::Entity& b) {
  constexpr float kRadToDeg = 57.29578f;
  forwardA = a.rotation().Rotate({0, 0, 1});
  forwardB = b.rotation().Rotate({0, 0, 1});
  // With x as the first argument the angle counts from the +y axis: (1, 0) gives 90 and (0, 1)
  // gives 0.
  angleA = std::atan2(forwardA.x, forwardA.y) * kRadToDeg;
  angleB = std::atan2(forwardB.x, forwardB.y) * kRadToDeg;
  // Takes the short way round: headings of 170 and -170 give 20, not -340.
  return bq::mathf::DeltaAngle(angleA, angleB);
}

void Waypoints::Stop() {
  // A pass started while both flags are off adds no tweens, so the piece stays put.
  movement = false;
  rotation = false;
  travelling_ = false;
  if (moveSequence) moveSequence->Kill();
}

void Waypoints::OnLevelRotatedStart() {
  // Saved afresh at the start of a turn, so a mover stopped earlier is still stopped when the turn
  // ends.
  originalMovement = movement;
  originalRotation = rotation;
  movement = false;
  rotation = false;
  // The routine goes before its sequence: it waits on that sequence, and a kill could otherwise
  // wake it and send it on to the next marker.
  if (moveRoutine) StopRoutine(moveRoutine);
  moveRoutine = {};
  if (moveSequence) moveSequence->Kill();
}

void Waypoints::OnLevelRotatedEnd() {
  if (moveSequence) moveSequence->Kill();
  movement = originalMovement;
  rotation = originalRotation;
  // The leg gets its full duration again from wherever the piece now is: cut off after 1 of 2
  // seconds, it takes another 2.
  StartMoveRoutine();
}
