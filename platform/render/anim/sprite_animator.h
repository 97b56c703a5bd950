#pragma once
// Frame-by-frame animation: named states, each a sequence of sprites shown
// at a frame rate. Every frame (in Update, scaled game time) it sets the
// current frame's sprite on its SpriteRenderer, and tells which sprite that
// was, so a later hook (LateUpdate) can put a sprite of the same name from
// another folder in its place (re-skinning one shared animation).
//
//   { "type": "SpriteAnimator", "target": "Sprite", "states": [
//       { "name": "Walk", "fps": 8, "loop": true,
//         "frames": ["Textures/Zombies/Green/Walk/Walk_0", "Textures/Zombies/Green/Walk/Walk_1"] } ] }
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/type_info.h"

namespace bq {

class Sprite;
class SpriteRenderer;

struct SpriteAnimationState {
  std::string name;
  std::vector<std::string> frames;  ///< sprite resource paths
  float fps = 10;
  bool loop = true;
  static void Describe(RecordBuilder<SpriteAnimationState>& b);
};

class SpriteAnimator : public Component {
 public:
  static void Describe(TypeBuilder<SpriteAnimator>& t);

  void Start() override;
  void Update() override;

  std::vector<SpriteAnimationState> states;
  /// Played on the first frame when nothing else was; empty: the first state.
  std::string defaultState;
  /// Child path of the entity whose SpriteRenderer is animated; empty: this
  /// entity's renderer, or else the first one among its children.
  std::string target;
  float speed = 1;

  /// Switches to a state, from its first frame (a state already playing goes
  /// on unless `restart`). An unknown name logs a warning and changes nothing.
  bool Play(std::string_view state, bool restart = false);
  /// Empty before any state has played.
  const std::string& currentStateName() const;
  int currentFrame() const { return frame_; }
  /// Seconds played in the current state (scaled by `speed`).
  float stateTime() const { return time_; }
  /// A state that does not loop has shown its last frame.
  bool isFinished() const;
  /// Name of the sprite set this frame: the file name of its resource path
  /// ("Walk_2"); empty before the first frame.
  const std::string& currentSpriteName() const { return spriteName_; }
  /// The renderer it animates (nullptr when there is none).
  SpriteRenderer* renderer() const;

 private:
  void ShowFrame();

  mutable Ref<SpriteRenderer> renderer_;  // found on first use
  int state_ = -1;
  int frame_ = 0;
  float time_ = 0;
  std::string spriteName_;
  std::vector<std::vector<std::shared_ptr<Sprite>>> loaded_;  // per state, per frame; filled on first use
};

}  // namespace bq
