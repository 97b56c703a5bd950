/*
 * Builds the ready-made tweens from getter and setter pairs around Tweener. The entity tweens go
 * through OnEntity, which wraps both functions so they check the entity first, then binds and
 * targets the new tween; Axis and Turn sit on top of it for one coordinate and for rotations.
 * Float has no entity and hands its values straight to the callback. End values are fixed at the
 * call, while start values of entity tweens are read when the tween first plays.
 */
#include "platform/tween/tweens.h"

#include "platform/tween/tween_system.h"

namespace bq::tween {

namespace {

// The lambdas hold handles, not pointers: a setter never touches a destroyed entity.
template <class T>
Ptr<T> OnEntity(Entity* e, std::function<T(Entity&)> get, std::function<void(Entity&, T)> set, T end,
                float duration, bool snapping = false) {
  Ref<Entity> ref(e);
  auto t = Tweener<T>::Create([ref, get] { return ref ? get(*ref) : T{}; },
                              [ref, set](T v) { if (ref) set(*ref, v); }, end, duration);
  // Create has already launched the tween, but the system moves it no earlier than its PostUpdate
  // loop, so the owner and target set here are in place before the first value is written.
  t->BindTo(e);
  t->SetTarget(e);
  if (snapping) t->SetSnapping(true);
  return t;
}

Ptr<float> Axis(Entity* e, int axis, bool local, float end, float duration, bool snapping) {
  auto read = [axis, local](Entity& en) {
    Vec3 p = local ? en.localPosition() : en.position();
    return axis == 0 ? p.x : axis == 1 ? p.y : p.z;
  };
  // Reads the position again at each step and replaces one coordinate, so tweens on different axes
  // can run together. With the entity at (1, 2, 3), axis 1 and v = 5 it writes (1, 5, 3).
  auto write = [axis, local](Entity& en, float v) {
    Vec3 p = local ? en.localPosition() : en.position();
    (axis == 0 ? p.x : axis == 1 ? p.y : p.z) = v;
    local ? en.SetLocalPosition(p) : en.SetPosition(p);
  };
  return OnEntity<float>(e, read, write, end, duration, snapping);
}

Ptr<Quat> Turn(Entity* e, bool local, Quat end, float duration) {
  return OnEntity<Quat>(
      e, [local](Entity& en) { return local ? en.localRotation() : en.rotation(); },
      [local](Entity& en, Quat q) { local ? en.SetLocalRotation(q) : en.SetRotation(q); }, end, duration);
}

}  // namespace

Ptr<float> Float(float from, float to, float duration, std::function<void(float)> onValue) {
  auto t = Tweener<float>::Create([from] { return from; }, std::move(onValue), to, duration);
  // Marks the start as given, so Startup does not ask the getter; the getter still serves
  // ChangeEndValue when that is told to read the start again.
  t->From(from);
  return t;
}

Ptr<Vec3> Move(Entity* e, Vec3 end, float duration, bool snapping) {
  return OnEntity<Vec3>(e, [](Entity& en) { return en.position(); },
                        [](Entity& en, Vec3 v) { en.SetPosition(v); }, end, duration, snapping);
}
Ptr<float> MoveX(Entity* e, float end, float d, bool snapping) { return Axis(e, 0, false, end, d, snapping); }
Ptr<float> MoveY(Entity* e, float end, float d, bool snapping) { return Axis(e, 1, false, end, d, snapping); }
Ptr<float> MoveZ(Entity* e, float end, float d, bool snapping) { return Axis(e, 2, false, end, d, snapping); }

Ptr<Vec3> LocalMove(Entity* e, Vec3 end, float duration, bool snapping) {
  return OnEntity<Vec3>(e, [](Entity& en) { return en.localPosition(); },
                        [](Entity& en, Vec3 v) { en.SetLocalPosition(v); }, end, duration, snapping);
}
Ptr<float> LocalMoveX(Entity* e, float end, float d, bool snapping) { return Axis(e, 0, true, end, d, snapping); }
Ptr<float> LocalMoveY(Entity* e, float end, float d, bool snapping) { return Axis(e, 1, true, end, d, snapping); }
Ptr<float> LocalMoveZ(Entity* e, float end, float d, bool snapping) { return Axis(e, 2, true, end, d, snapping); }

Ptr<Quat> Rotate(Entity* e, Quat end, float duration) { return Turn(e, false, end, duration); }
Ptr<Quat> Rotate(Entity* e, Vec3 eulerEnd, float duration) { return Turn(e, false, Quat::Euler(eulerEnd), duration); }
// The x and y angles are taken now, not when a delay ends, and become part of the end rotation.
// The blend takes the shortest arc, so from z = 0 an end of 270 turns 90 degrees the other way.
Ptr<Quat> RotateZ(Entity* e, float z, float duration) {
  Vec3 now = e ? e->eulerAngles() : Vec3{};
  return Turn(e, false, Quat::Euler(now.x, now.y, z), duration);
}
Ptr<Quat> LocalRotate(Entity* e, Quat end, float duration) { return Turn(e, true, end, duration); }
Ptr<Quat> LocalRotate(Entity* e, Vec3 eulerEnd, float duration) {
  return Turn(e, true, Quat::Euler(eulerEnd), duration);
}
Ptr<Quat> LocalRotateZ(Entity* e, float z, float duration) {
  Vec3 now = e ? e->localEulerAngles() : Vec3{};
  return Turn(e, true, Quat::Euler(now.x, now.y, z), duration);
}

Ptr<Vec3> Scale(Entity* e, Vec3 end, float duration) {
  return OnEntity<Vec3>(e, [](Entity& en) { return en.localScale(); },
                        [](Entity& en, Vec3 v) { en.SetLocalScale(v); }, end, duration);
}
// Each axis still starts from its own scale: (1, 2, 1) tweened to 2 is (1.5, 2, 1.5) at half
// progress.
Ptr<Vec3> Scale(Entity* e, float end, float duration) { return Scale(e, Vec3{end, end, end}, duration); }

int KillTweensOf(const void* target, bool complete) {
  // TweenSystem::Current() needs a current engine, so without one there is nothing to kill.
  if (!Engine::HasCurrent()) return 0;
  return TweenSystem::Current().KillTweensOf(target, complete);
}

}  // namespace bq::tween
