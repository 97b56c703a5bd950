#pragma once
// Easing curves: the standard Penner set. Each maps the normalized time t in
// [0, 1] to a progress value that is exactly 0 at t = 0 and exactly 1 at
// t = 1 (back and elastic overshoot in between).
#include <string_view>

#include "platform/engine/field_codec.h"

namespace bq {

enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InElastic, OutElastic, InOutElastic,
  InBack, OutBack, InOutBack,
  InBounce, OutBounce, InOutBounce,
};

/// Tuning of the back and elastic curves.
struct EaseShape {
  static constexpr float kDefaultOvershoot = 1.70158f;  ///< back: how far it swings past
  static constexpr float kDefaultAmplitude = 1.0f;      ///< elastic: height of the swings (at least 1)
  static constexpr float kDefaultPeriod = 0.3f;         ///< elastic: length of one swing, in normalized time
  float overshootOrAmplitude = -1;  ///< < 0: the curve's default
  float period = -1;                ///< elastic only, normalized time; <= 0: the default
};

/// Progress at normalized time t (clamped to [0, 1]).
float Evaluate(Ease ease, float t, EaseShape shape = {});

/// The curve's name as used in data files ("OutElastic").
std::string_view EaseName(Ease ease);

}  // namespace bq

BQ_ENUM_NAMES(bq::Ease, {
  {"Linear", bq::Ease::Linear},
  {"InSine", bq::Ease::InSine}, {"OutSine", bq::Ease::OutSine}, {"InOutSine", bq::Ease::InOutSine},
  {"InQuad", bq::Ease::InQuad}, {"OutQuad", bq::Ease::OutQuad}, {"InOutQuad", bq::Ease::InOutQuad},
  {"InCubic", bq::Ease::InCubic}, {"OutCubic", bq::Ease::OutCubic}, {"InOutCubic", bq::Ease::InOutCubic},
  {"InQuart", bq::Ease::InQuart}, {"OutQuart", bq::Ease::OutQuart}, {"InOutQuart", bq::Ease::InOutQuart},
  {"InQuint", bq::Ease::InQuint}, {"OutQuint", bq::Ease::OutQuint}, {"InOutQuint", bq::Ease::InOutQuint},
  {"InExpo", bq::Ease::InExpo}, {"OutExpo", bq::Ease::OutExpo}, {"InOutExpo", bq::Ease::InOutExpo},
  {"InCirc", bq::Ease::InCirc}, {"OutCirc", bq::Ease::OutCirc}, {"InOutCirc", bq::Ease::InOutCirc},
  {"InElastic", bq::Ease::InElastic}, {"OutElastic", bq::Ease::OutElastic}, {"InOutElastic", bq::Ease::InOutElastic},
  {"InBack", bq::Ease::InBack}, {"OutBack", bq::Ease::OutBack}, {"InOutBack", bq::Ease::InOutBack},
  {"InBounce", bq::Ease::InBounce}, {"OutBounce", bq::Ease::OutBounce}, {"InOutBounce", bq::Ease::InOutBounce},
});
