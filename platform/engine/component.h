#pragma once
// Behaviours attach to entities as components. The engine calls the hooks
// below; a component overrides the ones it needs.
#include <cstdint>
#include <string>

#include "platform/engine/object.h"
#include "platform/engine/routine.h"

namespace bq {

class Entity;
class TypeInfo;
struct Collision2D;
class Collider2D;

class Component : public Object {
 public:
  ~Component() override;

  Entity& entity() const { return *entity_; }
  Entity* entityPtr() const { return entity_; }
  const TypeInfo* type() const { return type_; }
  /// Registered type name, or "" for unregistered components.
  const std::string& TypeName() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  /// Enabled, alive, and on an entity that is active in the hierarchy.
  bool IsActiveAndEnabled() const;

  // Hooks.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnCollisionEnter2D(const Collision2D&) {}
  virtual void OnCollisionExit2D(const Collision2D&) {}
  virtual void OnTriggerEnter2D(Collider2D&) {}
  virtual void OnTriggerStay2D(Collider2D&) {}
  virtual void OnTriggerExit2D(Collider2D&) {}

  /// Starts a timed routine owned by this component. It runs at once up to
  /// its first wait. It stops when the component or its entity is destroyed
  /// or the entity is deactivated.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

 private:
  friend class Entity;
  friend class Engine;
  friend class TemplateBuilder;
  Entity* entity_ = nullptr;
  const TypeInfo* type_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool onEnableCalled_ = false;  // OnEnable ran without a matching OnDisable
  bool destroyHooksRun_ = false;
};

}  // namespace bq
