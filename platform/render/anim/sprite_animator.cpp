/*
 * Plays flipbook animations by turning the time spent in a state into a frame index and putting
 * that frame's sprite on a renderer. Play only selects the state and rewinds it; the picture and
 * sprite name change at the next Update, through ShowFrame. Start picks a state only if none was
 * chosen before, so an earlier Play wins.
 */
#include "platform/render/anim/sprite_animator.h"

#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/resources.h"
#include "platform/render/sprite_renderer.h"

namespace bq {

namespace {
std::string FileName(const std::string& path) {
  auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}
// currentStateName returns a reference, so its empty result needs a string that outlives the call.
const std::string kNone;
}  // namespace

void SpriteAnimationState::Describe(RecordBuilder<SpriteAnimationState>& b) {
  b.Field("name", &SpriteAnimationState::name);
  b.Field("frames", &SpriteAnimationState::frames);
  b.Field("fps", &SpriteAnimationState::fps);
  b.Field("loop", &SpriteAnimationState::loop);
}

void SpriteAnimator::Describe(TypeBuilder<SpriteAnimator>& t) {
  t.Field("states", &SpriteAnimator::states);
  t.Field("defaultState", &SpriteAnimator::defaultState);
  t.Field("target", &SpriteAnimator::target);
  t.Field("speed", &SpriteAnimator::speed);
}

void SpriteAnimator::Start() {
  if (state_ >= 0 || states.empty()) return;
  if (defaultState.empty() || !Play(defaultState)) Play(states.front().name);
}

// Without restart, a one-shot state that has finished counts as still playing: the call returns
// true and does not replay it.
bool SpriteAnimator::Play(std::string_view name, bool restart) {
  for (size_t i = 0; i < states.size(); ++i) {
    if (states[i].name != name) continue;
    if (static_cast<int>(i) == state_ && !restart) return true;
    state_ = static_cast<int>(i);
    time_ = 0;
    frame_ = 0;
    return true;
  }
  Log::Warning("SpriteAnimator: no state '" + std::string(name) + "' on '" + entity().name + "'");
  return false;
}

const std::string& SpriteAnimator::currentStateName() const {
  return state_ >= 0 && state_ < static_cast<int>(states.size()) ? states[state_].name : kNone;
}

// The last frame gets its full display time first: 4 frames at 8 fps finish at 0.5 s, not when
// frame 3 appears at 0.375 s.
bool SpriteAnimator::isFinished() const {
  if (state_ < 0 || state_ >= static_cast<int>(states.size())) return false;
  const auto& s = states[state_];
  return !s.loop && time_ * s.fps >= static_cast<float>(s.frames.size());
}

// A target that is not found does not fall back to other renderers. A failed search is repeated at
// the next call.
SpriteRenderer* SpriteAnimator::renderer() const {
  if (renderer_) return renderer_.get();
  if (!target.empty()) {
    Entity* e = entity().Find(target);
    renderer_ = e ? e->GetComponent<SpriteRenderer>() : nullptr;
  } else if (auto* r = entity().GetComponent<SpriteRenderer>()) {
    renderer_ = r;
  } else {
    renderer_ = entity().GetComponentInChildren<SpriteRenderer>(true);
  }
  return renderer_.get();
}

void SpriteAnimator::Update() {
  if (state_ < 0 || state_ >= static_cast<int>(states.size())) return;
  const auto& s = states[state_];
  if (s.frames.empty()) return;
  time_ += entity().engine().deltaTime() * speed;
  if (time_ < 0) time_ = 0;
  int n = static_cast<int>(s.frames.size());
  // A little slack so that frames summing to a frame boundary reach it despite rounding.
  int f = static_cast<int>(std::floor(time_ * s.fps + 1e-4f));
  // With 4 frames, f = 5 shows frame 1 when looping and stays on frame 3 otherwise.
  frame_ = s.loop ? f % n : (f < n ? f : n - 1);
  ShowFrame();
}

void SpriteAnimator::ShowFrame() {
  const auto& s = states[state_];
  // Sprites are loaded when a state is first shown, and again if its frame count or the number of
  // states changes.
  if (loaded_.size() != states.size()) loaded_.assign(states.size(), {});
  auto& sprites = loaded_[state_];
  if (sprites.size() != s.frames.size()) {
    sprites.clear();
    for (const auto& path : s.frames) sprites.push_back(Resources::Load<Sprite>(path));
  }
  spriteName_ = FileName(s.frames[frame_]);
  if (SpriteRenderer* r = renderer()) r->sprite = sprites[frame_];
}

}  // namespace bq
