#pragma once
// Skeleton animation data: named animations of keyed bone transforms and
// slot changes, read from "<path>.skel.json" resources (type SkeletonData).
// Bones and slots are entities under the SkeletonAnimation's entity, found
// by name; their transforms and renderers as authored are the setup pose.
//
//   { "animations": {
//       "Trapped Sad": {
//         "duration": 1.2,
//         "bones": {
//           "Head": {
//             "rotate":    [ { "time": 0, "value": -4, "curve": "InOutSine" }, { "time": 0.6, "value": 4 } ],
//             "translate": [ { "time": 0, "value": [0, 0] }, { "time": 0.6, "value": [0, 0.01] } ],
//             "scale":     [ { "time": 0, "value": [1, 1] } ] } },
//         "slots": {
//           "Cage": {
//             "color":  [ { "time": 0, "value": "#ffffffff" }, { "time": 1, "value": [1, 1, 1, 0] } ],
//             "alpha":  [ { "time": 0, "value": 1 } ],
//             "sprite": [ { "time": 0.5, "value": "Textures/Cage/cage_broken" }, { "time": 1, "value": null } ] } } } } }
//
// Bone keys are relative to the setup pose: "translate" is added to the
// local position, "rotate" (degrees about z, counter-clockwise) to the local
// angle, "scale" multiplies the local scale. Slot keys act on the entity's
// SpriteRenderer: "color" replaces its colour, "alpha" only its alpha, and
// "sprite" shows the sprite at a resource path (null: none).
// A key's "curve" shapes the way to the next key: "Linear" (the default),
// "Stepped" (hold until the next key) or an ease such as "InOutSine",
// "OutQuad", "OutBack" (see anim_ease.h). Sprite keys are always stepped.
// Before the first key a timeline holds the first value (a sprite timeline:
// the setup sprite), after the last the last. "duration" defaults to the time of the last key in the animation.
// Channels an animation does not key stay at the setup pose.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/engine/math.h"
#include "platform/render/anim/anim_ease.h"

namespace bq {

template <class T>
struct SkeletonKey {
  float time = 0;
  T value{};
  AnimEase curve = AnimEase::Linear;
};

struct BoneTimeline {
  std::string bone;
  std::vector<SkeletonKey<Vec2>> translate;
  std::vector<SkeletonKey<float>> rotate;
  std::vector<SkeletonKey<Vec2>> scale;
};

struct SlotTimeline {
  std::string slot;
  std::vector<SkeletonKey<Color>> color;
  std::vector<SkeletonKey<float>> alpha;
  std::vector<SkeletonKey<std::optional<std::string>>> sprite;  ///< nullopt: no sprite
};

struct SkeletonClip {
  std::string name;
  float duration = 0;
  std::vector<BoneTimeline> bones;
  std::vector<SlotTimeline> slots;
};

class SkeletonData {
 public:
  std::string path;  ///< shown in messages
  std::vector<SkeletonClip> animations;

  const SkeletonClip* FindAnimation(std::string_view name) const;
  /// Every bone and slot name that some animation keys, once each.
  std::vector<std::string> BoneNames() const;
  std::vector<std::string> SlotNames() const;

  /// Reads the format above; nullptr with `err` naming the place of the fault.
  static std::shared_ptr<SkeletonData> FromJson(const nlohmann::json& root, std::string path, std::string& err);
  /// nullptr (logged as an error naming the file) when the file is bad.
  static std::shared_ptr<SkeletonData> FromFile(const std::filesystem::path& file, std::string path);
  /// Makes "<path>.skel.json" files loadable as SkeletonData resources.
  static void RegisterResourceLoader();
};

/// The value of a timeline at time t; false when it has no keys.
bool SampleTimeline(const std::vector<SkeletonKey<float>>& keys, float t, float& out);
bool SampleTimeline(const std::vector<SkeletonKey<Vec2>>& keys, float t, Vec2& out);
bool SampleTimeline(const std::vector<SkeletonKey<Color>>& keys, float t, Color& out);
/// The sprite key in force at time t (nullptr before the first key).
const std::optional<std::string>* SampleSprite(const SlotTimeline& slot, float t);

}  // namespace bq
