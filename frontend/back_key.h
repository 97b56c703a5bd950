#pragma once
// The Esc key (the back button of phones) does what the screen's own back
// button does: leave the dialog or the level for the menu, leave a level
// page for the main menu, leave the ending. It presses the first of the
// scene's back buttons that is shown and accepts presses, so it is ignored
// during fades and slides exactly like a tap would be.
#include "platform/engine/system.h"

namespace bq {
class Engine;
}

class BackKeySystem : public bq::System {
 public:
  static BackKeySystem& Install(bq::Engine& engine);
  explicit BackKeySystem(bq::Engine& engine) : engine_(engine) {}
  void PreUpdate() override;

 private:
  bq::Engine& engine_;
};
