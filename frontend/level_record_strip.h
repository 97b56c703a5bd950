#pragma once
// The record of play on the level pages: a strip under the grid tells the
// focused level's attempts and best time, and a "watch your best" button
// (for a won level whose best run is kept) plays that run in the level. The
// focused level is the level button with the keyboard's focus, else the one
// under the pointer, else the last one named, else the page's newest level.
#include <optional>

#include "platform/engine/component.h"
#include "platform/engine/type_info.h"

namespace bq {
class UILabel;
}
class LevelItem;

class LevelRecordStrip : public bq::Component {
 public:
  bq::Ref<bq::UILabel> label;
  bq::Ref<bq::Entity> watchBestButton;

  static void Describe(bq::TypeBuilder<LevelRecordStrip>& t);

  void Update() override;
  /// The "watch your best" press: the level scene opens playing the best run.
  void WatchBest_OnClick();

  /// The level the strip tells of (0: none), and its text.
  int level() const { return level_; }
  /// The text for a level's record.
  static std::string TextFor(int level);

 private:
  /// The focused level on the page in view, or 0.
  int FocusedLevel();

  int level_ = 0;
  int named_ = 0;  // the last level focused or pointed at
  bool hasBest_ = false;
};
