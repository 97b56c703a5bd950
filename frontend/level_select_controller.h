#pragma once
// One level page of the menu: a grid of level buttons for one world, built
// once on the page's first frame from the progress store. Levels already won
// show their stars, the newest level is open with none, the levels beyond it
// are invisible. A page whose world needs more stars than the player has
// builds nothing and says so (`playerDoesNotHaveEnoughStars`), so that the
// menu can show the not-enough-stars panel.
#include <memory>

#include "platform/engine/component.h"
#include "platform/engine/template.h"
#include "platform/engine/type_info.h"

namespace bq {
class Entity;
}

class LevelSelectController : public bq::Component {
 public:
  std::shared_ptr<bq::Template> levelItem;
  bq::Ref<bq::Entity> listLevelItemPanel;
  bq::Ref<bq::Entity> firstPos;
  int numberItemPerRow = 6;
  float distancePerItemX = 180;
  float distancePerItemY = -130;
  /// The page's world in the world table (1 for the first).
  int world = 1;
  // Taken from the page's world on the first frame.
  int maxLevelsPerScreen = 24;
  /// Level number of the page's first button minus 1.
  int levelIndexOffset = 0;
  int starsRequiredForThisScreen = 0;
  /// Set at run time: the page is locked for lack of stars.
  bool playerDoesNotHaveEnoughStars = false;

  static void Describe(bq::TypeBuilder<LevelSelectController>& t);

  void Start() override;
  void SetupLevelSelect();
};
