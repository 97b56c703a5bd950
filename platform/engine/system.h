#pragma once
// An engine facility that takes part in the frame (physics, input, audio,
// tweens, drawing). Systems are owned by the engine and run in the order
// they were added within each phase.
namespace bq {

class Entity;

class System {
 public:
  virtual ~System() = default;
  /// After the physics-step hooks and the routines waiting for a step.
  virtual void FixedStep(float /*dt*/) {}
  /// Before the frame hooks (input is read here).
  virtual void PreUpdate() {}
  /// After the frame hooks and routines (tweens advance here).
  virtual void PostUpdate(float /*dt*/) {}
  /// After the late hooks.
  virtual void Render() {}
  /// Before each picture is drawn, however it is asked for (Engine::PrepareDraw):
  /// a stepping system places its entities' drawn poses here.
  virtual void BeforeDraw() {}
  /// After the routines waiting for the end of the frame, before removals.
  virtual void EndOfFrame() {}
  /// Before the entities of the old scene are removed.
  virtual void SceneUnloading() {}
};

}  // namespace bq
