#pragma once
// Back (Esc, the back button of phones, B, the right or back mouse button)
// does what the screen's own back button does: close the settings, resume
// from the pause panel, leave a dialog for the menu, pause a level in play,
// leave a level page for the main menu, leave the ending. Start pauses and
// resumes, R retries, Page Up/Down (or an arrow the focus has no use for)
// turn the level pages. Each presses the first of the scene's buttons for it
// that is shown and accepts presses, so it is ignored during fades and
// slides exactly like a tap would be. Install after the interface focus.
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
