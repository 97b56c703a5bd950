/*
 * Plays keyed clips on numbered tracks and poses the entity hierarchy with them. Bind matches the
 * data's bone and slot names to entities and records their setup pose. Advance moves each track's
 * clock, reports completions and starts queued entries, after which Apply samples the current
 * entries in track order and writes the pose relative to the recorded setup. SetAnimation and
 * ClearTrack call Apply themselves, so their effect shows without waiting for the next Update.
 */
#include "platform/render/anim/skeleton_animation.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/entity.h"
#include "platform/engine/log.h"
#include "platform/engine/resources.h"
#include "platform/render/sprite_renderer.h"

namespace bq {

namespace {

// Limits the onComplete calls of one step. A 0.001 second loop in a 0.5 second frame finishes
// about 500 times, but reports 64.
constexpr int kMaxCompletionsPerStep = 64;

// Depth-first search that includes the starting entity. With duplicate names the first one met
// wins.
Entity* FindByName(Entity& e, std::string_view name) {
  if (e.name == name) return &e;
  for (Entity* c : e.children())
    if (Entity* found = FindByName(*c, name)) return found;
  return nullptr;
}

template <class Timeline>
const Timeline* FindTimeline(const std::vector<Timeline>& list, const std::string& name) {
  for (const auto& tl : list) {
    if constexpr (std::is_same_v<Timeline, BoneTimeline>) {
      if (tl.bone == name) return &tl;
    } else {
      if (tl.slot == name) return &tl;
    }
  }
  return nullptr;
}

}  // namespace

float SkeletonTrackEntry::AnimationTime() const {
  // Negative track time is a delay still running, and it shows the start of the clip. With a
  // duration of 2, track time 5 maps to 1 when looping and to 2 otherwise.
  float t = std::max(trackTime, 0.f);
  float d = duration();
  if (d <= 0) return 0;
  return loop ? std::fmod(t, d) : std::min(t, d);
}

void SkeletonAnimation::Describe(TypeBuilder<SkeletonAnimation>& t) {
  t.Field("skeletonData", &SkeletonAnimation::skeletonData);
  t.Field("initialAnimation", &SkeletonAnimation::initialAnimation);
  t.Field("loop", &SkeletonAnimation::loop);
  t.Field("timeScale", &SkeletonAnimation::timeScale);
}

void SkeletonAnimation::Awake() {
  Bind();
  // An animation set on track 0 before Awake is kept.
  if (!initialAnimation.empty() && !current(0)) SetAnimation(0, initialAnimation, loop);
}

void SkeletonAnimation::Update() { Advance(entity().engine().deltaTime()); }

SkeletonAnimation::Track& SkeletonAnimation::TrackAt(int track) {
  if (track < 0) track = 0;
  // Growing the vector can move its tracks, so a Track reference must not be held across a call
  // that may add one.
  if (static_cast<int>(tracks_.size()) <= track) tracks_.resize(track + 1);
  return tracks_[track];
}

std::shared_ptr<SkeletonTrackEntry> SkeletonAnimation::MakeEntry(std::string_view name, bool loopIt) {
  if (!skeletonData) {
    Log::Warning("SkeletonAnimation: '" + entity().name + "' has no skeleton data to play '" + std::string(name) + "'");
    return nullptr;
  }
  const SkeletonClip* clip = skeletonData->FindAnimation(name);
  if (!clip) {
    Log::Warning("SkeletonAnimation: no animation '" + std::string(name) + "' in " + skeletonData->path + " (on '" +
                 entity().name + "')");
    return nullptr;
  }
  auto e = std::make_shared<SkeletonTrackEntry>();
  e->animationName = clip->name;
  // The entry shares ownership of the data because its clip is a raw pointer obtained from there.
  e->data = skeletonData;
  e->clip = clip;
  e->loop = loopIt;
  return e;
}

std::shared_ptr<SkeletonTrackEntry> SkeletonAnimation::SetAnimation(int track, std::string_view name, bool loopIt) {
  // Made before the track is touched, so an unknown name leaves the running animation and its
  // queue as they were.
  auto e = MakeEntry(name, loopIt);
  if (!e) return nullptr;
  Track& t = TrackAt(track);
  t.queue.clear();
  t.current = e;
  Apply();
  return e;
}

std::shared_ptr<SkeletonTrackEntry> SkeletonAnimation::AddAnimation(int track, std::string_view name, bool loopIt,
                                                                     float delay) {
  auto e = MakeEntry(name, loopIt);
  if (!e) return nullptr;
  e->delay = delay;
  Track& t = TrackAt(track);
  t.queue.push_back(e);
  // Only the front of the queue has a start time. Later entries get theirs when they reach the
  // front.
  if (t.queue.size() == 1) ScheduleNext(t);
  return e;
}

void SkeletonAnimation::ClearTrack(int track) {
  if (track < 0 || track >= static_cast<int>(tracks_.size())) return;
  tracks_[track] = Track{};
  Apply();
}

std::shared_ptr<SkeletonTrackEntry> SkeletonAnimation::current(int track) const {
  if (track < 0 || track >= static_cast<int>(tracks_.size())) return nullptr;
  return tracks_[track].current;
}

const std::string& SkeletonAnimation::currentAnimationName(int track) const {
  static const std::string kNone;
  auto e = current(track);
  return e ? e->animationName : kNone;
}

void SkeletonAnimation::ScheduleNext(Track& t) {
  if (t.queue.empty()) return;
  auto& next = t.queue.front();
  if (!t.current) {
    t.current = next;
    // On an empty track the entry becomes current at once and its delay turns into negative track
    // time: a delay of 0.5 starts it at -0.5.
    t.current->trackTime = -std::max(next->delay, 0.f);
    t.queue.pop_front();
    ScheduleNext(t);
    return;
  }
  const auto& cur = *t.current;
  // A positive delay counts from the start of the current entry, so it can cut that entry short.
  if (next->delay > 0) {
    t.nextStartsAt = next->delay;
    return;
  }
  float d = cur.duration();
  // Otherwise the next entry waits for the end of the pass under way, shifted by the delay. A 2
  // second loop at 5 ends its pass at 6, so a delay of -0.5 starts the next at 5.5.
  float end = cur.loop && d > 0 ? d * (std::floor(std::max(cur.trackTime, 0.f) / d) + 1) : d;
  t.nextStartsAt = std::max(0.f, end + next->delay);
}

void SkeletonAnimation::AdvanceTrack(size_t index, float dt) {
  // A shared copy, since a callback may drop the entry from its track while it is still in use
  // here.
  auto e = tracks_[index].current;
  if (!e) return;
  float before = e->trackTime;
  // Time never runs backwards: a negative scale holds the entry still.
  e->trackTime += std::max(0.f, dt * timeScale * e->timeScale);
  float after = e->trackTime;
  float d = e->duration();
  int completions = 0;
  if (!e->loop || d <= 0) {
    if (!e->completed && after >= std::max(d, 0.f)) completions = 1;
  } else if (after >= 0) {
    // Counts the loop ends crossed in this step. With a duration of 2, going from 1.5 to 6.5 gives
    // 3 - 0 = 3.
    completions = static_cast<int>(std::floor(after / d) - std::floor(std::max(before, 0.f) / d));
  }
  if (completions > 0) e->completed = true;
  completions = std::min(completions, kMaxCompletionsPerStep);
  for (int i = 0; i < completions && e->onComplete; ++i) {
    auto callback = e->onComplete;  // the callback may replace itself or the track
    callback(*e);
    // The callback changed the track, so the remaining completions and the old entry's hand-over
    // no longer apply.
    if (index >= tracks_.size() || tracks_[index].current != e) return;
  }
  Track& t = tracks_[index];
  // One long step can pass through several queued entries. Each inherits the time beyond its
  // start: a start at 2 reached at 2.3 begins at 0.3.
  while (!t.queue.empty() && t.current == e && e->trackTime >= t.nextStartsAt) {
    auto next = t.queue.front();
    t.queue.pop_front();
    next->trackTime = e->trackTime - t.nextStartsAt;
    t.current = next;
    e = next;
    ScheduleNext(t);
  }
}

void SkeletonAnimation::Advance(float dt) {
  for (size_t i = 0; i < tracks_.size(); ++i) AdvanceTrack(i, dt);
  Apply();
}

Entity* SkeletonAnimation::FindBone(std::string_view name) const { return FindByName(entity(), name); }

void SkeletonAnimation::Bind() {
  if (skeletonData.get() == bound_) return;
  // Must come before the lists are cleared and rebuilt. Otherwise an animated pose would be
  // recorded as the setup pose.
  ResetToSetup();
  bones_.clear();
  slots_.clear();
  lastApplied_.clear();
  bound_ = skeletonData.get();
  // Keeps the bound data alive, so that no other object can take over its address and pass for it
  // in the comparison at the top.
  boundHold_ = skeletonData;
  if (!bound_) return;
  for (const std::string& name : bound_->BoneNames()) {
    Entity* e = FindBone(name);
    if (!e) {
      Log::Warning("SkeletonAnimation: '" + entity().name + "' has no bone '" + name + "' used by " + bound_->path);
      continue;
    }
    bones_.push_back({name, e, e->localPosition(), e->localScale(), e->localRotation()});
  }
  for (const std::string& name : bound_->SlotNames()) {
    Entity* e = FindBone(name);
    SpriteRenderer* r = e ? e->GetComponent<SpriteRenderer>() : nullptr;
    if (!r) {
      Log::Warning("SkeletonAnimation: '" + entity().name + "' has no slot '" + name + "' (an entity with a SpriteRenderer) used by " +
                   bound_->path);
      continue;
    }
    slots_.push_back({name, r, r->color, r->sprite});
  }
}

void SkeletonAnimation::ResetToSetup() {
  for (const Bone& b : bones_) {
    if (!b.entity) continue;
    b.entity->SetLocalPosition(b.position);
    b.entity->SetLocalRotation(b.rotation);
    b.entity->SetLocalScale(b.scale);
  }
  for (const Slot& s : slots_) {
    if (!s.renderer) continue;
    s.renderer->color = s.color;
    s.renderer->sprite = s.sprite;
  }
}

std::shared_ptr<Sprite> SkeletonAnimation::LoadSprite(const std::string& path) {
  auto it = sprites_.find(path);
  // A null result is cached too, so a failed load is not repeated every frame.
  if (it != sprites_.end()) return it->second;
  auto sprite = Resources::Load<Sprite>(path);
  sprites_.emplace(path, sprite);
  return sprite;
}

void SkeletonAnimation::Apply() {
  Bind();
  std::vector<const SkeletonTrackEntry*>& live = live_;
  live.clear();
  clips_.clear();
  for (const Track& t : tracks_) {
    if (!t.current || !t.current->clip) continue;
    live.push_back(t.current.get());
    clips_.push_back(t.current->clip);
  }
  if (clips_ != lastApplied_) {
    // A changed set of clips starts from the setup pose. Without this, whatever only the old clips
    // had keyed would stay stuck at its last value.
    ResetToSetup();
    lastApplied_ = clips_;
  }
  for (const Bone& b : bones_) {
    if (!b.entity) continue;
    bool moved = false, turned = false, scaled = false;
    Vec2 offset, scale{1, 1};
    float angle = 0;
    for (const SkeletonTrackEntry* e : live) {
      const BoneTimeline* tl = FindTimeline(e->clip->bones, b.name);
      if (!tl) continue;
      float time = e->AnimationTime();
      moved |= SampleTimeline(tl->translate, time, offset);
      turned |= SampleTimeline(tl->rotate, time, angle);
      scaled |= SampleTimeline(tl->scale, time, scale);
    }
    // Offsets are added to the recorded setup, not to the current position, so they don't pile up:
    // setup x 2 with offset 0.5 stays at 2.5 however often this runs.
    if (moved) b.entity->SetLocalPosition(b.position + Vec3(offset));
    if (turned) b.entity->SetLocalRotation(b.rotation * Quat::Euler(0, 0, angle));
    if (scaled) b.entity->SetLocalScale(Vec3::Scale(b.scale, {scale.x, scale.y, 1}));
  }
  for (const Slot& s : slots_) {
    if (!s.renderer) continue;
    for (const SkeletonTrackEntry* e : live) {
      const SlotTimeline* tl = FindTimeline(e->clip->slots, s.name);
      if (!tl) continue;
      float time = e->AnimationTime();
      Color c = s.renderer->color;
      if (SampleTimeline(tl->color, time, c)) s.renderer->color = c;
      float alpha = 1;
      // Applied after the colour, so an alpha key overrides the alpha that the colour key brought.
      if (SampleTimeline(tl->alpha, time, alpha)) s.renderer->color.a = alpha;
      if (!tl->sprite.empty()) {
        const auto* sprite = SampleSprite(*tl, time);  // before the first key: the setup sprite
        // A later track with sprite keys overrides an earlier one, even before its own first key.
        // A key that holds no path clears the sprite.
        s.renderer->sprite = !sprite ? s.sprite : *sprite ? LoadSprite(**sprite) : nullptr;
      }
    }
  }
}

}  // namespace bq
