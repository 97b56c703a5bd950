#pragma once
// Playing a level from the keyboard or a controller: Tab, Shift+Tab or the
// arrows (d-pad, stick) move a highlight across the boxes a tap would break
// or set off, the arrows to the nearest box that way; Space, Enter or A tap
// the highlighted box with a touch at its place, so the tap goes through the
// level's one tap dispatch like a finger's. The highlight shows only while
// the level takes taps and the keyboard or a controller was used last; the
// interface's focus has the moves whenever it does not.
#include <memory>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/type_info.h"

namespace bq {
class Sprite;
class Entity;
}  // namespace bq
class BoxController;

class BoxHighlight : public bq::Component {
 public:
  static void Describe(bq::TypeBuilder<BoxHighlight>& t);

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  /// The finger the keyboard taps with (apart from any real finger's).
  static constexpr int kKeyboardFinger = 90;
  static constexpr const char* string_highlightSprite = "Textures/UI/box_highlight";

  /// Whether the level takes taps now (and so owns the moves).
  static bool LevelTakesTaps();
  /// The boxes a tap would reach now, in reading order on screen.
  std::vector<BoxController*> Tappable() const;
  BoxController* highlighted() const { return current_.get(); }
  bool shown() const;

 private:
  BoxController* Nearest(const std::vector<BoxController*>& all, bq::Vec2 direction) const;
  void Step(const std::vector<BoxController*>& all, int by);
  void Tap(BoxController& box);
  void ShowOn(BoxController* box);

  bq::Ref<BoxController> current_;
  bq::Ref<bq::Entity> ring_;
  std::shared_ptr<bq::Sprite> sprite_;
};
