#pragma once
// A particle system: bursts and a steady stream of small sprites that fly,
// fall, grow or shrink and fade over their lives. Simulated in scaled game
// time after the frame's updates (LateUpdate), drawn as one quad per particle.
//
// Random choices come from the system's own seeded source, so the same
// scene played twice shows the same particles. `randomSeed` 0 derives the
// seed from the entity's name and position at Play().
//
//   { "type": "ParticleSystem", "looping": false, "duration": 0.5,
//     "rateOverTime": 0, "bursts": [ { "time": 0, "count": 12 } ],
//     "startLifetime": [0.4, 0.7], "startSpeed": [1, 2], "startSize": 0.05,
//     "gravityModifier": 0.3, "shape": { "type": "Circle", "radius": 0.05 },
//     "colorOverLifetime": { "start": "#ffffffff", "end": "#ffffff00" },
//     "sprite": "Textures/Particles/spark", "sortingOrder": 10 }
#include <memory>
#include <vector>

#include "platform/render/anim/particle_settings.h"
#include "platform/render/anim/seeded_random.h"
#include "platform/render/renderable.h"
#include "platform/render/sprite.h"

namespace bq {

enum class SimulationSpace { Local, World };

class ParticleSystem : public Renderable {
 public:
  static void Describe(TypeBuilder<ParticleSystem>& t);

  void OnEnable() override;
  void LateUpdate() override;
  void Draw(DrawContext& ctx, const Camera& camera) override;

  // Author-set fields. Times in seconds, angles in degrees, sizes and speeds in world units.
  float duration = 5;           ///< length of one emission cycle
  bool looping = true;          ///< start a new cycle when one ends (else stop emitting)
  bool playOnAwake = true;      ///< Play() whenever the system is enabled
  FloatRange startLifetime{5};
  FloatRange startSpeed{5};
  FloatRange startSize{1};      ///< width of a particle; the height follows the sprite's shape
  FloatRange startRotation{0};
  FloatRange angularVelocity{0};  ///< degrees per second, counter-clockwise
  Color startColor = Color::White();
  float gravityModifier = 0;    ///< multiple of `gravity` pulling on each particle
  SimulationSpace simulationSpace = SimulationSpace::Local;  ///< Local: particles move with the entity
  int maxParticles = 1000;
  int randomSeed = 0;
  float rateOverTime = 10;      ///< particles per second while emitting
  std::vector<ParticleBurst> bursts;
  ParticleShape shape;
  FloatOverLife sizeOverLifetime;
  ColorOverLife colorOverLifetime;
  std::shared_ptr<Sprite> sprite;  ///< none: flat-coloured squares

  /// The world's pull for `gravityModifier` 1.
  static inline Vec2 gravity{0, -9.81f};

  /// Starts emitting from the beginning of a cycle (nothing when it already emits).
  void Play(bool withChildren = true);
  /// Stops emitting; live particles play out their lives.
  void Stop(bool withChildren = true);
  /// Removes every live particle.
  void Clear(bool withChildren = true);
  /// Emitting or holding live particles (in child systems too, when asked).
  bool IsAlive(bool withChildren = true) const;
  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return playing_ && emitting_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  /// Seconds into the current cycle.
  float time() const { return time_; }
  /// Advances the system by `dt` seconds (LateUpdate does this with the frame time).
  void Simulate(float dt);
  /// Emits `count` particles now, playing or not.
  void Emit(int count);

  struct Particle {
    Vec2 position, velocity;  ///< in the simulation space
    float age = 0, lifetime = 1;
    float size = 1, rotation = 0, angularVelocity = 0;
    Color color = Color::White();
  };
  const std::vector<Particle>& particles() const { return particles_; }

 private:
  void PlaySelf();
  void EmitCycleSpan(float from, float to, float frameEnd);
  void Spawn(float age);
  Vec2 LocalGravity() const;

  std::vector<Particle> particles_;
  SeededRandom random_;
  float time_ = 0;
  float rateCarry_ = 0;
  int plays_ = 0;
  bool playing_ = false;
  bool emitting_ = false;
};

}  // namespace bq

BQ_ENUM_NAMES(bq::SimulationSpace, {{"Local", bq::SimulationSpace::Local}, {"World", bq::SimulationSpace::World}});
