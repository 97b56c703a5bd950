#pragma once
// Curves that shape a value between two keys: the animation runtimes'
// interpolation (particle size and colour over life, skeleton keys).
// "Stepped" holds the first key's value until the next key.
#include <string_view>

#include "platform/engine/field_codec.h"

namespace bq {

enum class AnimEase {
  Linear,
  Stepped,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  OutBack,
};

/// Progress in [0, 1] at normalized time t (clamped to [0, 1]); Stepped is 0
/// until t reaches 1. OutBack overshoots a little before settling at 1.
float EvaluateEase(AnimEase ease, float t);

/// Reads an ease by name ("Linear", "InOutSine", ...); false when unknown.
bool ParseAnimEase(std::string_view name, AnimEase& out);

}  // namespace bq

BQ_ENUM_NAMES(bq::AnimEase, {
  {"Linear", bq::AnimEase::Linear}, {"Stepped", bq::AnimEase::Stepped},
  {"InSine", bq::AnimEase::InSine}, {"OutSine", bq::AnimEase::OutSine}, {"InOutSine", bq::AnimEase::InOutSine},
  {"InQuad", bq::AnimEase::InQuad}, {"OutQuad", bq::AnimEase::OutQuad}, {"InOutQuad", bq::AnimEase::InOutQuad},
  {"InCubic", bq::AnimEase::InCubic}, {"OutCubic", bq::AnimEase::OutCubic}, {"InOutCubic", bq::AnimEase::InOutCubic},
  {"OutBack", bq::AnimEase::OutBack},
});
