#pragma once
// Where a widget sits relative to its parent's rectangle or to the screen.
// The anchor points (`min`, `max`) are fractions of the target rectangle;
// `position` is the offset of the widget's pivot from the anchor reference
// point. When `min` and `max` differ on an axis the widget stretches: its
// size on that axis is the target's extent times (max - min) plus `sizeDelta`.
#include "platform/engine/math.h"
#include "platform/engine/type_info.h"

namespace bq {

struct UIAnchor {
  enum class Target { None, Parent, Screen };
  /// Shorthands for the anchor points; Custom uses `min` and `max` as set.
  enum class Preset { Custom, Center, Left, Right, Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Stretch };

  Target target = Target::None;  ///< None: the transform's local position is the authority
  Preset preset = Preset::Custom;
  Vec2 min{0.5f, 0.5f};
  Vec2 max{0.5f, 0.5f};
  Vec2 position{};   ///< anchored position, reference pixels
  Vec2 sizeDelta{};  ///< added to the stretched size

  /// The anchor points after the preset.
  Vec2 EffectiveMin() const;
  Vec2 EffectiveMax() const;

  static void Describe(RecordBuilder<UIAnchor>& r);
};

}  // namespace bq

BQ_ENUM_NAMES(bq::UIAnchor::Target, {{"None", bq::UIAnchor::Target::None},
                                     {"Parent", bq::UIAnchor::Target::Parent},
                                     {"Screen", bq::UIAnchor::Target::Screen}});
BQ_ENUM_NAMES(bq::UIAnchor::Preset, {{"Custom", bq::UIAnchor::Preset::Custom},
                                     {"Center", bq::UIAnchor::Preset::Center},
                                     {"Left", bq::UIAnchor::Preset::Left},
                                     {"Right", bq::UIAnchor::Preset::Right},
                                     {"Top", bq::UIAnchor::Preset::Top},
                                     {"Bottom", bq::UIAnchor::Preset::Bottom},
                                     {"TopLeft", bq::UIAnchor::Preset::TopLeft},
                                     {"TopRight", bq::UIAnchor::Preset::TopRight},
                                     {"BottomLeft", bq::UIAnchor::Preset::BottomLeft},
                                     {"BottomRight", bq::UIAnchor::Preset::BottomRight},
                                     {"Stretch", bq::UIAnchor::Preset::Stretch}});
