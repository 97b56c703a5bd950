#pragma once
// The author-set parts of a particle system that are more than one number:
// value ranges, curves over a particle's life, bursts and the emission shape.
#include <string>
#include <vector>

#include "platform/engine/field_codec.h"
#include "platform/engine/type_info.h"
#include "platform/render/anim/anim_ease.h"

namespace bq {

/// A value picked uniformly in [min, max] for each particle. In data either
/// a number (min = max) or [min, max].
struct FloatRange {
  float min = 0, max = 0;
  FloatRange() = default;
  FloatRange(float v) : min(v), max(v) {}  // NOLINT: a single number is a range of one
  FloatRange(float lo, float hi) : min(lo), max(hi) {}
};

template <>
struct FieldCodec<FloatRange> {
  static bool Read(const nlohmann::json& j, FloatRange& out, LoadContext&, std::string& err) {
    if (json_value::IsNumber(j)) {
      float one = 0;
      if (!json_value::ReadNumber(j, one, err)) return false;
      out = FloatRange(one);
      return true;
    }
    float v[2] = {0, 0};
    if (!ReadFloats(j, v, 2, 2, err)) return err = "expected a number or [min, max]", false;
    out = {v[0], v[1]};
    return true;
  }
};

/// A multiplier that runs from `start` at birth to `end` at death.
struct FloatOverLife {
  float start = 1, end = 1;
  AnimEase ease = AnimEase::Linear;
  float Evaluate(float t) const { return mathf::LerpUnclamped(start, end, EvaluateEase(ease, t)); }
  static void Describe(RecordBuilder<FloatOverLife>& b) {
    b.Field("start", &FloatOverLife::start);
    b.Field("end", &FloatOverLife::end);
    b.Field("ease", &FloatOverLife::ease);
  }
};

/// A colour multiplier that runs from `start` at birth to `end` at death.
struct ColorOverLife {
  Color start = Color::White(), end = Color::White();
  AnimEase ease = AnimEase::Linear;
  Color Evaluate(float t) const {
    float k = EvaluateEase(ease, t);
    return {mathf::LerpUnclamped(start.r, end.r, k), mathf::LerpUnclamped(start.g, end.g, k),
            mathf::LerpUnclamped(start.b, end.b, k), mathf::LerpUnclamped(start.a, end.a, k)};
  }
  static void Describe(RecordBuilder<ColorOverLife>& b) {
    b.Field("start", &ColorOverLife::start);
    b.Field("end", &ColorOverLife::end);
    b.Field("ease", &ColorOverLife::ease);
  }
};

/// `count` particles at `time` seconds into each cycle of the system,
/// repeated `cycles` times `interval` seconds apart.
struct ParticleBurst {
  float time = 0;
  int count = 10;
  int cycles = 1;
  float interval = 0.01f;
  static void Describe(RecordBuilder<ParticleBurst>& b) {
    b.Field("time", &ParticleBurst::time);
    b.Field("count", &ParticleBurst::count);
    b.Field("cycles", &ParticleBurst::cycles);
    b.Field("interval", &ParticleBurst::interval);
  }
};

enum class ParticleShapeType { Point, Circle, Cone, Box };
}  // namespace bq

BQ_ENUM_NAMES(bq::ParticleShapeType, {{"Point", bq::ParticleShapeType::Point},
                                      {"Circle", bq::ParticleShapeType::Circle},
                                      {"Cone", bq::ParticleShapeType::Cone},
                                      {"Box", bq::ParticleShapeType::Box}});

namespace bq {

/// Where particles are born and which way they fly, in the system's own
/// frame (x right, y up):
///   Point  - at the origin, in any direction;
///   Circle - anywhere inside `radius`, flying outward from the centre;
///   Cone   - along a base of half-width `radius` on the x axis, flying up
///            (+y) within `angle` degrees either side;
///   Box    - anywhere inside `box` (width, height) around the origin, flying up.
struct ParticleShape {
  using Type = ParticleShapeType;
  Type type = Type::Point;
  float radius = 0.1f;
  float angle = 25;
  Vec2 box{1, 1};
  static void Describe(RecordBuilder<ParticleShape>& b) {
    b.Field("type", &ParticleShape::type);
    b.Field("radius", &ParticleShape::radius);
    b.Field("angle", &ParticleShape::angle);
    b.Field("box", &ParticleShape::box);
  }
};

}  // namespace bq
