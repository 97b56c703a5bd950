#pragma once
// A line on the main menu that shows only when progress cannot be saved: the
// save file exists but cannot be read (so it is never overwritten), or
// another instance of the game holds the data folder. The log has the
// details; the player sees that winning now will not be kept.
#include "platform/engine/component.h"
#include "platform/engine/type_info.h"

class SaveWarning : public bq::Component {
 public:
  static void Describe(bq::TypeBuilder<SaveWarning>& t);
  void Start() override;

  static constexpr const char* string_text = "Progress will not be saved: ";
};
