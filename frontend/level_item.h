#pragma once
// A level button on a level page: shows its number and the stars stored for
// it; locked levels are invisible and cannot be pressed. A click stores the
// level as the current one and loads the level scene.
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/type_info.h"

namespace bq {
class Entity;
class UIButton;
class UILabel;
}  // namespace bq

class LevelItem : public bq::Component {
 public:
  bq::Ref<bq::UIButton> button;
  bq::Ref<bq::UILabel> levelLabel;
  /// The button's star images in order; all inactive in the template.
  std::vector<bq::Ref<bq::Entity>> stars;
  /// A small mark shown on a level won after its hint ladder showed the
  /// whole solution (optional; inactive in the template).
  bq::Ref<bq::Entity> hintMark;

  static constexpr const char* string_currentLevel = "currentLevel";
  static constexpr const char* string_Level = "Level";

  static void Describe(bq::TypeBuilder<LevelItem>& t);

  void Start() override;
  void Set(bool isActive, int star, int level);
  /// The button's click notification.
  void OnClick();

  int level() const { return level_; }

 private:
  int level_ = 1;
};
