#pragma once
// Starting tweens: on an entity's transform, or on any value through a
// getter and a setter (a camera's orthographic size, a 2D body's position or
// angle, a UI rectangle's anchored position, a colour or an alpha).
//
// The entity tweens are bound to their entity and target it: once the entity
// is destroyed they end without callbacks, and KillTweensOf(entity) stops them.
// Pass an owner to To() whenever the setter touches an object that may go away.
#include <functional>

#include "platform/engine/entity.h"
#include "platform/tween/sequence.h"
#include "platform/tween/tweener.h"

namespace bq::tween {

template <class T>
using Ptr = typename Tweener<T>::Ptr;

/// Tweens a value from the getter's current reading to `end`.
template <class T>
Ptr<T> To(std::function<T()> getter, std::function<void(T)> setter, T end, float duration) {
  return Tweener<T>::Create(std::move(getter), std::move(setter), end, duration);
}
/// The same, bound to (and targeting) `owner`: it stops silently when the owner is destroyed.
template <class T>
Ptr<T> To(const Object* owner, std::function<T()> getter, std::function<void(T)> setter, T end, float duration) {
  auto t = To<T>(std::move(getter), std::move(setter), end, duration);
  t->BindTo(owner);
  t->SetTarget(owner);
  return t;
}
/// A float from `from` to `to`, handed to `onValue` at every step.
Ptr<float> Float(float from, float to, float duration, std::function<void(float)> onValue);

// World and local position, all axes or one.
Ptr<Vec3> Move(Entity* e, Vec3 end, float duration, bool snapping = false);
Ptr<float> MoveX(Entity* e, float end, float duration, bool snapping = false);
Ptr<float> MoveY(Entity* e, float end, float duration, bool snapping = false);
Ptr<float> MoveZ(Entity* e, float end, float duration, bool snapping = false);
Ptr<Vec3> LocalMove(Entity* e, Vec3 end, float duration, bool snapping = false);
Ptr<float> LocalMoveX(Entity* e, float end, float duration, bool snapping = false);
Ptr<float> LocalMoveY(Entity* e, float end, float duration, bool snapping = false);
Ptr<float> LocalMoveZ(Entity* e, float end, float duration, bool snapping = false);

// Rotation along the shortest arc: to a full rotation, to Euler angles
// (degrees), or about z only (keeping the other two angles as they are now).
Ptr<Quat> Rotate(Entity* e, Quat end, float duration);
Ptr<Quat> Rotate(Entity* e, Vec3 eulerEnd, float duration);
Ptr<Quat> RotateZ(Entity* e, float zDegrees, float duration);
Ptr<Quat> LocalRotate(Entity* e, Quat end, float duration);
Ptr<Quat> LocalRotate(Entity* e, Vec3 eulerEnd, float duration);
Ptr<Quat> LocalRotateZ(Entity* e, float zDegrees, float duration);

// Local scale, per axis or uniform.
Ptr<Vec3> Scale(Entity* e, Vec3 end, float duration);
Ptr<Vec3> Scale(Entity* e, float end, float duration);

/// Kills the tweens that target `target` (an entity for the tweens above).
int KillTweensOf(const void* target, bool complete = false);

}  // namespace bq::tween
