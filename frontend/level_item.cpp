/*
 * Fills one level button from the values given to Set, and on a click hands the chosen level to
 * the level scene through the preferences.
 */
#include "frontend/level_item.h"

#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/entity.h"
#include "platform/engine/preferences.h"
#include "play/play_record.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/widget.h"

void LevelItem::Describe(bq::TypeBuilder<LevelItem>& t) {
  t.Field("button", &LevelItem::button);
  t.Field("levelLabel", &LevelItem::levelLabel);
  t.Field("stars", &LevelItem::stars);
  t.Field("hintMark", &LevelItem::hintMark);
  t.Message("OnClick", &LevelItem::OnClick);
}

void LevelItem::Start() { entity().SetLocalScale({1, 1, 1}); }

void LevelItem::Set(bool isActive, int star, int level) {
  if (button) button->isEnabled = isActive;
  level_ = level;
  if (levelLabel) levelLabel->text = std::to_string(level);
  // Alpha 0 hides a locked button while its entity stays active.
  if (!isActive)
    if (bq::Widget* w = entity().GetComponent<bq::Widget>()) w->SetAlpha(0);
  // Two stars light entries 0 and 1; a count above the number of images is cut off.
  for (int i = 0; i < star && i < static_cast<int>(stars.size()); ++i)
    if (stars[i]) stars[i]->SetActive(true);
  // Its stars count as usual; the mark says how they were won.
  if (hintMark) hintMark->SetActive(isActive && LevelRecord::Load(level).wonAfterDemo);
}

void LevelItem::OnClick() {
  bq::Preferences::SetInt(string_currentLevel, level_);
  // Saved before the scene change, so the level scene finds the new number.
  bq::Preferences::Save();
  entity().engine().LoadScene(string_Level);
}
