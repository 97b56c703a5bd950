/*
 * Resolves a UIAnchor's preset into its two fractional anchor points and lists the fields for data
 * records. The stored min and max count only while the preset is Custom.
 */
#include "platform/ui/ui_anchor.h"

namespace bq {

namespace {
struct Points {
  Vec2 min, max;
};

// Fractions run from the bottom left, so y = 1 is the top edge. Point presets give min equal to
// max, which means no stretch; Stretch on a 200-wide target with sizeDelta.x of -20 gives a width
// of 180.
Points PresetPoints(UIAnchor::Preset p) {
  using P = UIAnchor::Preset;
  switch (p) {
    case P::Center: return {{0.5f, 0.5f}, {0.5f, 0.5f}};
    case P::Left: return {{0, 0.5f}, {0, 0.5f}};
    case P::Right: return {{1, 0.5f}, {1, 0.5f}};
    case P::Top: return {{0.5f, 1}, {0.5f, 1}};
    case P::Bottom: return {{0.5f, 0}, {0.5f, 0}};
    case P::TopLeft: return {{0, 1}, {0, 1}};
    case P::TopRight: return {{1, 1}, {1, 1}};
    case P::BottomLeft: return {{0, 0}, {0, 0}};
    case P::BottomRight: return {{1, 0}, {1, 0}};
    case P::Stretch: return {{0, 0}, {1, 1}};
    case P::Custom: break;
  }
  return {};
}
}  // namespace

Vec2 UIAnchor::EffectiveMin() const { return preset == Preset::Custom ? min : PresetPoints(preset).min; }
Vec2 UIAnchor::EffectiveMax() const { return preset == Preset::Custom ? max : PresetPoints(preset).max; }

void UIAnchor::Describe(RecordBuilder<UIAnchor>& r) {
  r.Field("target", &UIAnchor::target);
  r.Field("preset", &UIAnchor::preset);
  r.Field("min", &UIAnchor::min);
  r.Field("max", &UIAnchor::max);
  r.Field("position", &UIAnchor::position);
  r.Field("sizeDelta", &UIAnchor::sizeDelta);
}

}  // namespace bq
