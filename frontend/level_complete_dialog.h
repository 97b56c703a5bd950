#pragma once
// The level-complete dialog of the level scene, in its first, plain form:
// it slides in when a level is won and its buttons go on, replay or leave.
// (The star reveal and the share step come with the full dialog.)
#include "platform/engine/component.h"
#include "platform/engine/type_info.h"

class LevelCompleteDialog : public bq::Component {
 public:
  static void Describe(bq::TypeBuilder<LevelCompleteDialog>& t);

  void Show();
  void Close();
  void NextLevelButton_OnClick();
  void ReplayButton_OnClick();
  void MenuButton_OnClick();
};
