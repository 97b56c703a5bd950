#pragma once
// The wobbling arrow with a caption that a tutorial level points at the box
// to tap. It pops up half a second after the level starts, waits until the
// listed entities are gone, then shrinks away and remembers in the
// preferences that this level's tutorial has been seen.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/type_info.h"

namespace bq {
class UILabel;
class Tween;
}  // namespace bq

class TutorialArrow : public bq::Component {
 public:
  bq::Ref<bq::UILabel> text;
  std::string mobileText = "Tap this box!!!";
  /// The desktop wording; the caption is always given `mobileText`.
  std::string desktopText = "Click this box!!!";
  int tutorialForLevel = 1;
  std::vector<bq::Ref<bq::Entity>> endWhenThisEntityHasBeenDestroyed;
  /// End when any listed entity is gone (otherwise when all are).
  bool triggerIfAnyEntityWasDestroyed = false;

  static constexpr const char* string_TutorialArrowShownForLevel = "TutorialArrowShownForLevel_";

  static void Describe(bq::TypeBuilder<TutorialArrow>& t);

  void Start() override;
  void Update() override;

  /// True when the list is empty or every slot is empty or destroyed.
  static bool AreAllObjectsDestroyed(const std::vector<bq::Ref<bq::Entity>>& gos);
  /// True when any slot is empty or destroyed (false for an empty list).
  static bool AreAnyObjectsDestroyed(const std::vector<bq::Ref<bq::Entity>>& gos);
  /// The preferences key of a level's arrow.
  static std::string KeyFor(int level);

  float rot() const { return rot_; }
  bool endOnceFlag() const { return endOnceFlag_; }

 private:
  bq::Routine PopUp();

  float rot_ = 0;
  bool endOnceFlag_ = false;
  bool removed_ = false;
  std::shared_ptr<bq::Tween> popTween_;
};
