#pragma once
// The 2D physics of an engine: one world, stepped at the fixed rate. Each
// step moves bodies whose transforms were changed to them, runs the world,
// writes the bodies back to their transforms, finds trigger overlaps and
// then delivers the queued contact and trigger notifications.
//
// Install it before building entities that carry physics components.
// Gravity comes from the scene settings "gravity": [x, y] (default
// (0, -9.81)); a scene without that key keeps the current gravity.
#include <cstdint>
#include <memory>

#include "platform/engine/math.h"
#include "platform/engine/system.h"

namespace bq {

class Engine;
class PhysicsWorld;

class PhysicsSystem : public System {
 public:
  /// Adds the system to the engine (once) and returns it.
  static PhysicsSystem& Install(Engine& engine);
  /// The system of the current engine, or nullptr.
  static PhysicsSystem* Current();

  explicit PhysicsSystem(Engine& engine);
  ~PhysicsSystem() override;

  void FixedStep(float dt) override;
  /// Places the moving bodies' drawn poses between their last two steps.
  void BeforeDraw() override;

  /// Bodies are drawn between their steps (as their `interpolation` says);
  /// false draws every body at its stepped pose. Drawing never changes what
  /// the physics sees either way.
  bool drawBetweenSteps = true;

  Vec2 gravity() const;
  void SetGravity(Vec2 g);
  /// How far the clock is past the last step, in steps (0..1): the alpha for
  /// Rigidbody2D::InterpolatedPose.
  float StepFraction() const;
  /// A hash of every body's position, angle and velocities, for determinism checks.
  uint64_t StateHash() const;
  int stepCount() const { return steps_; }

  PhysicsWorld& world() { return *world_; }

 private:
  Engine& engine_;
  std::unique_ptr<PhysicsWorld> world_;
  int sceneLoadedId_ = 0;
  int steps_ = 0;
};

}  // namespace bq
