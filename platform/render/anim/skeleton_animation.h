#pragma once
// Plays SkeletonData animations (skeleton_data.h) on the entities under this
// one: bones are found by name among the descendants, slots are bones'
// SpriteRenderers. Tracks hold one animation at a time and a queue of
// animations to follow; higher tracks are applied over lower ones. Runs in
// Update (scaled game time), so bones are posed before the late hooks.
//
//   { "type": "SkeletonAnimation", "skeletonData": "Anim/Hero",
//     "initialAnimation": "Trapped Sad", "loop": true, "timeScale": 1 }
//
//   auto entry = anim->SetAnimation(0, "Broken", false);
//   if (entry) entry->onComplete = [](SkeletonTrackEntry&) { ... };
//   anim->AddAnimation(0, "Idle", true, 0);  // after "Broken" completes
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/engine/type_info.h"
#include "platform/render/anim/skeleton_data.h"

namespace bq {

class Entity;
class Sprite;
class SpriteRenderer;

/// One animation on a track. Held by shared_ptr, so it is safe to keep.
struct SkeletonTrackEntry {
  std::string animationName;
  std::shared_ptr<const SkeletonData> data;  ///< keeps `clip` alive
  const SkeletonClip* clip = nullptr;
  bool loop = false;
  float delay = 0;
  float trackTime = 0;  ///< seconds played (negative while a delay runs)
  float timeScale = 1;  ///< this entry's own speed, times the component's
  bool completed = false;  ///< it has reached its end (a looping one: at least once)
  /// Called when a one-shot animation reaches its end, and at the end of
  /// each pass of a looping one.
  std::function<void(SkeletonTrackEntry&)> onComplete;
  float duration() const { return clip ? clip->duration : 0; }
  /// The time at which the animation is sampled.
  float AnimationTime() const;
};

class SkeletonAnimation : public Component {
 public:
  static void Describe(TypeBuilder<SkeletonAnimation>& t);

  void Awake() override;
  void Update() override;

  std::shared_ptr<SkeletonData> skeletonData;
  std::string initialAnimation;  ///< set on track 0 when the component wakes
  bool loop = true;              ///< whether `initialAnimation` loops
  float timeScale = 1;           ///< 0 freezes the animation

  /// Replaces the track's animation (and its queue) at once. An unknown
  /// name logs a warning, changes nothing and returns nullptr.
  std::shared_ptr<SkeletonTrackEntry> SetAnimation(int track, std::string_view name, bool loop);
  /// Queues an animation. delay > 0: it starts that many seconds after the
  /// previous one started; delay <= 0: when the previous one completes (the
  /// pass in progress, for a looping one), moved earlier by -delay.
  std::shared_ptr<SkeletonTrackEntry> AddAnimation(int track, std::string_view name, bool loop, float delay = 0);
  void ClearTrack(int track);
  std::shared_ptr<SkeletonTrackEntry> current(int track = 0) const;
  /// Empty when the track plays nothing.
  const std::string& currentAnimationName(int track = 0) const;

  /// Advances every track by dt seconds (times the time scales) and poses the bones.
  void Advance(float dt);
  /// Poses the bones and slots for the current times.
  void Apply();
  /// The bone entity of that name (nullptr when the skeleton has none).
  Entity* FindBone(std::string_view name) const;

 private:
  struct Track {
    std::shared_ptr<SkeletonTrackEntry> current;
    std::deque<std::shared_ptr<SkeletonTrackEntry>> queue;
    float nextStartsAt = 0;  // current's trackTime at which queue.front() takes over
  };
  struct Bone {
    std::string name;
    Ref<Entity> entity;
    Vec3 position, scale;
    Quat rotation;
  };
  struct Slot {
    std::string name;
    Ref<SpriteRenderer> renderer;
    Color color;
    std::shared_ptr<Sprite> sprite;
  };

  std::shared_ptr<SkeletonTrackEntry> MakeEntry(std::string_view name, bool loop);
  Track& TrackAt(int track);
  void AdvanceTrack(size_t index, float dt);
  void ScheduleNext(Track& t);
  void Bind();
  void ResetToSetup();
  std::shared_ptr<Sprite> LoadSprite(const std::string& path);

  std::vector<Track> tracks_;
  std::vector<Bone> bones_;
  std::vector<Slot> slots_;
  const SkeletonData* bound_ = nullptr;
  std::shared_ptr<SkeletonData> boundHold_;
  std::vector<const SkeletonClip*> lastApplied_;
  std::vector<const SkeletonTrackEntry*> live_;  // scratch of Apply
  std::vector<const SkeletonClip*> clips_;       // scratch of Apply
  std::map<std::string, std::shared_ptr<Sprite>, std::less<>> sprites_;
};

}  // namespace bq
