/*
 * Builds the grid of one level page. Start first copies the world's range and star price from the
 * world table, because SetupLevelSelect computes everything from those fields. The star gate is
 * judged once, here, and the menu controller reads the resulting flag when it turns to the page.
 */
#include "frontend/level_select_controller.h"

#include <string>

#include "core/game_master.h"
#include "core/profile_controller.h"
#include "core/world_table.h"
#include "frontend/level_item.h"
#include "platform/engine/entity.h"
#include "platform/engine/log.h"
#include "platform/ui/ui_tools.h"

void LevelSelectController::Describe(bq::TypeBuilder<LevelSelectController>& t) {
  t.Field("levelItem", &LevelSelectController::levelItem);
  t.Field("listLevelItemPanel", &LevelSelectController::listLevelItemPanel);
  t.Field("firstPos", &LevelSelectController::firstPos);
  t.Field("numberItemPerRow", &LevelSelectController::numberItemPerRow);
  t.Field("distancePerItemX", &LevelSelectController::distancePerItemX);
  t.Field("distancePerItemY", &LevelSelectController::distancePerItemY);
  t.Field("world", &LevelSelectController::world);
  // SetupLevelSelect takes a remainder by this number, so 0 would divide by zero.
  t.Validate([](LevelSelectController& c, std::string& field, std::string& err) {
    if (c.numberItemPerRow >= 1) return true;
    field = "numberItemPerRow";
    err = "needs at least one button per row";
    return false;
  });
}

void LevelSelectController::Start() {
  playerDoesNotHaveEnoughStars = false;
  if (const World* w = WorldTable::Get().Page(world)) {
    // A world of levels 25 to 48 gives offset 24 and 24 buttons.
    levelIndexOffset = w->firstLevel - 1;
    maxLevelsPerScreen = w->lastLevel - w->firstLevel + 1;
    starsRequiredForThisScreen = w->starsToEnter;
  } else {
    bq::Log::Error("LEVEL SELECT CONTROLLER: the world table has no world " + std::to_string(world));
    // A size of 0 keeps SetupLevelSelect from building any button.
    maxLevelsPerScreen = 0;
  }
  SetupLevelSelect();
}

void LevelSelectController::SetupLevelSelect() {
  ProfileController* profile = GameMaster::Profile.get();
  if (!profile) return;
  // A world once entered stays open: the player who has won its first level
  // went through the star gate, whatever the total says today.
  const bool entered = profile->unlockedLevel > levelIndexOffset + 1;
  // With offset 24 the world counts as entered from unlocked level 26 on; at 25 the stars still
  // decide.
  if (profile->totalStarsEarned < starsRequiredForThisScreen && !entered) {
    playerDoesNotHaveEnoughStars = true;
    return;
  }
  if (maxLevelsPerScreen < 1 || !levelItem || !listLevelItemPanel) return;

  const int unlocked = profile->unlockedLevel;
  const bq::Vec3 first = firstPos ? firstPos->localPosition() : bq::Vec3{};
  float x = first.x, y = first.y;
  for (int i = 1; i <= maxLevelsPerScreen; ++i) {
    if (i > profile->maxLevel - levelIndexOffset) break;  // the game has no more levels
    const int n = i + levelIndexOffset;
    bool open = n <= unlocked;
    int stars = 0;
    // The newest level (n == unlocked) is open but not yet won, so no stars are looked up for it.
    if (n < unlocked) {
      auto it = profile->starAtLevel.find("level_" + std::to_string(n));
      if (it != profile->starAtLevel.end()) stars = it->second;
    }

    bq::Entity* child = bq::ui::AddChild(*listLevelItemPanel, *levelItem);
    if (!child) return;
    if (LevelItem* item = child->GetComponent<LevelItem>())
      item->Set(open, stars, n);
    else
      bq::Log::Warning("LEVEL SELECT CONTROLLER: the level button has no LevelItem");

    if (i > 1) {
      // Button i starts a row when i % numberItemPerRow is 1: with six per row, buttons 7, 13 and
      // 19. With one per row the remainder is 0 for every i, hence the second test. Button 1 stays
      // at the first position.
      if (i % numberItemPerRow == 1 || numberItemPerRow == 1) {
        x = first.x;
        y += distancePerItemY;
      } else {
        x += distancePerItemX;
      }
    }
    child->SetLocalPosition({x, y, 0});
  }
}
