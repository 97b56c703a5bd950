#include "frontend/level_complete_dialog.h"

#include "core/game_master.h"
#include "frontend/ui_controller.h"
#include "play/gameplay_controller.h"
#include "platform/engine/engine.h"
#include "platform/engine/entity.h"

void LevelCompleteDialog::Describe(bq::TypeBuilder<LevelCompleteDialog>& t) {
  t.Message("NextLevelButton_OnClick", &LevelCompleteDialog::NextLevelButton_OnClick);
  t.Message("ReplayButton_OnClick", &LevelCompleteDialog::ReplayButton_OnClick);
  t.Message("MenuButton_OnClick", &LevelCompleteDialog::MenuButton_OnClick);
}

void LevelCompleteDialog::Show() { GameMaster::UI->ShowDialog(&entity(), nullptr, -1, "snd_levelComplete"); }

void LevelCompleteDialog::Close() {
  GameMaster::UI->CloseDialog(&entity(), nullptr, false, true, -1, "snd_levelComplete");
}

void LevelCompleteDialog::NextLevelButton_OnClick() {
  GameMaster::UI->CloseDialog(&entity(), [] { GameMaster::Gameplay->NextLevel(); }, true, true);
}

void LevelCompleteDialog::ReplayButton_OnClick() {
  GameMaster::UI->CloseDialog(&entity(), [] { GameMaster::Gameplay->CreateLevel(); }, true, true);
}

void LevelCompleteDialog::MenuButton_OnClick() {
  GameMaster::UI->CloseDialog(&entity(), [] { bq::Engine::Current().LoadScene("Menu"); }, true, true);
}
