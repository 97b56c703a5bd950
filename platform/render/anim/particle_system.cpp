/*
 * Emits, moves and draws particles. LateUpdate hands the frame time to Simulate, which first moves
 * and expires the particles it has, then walks the emission clock through one or more spans of the
 * cycle and spawns what falls due in each. Two flags hold the state: emission can end while live
 * particles keep the system playing, and a later Simulate ends that once they are gone. Random
 * picks are taken in a fixed order, so reordering them in Spawn changes what a given seed
 * produces.
 */
#include "platform/render/anim/particle_system.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "platform/engine/engine.h"
#include "platform/render/draw_context.h"

namespace bq {

namespace {

// Shortest cycle Simulate works with. At a duration of 0 a looping system would get empty spans
// and never use up the frame time.
constexpr float kMinDuration = 0.001f;

// A fixed value draws nothing from the random source, so turning one setting into a range shifts
// the later picks of the same seed.
float Pick(SeededRandom& r, FloatRange range) { return range.min == range.max ? range.min : r.Range(range.min, range.max); }

Vec2 Rotated(Vec2 v, float degrees) {
  float c = std::cos(degrees * kDeg2Rad), s = std::sin(degrees * kDeg2Rad);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// Widened to 64 bits so that PlaySelf can shift the pattern by 32 without losing any of it.
uint64_t Bits(float f) {
  uint32_t u = 0;
  std::memcpy(&u, &f, sizeof u);
  return u;
}

}  // namespace

void ParticleSystem::Describe(TypeBuilder<ParticleSystem>& t) {
  Renderable::DescribeRenderable(t);
  t.Field("duration", &ParticleSystem::duration);
  t.Field("looping", &ParticleSystem::looping);
  t.Field("playOnAwake", &ParticleSystem::playOnAwake);
  t.Field("startLifetime", &ParticleSystem::startLifetime);
  t.Field("startSpeed", &ParticleSystem::startSpeed);
  t.Field("startSize", &ParticleSystem::startSize);
  t.Field("startRotation", &ParticleSystem::startRotation);
  t.Field("angularVelocity", &ParticleSystem::angularVelocity);
  t.Field("startColor", &ParticleSystem::startColor);
  t.Field("gravityModifier", &ParticleSystem::gravityModifier);
  t.Field("simulationSpace", &ParticleSystem::simulationSpace);
  t.Field("maxParticles", &ParticleSystem::maxParticles);
  t.Field("randomSeed", &ParticleSystem::randomSeed);
  t.Field("rateOverTime", &ParticleSystem::rateOverTime);
  t.Field("bursts", &ParticleSystem::bursts);
  t.Field("shape", &ParticleSystem::shape);
  t.Field("sizeOverLifetime", &ParticleSystem::sizeOverLifetime);
  t.Field("colorOverLifetime", &ParticleSystem::colorOverLifetime);
  t.Field("sprite", &ParticleSystem::sprite);
}

void ParticleSystem::OnEnable() {
  if (playOnAwake) PlaySelf();
}

void ParticleSystem::LateUpdate() { Simulate(entity().engine().deltaTime()); }

void ParticleSystem::Play(bool withChildren) {
  if (!withChildren) return PlaySelf();
  for (ParticleSystem* p : entity().GetComponentsInChildren<ParticleSystem>()) p->PlaySelf();
}

void ParticleSystem::PlaySelf() {
  // A second Play must not reseed or restart a running cycle. A system that has stopped emitting
  // does restart, and keeps the particles still in flight.
  if (isEmitting()) return;
  ++plays_;
  uint64_t seed = randomSeed != 0 ? static_cast<uint64_t>(randomSeed) : SeededRandom::Hash(entity().name);
  if (randomSeed == 0) {
    Vec3 p = entity().position();
    seed ^= (Bits(p.x) << 32) ^ (Bits(p.y) << 7) ^ Bits(p.z);
  }
  // The play count gives successive plays different seeds, while the whole series still repeats
  // from run to run.
  random_.Seed(seed ^ (static_cast<uint64_t>(plays_) * 0x9E3779B97F4A7C15ull));
  time_ = 0;
  rateCarry_ = 0;
  playing_ = true;
  emitting_ = true;
}

void ParticleSystem::Stop(bool withChildren) {
  if (!withChildren) {
    emitting_ = false;
    // With particles left the system stays playing until Simulate sees the last one expire.
    playing_ = !particles_.empty();
    return;
  }
  for (ParticleSystem* p : entity().GetComponentsInChildren<ParticleSystem>(true)) p->Stop(false);
}

void ParticleSystem::Clear(bool withChildren) {
  if (!withChildren) {
    particles_.clear();
    if (!emitting_) playing_ = false;
    return;
  }
  for (ParticleSystem* p : entity().GetComponentsInChildren<ParticleSystem>(true)) p->Clear(false);
}

bool ParticleSystem::IsAlive(bool withChildren) const {
  if (isEmitting() || !particles_.empty()) return true;
  if (!withChildren) return false;
  for (ParticleSystem* p : entity().GetComponentsInChildren<ParticleSystem>())
    if (p != this && p->IsAlive(false)) return true;
  return false;
}

Vec2 ParticleSystem::LocalGravity() const {
  Vec2 g = gravity * gravityModifier;
  if (simulationSpace == SimulationSpace::World || gravityModifier == 0) return g;
  // Local particles live in the entity's frame, so the world's pull is converted into it.
  // Otherwise they would fall sideways under a rotated entity.
  return entity().worldToLocal().MultiplyVector(Vec3(g)).xy();
}

void ParticleSystem::Simulate(float dt) {
  if (dt < 0) dt = 0;
  Vec2 g = LocalGravity();
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity += g * dt;
    p.position += p.velocity * dt;
    p.rotation += p.angularVelocity * dt;
  }
  // Expired particles go before emission to free room under maxParticles. Emission follows the
  // motion step because Spawn already accounts for a new particle's age within this frame.
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

  float cycle = std::max(duration, kMinDuration);
  float left = dt;
  while (isEmitting() && left > 0) {
    if (time_ >= cycle) time_ = 0;
    float span = std::min(left, cycle - time_);
    // The last argument is the frame's end on this span's clock. With a looping 5 second cycle at
    // 4.8 and dt 0.5, the calls are (4.8, 5, 5.3) and then (0, 0.3, 0.3).
    EmitCycleSpan(time_, time_ + span, time_ + left);
    time_ += span;
    left -= span;
    if (time_ >= cycle) {
      if (looping)
        time_ = 0;
      else
        emitting_ = false;
    }
  }
  if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::EmitCycleSpan(float from, float to, float frameEnd) {
  if (rateOverTime > 0) {
    float before = rateCarry_;
    rateCarry_ += rateOverTime * (to - from);
    int n = static_cast<int>(std::floor(rateCarry_));
    rateCarry_ -= static_cast<float>(n);
    for (int k = 0; k < n; ++k) {
      // Births fall where the running total crosses a whole number. At rate 10 with 0.5 carried
      // over, a span from 0 to 0.25 reaches 3, so three particles are born at 0.05, 0.15 and 0.25.
      float born = from + (static_cast<float>(k) + 1.f - before) / rateOverTime;
      Spawn(std::max(0.f, frameEnd - born));
    }
  }
  for (const ParticleBurst& b : bursts) {
    for (int c = 0; c < std::max(1, b.cycles); ++c) {
      float at = b.time + static_cast<float>(c) * b.interval;
      // The span is half-open, so a burst on the border of two spans fires once, in the later one.
      if (at < from || at >= to) continue;
      for (int i = 0; i < b.count; ++i) Spawn(frameEnd - at);
    }
  }
}

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) Spawn(0);
  // An idle system becomes playing without emitting, and Simulate ends that when the particles
  // have died.
  if (!particles_.empty()) playing_ = true;
}

void ParticleSystem::Spawn(float age) {
  if (static_cast<int>(particles_.size()) >= maxParticles) return;
  Vec2 pos, dir{0, 1};
  switch (shape.type) {
    case ParticleShapeType::Point: {
      float a = random_.Range(0, 360);
      dir = Rotated({1, 0}, a);
      break;
    }
    case ParticleShapeType::Circle: {
      float a = random_.Range(0, 360);
      dir = Rotated({1, 0}, a);
      // The square root spreads births evenly over the disc: a quarter of them fall within half
      // the radius. A plain random factor would crowd the centre.
      pos = dir * (shape.radius * std::sqrt(random_.Value()));
      break;
    }
    case ParticleShapeType::Cone:
      pos = {random_.Range(-shape.radius, shape.radius), 0};
      dir = Rotated({0, 1}, random_.Range(-shape.angle, shape.angle));
      break;
    case ParticleShapeType::Box:
      pos = {random_.Range(-shape.box.x / 2, shape.box.x / 2), random_.Range(-shape.box.y / 2, shape.box.y / 2)};
      break;
  }
  Particle p;
  // The lower bound keeps Draw from dividing an age by a zero lifetime.
  p.lifetime = std::max(Pick(random_, startLifetime), 1e-4f);
  p.size = Pick(random_, startSize);
  p.rotation = Pick(random_, startRotation);
  p.angularVelocity = Pick(random_, angularVelocity);
  p.color = startColor;
  float speed = Pick(random_, startSpeed);
  if (simulationSpace == SimulationSpace::World) {
    Mat4 m = entity().localToWorld();
    pos = m.MultiplyPoint(Vec3(pos)).xy();
    // Normalized so that the entity's scale moves the birth point but leaves the speed alone.
    dir = m.MultiplyVector(Vec3(dir)).xy().Normalized();
  }
  // Tested after the picks, so a particle that would already be dead still uses up its random
  // draws.
  if (age >= p.lifetime) return;
  Vec2 g = LocalGravity();
  p.age = age;
  p.velocity = dir * speed + g * age;
  // Exact motion under constant pull. Speed 2 upward with gravity -10 and age 0.1 puts it 0.2 -
  // 0.05 = 0.15 above its birth point.
  p.position = pos + dir * (speed * age) + g * (0.5f * age * age);
  p.rotation += p.angularVelocity * age;
  particles_.push_back(p);
}

void ParticleSystem::Draw(DrawContext& ctx, const Camera&) {
  if (particles_.empty()) return;
  Texture* texture = sprite ? sprite->texture.get() : nullptr;
  Rect uv = sprite ? sprite->uvRect() : Rect{0, 0, 1, 1};
  float aspect = sprite && sprite->rect.width > 0 ? sprite->rect.height / sprite->rect.width : 1.f;
  bool local = simulationSpace == SimulationSpace::Local;
  Mat4 m = DrawMatrix();
  float z = entity().position().z;
  for (const Particle& p : particles_) {
    float t = p.age / p.lifetime;
    float size = p.size * sizeOverLifetime.Evaluate(t);
    Color color = p.color * colorOverLifetime.Evaluate(t);
    if (size <= 0 || color.a <= 0) continue;
    Vec2 hx = Rotated({size / 2, 0}, p.rotation), hy = Rotated({0, size * aspect / 2}, p.rotation);
    std::array<Vec2, 4> c = {p.position - hx - hy, p.position + hx - hy, p.position + hx + hy, p.position - hx + hy};
    std::array<Vec3, 4> corners;
    // World particles are already placed, so they take only their depth from the entity.
    for (int i = 0; i < 4; ++i) corners[i] = local ? m.MultiplyPoint(Vec3(c[i])) : Vec3(c[i].x, c[i].y, z);
    ctx.DrawQuad(texture, uv, corners, color);
  }
}

}  // namespace bq
