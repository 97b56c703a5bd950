#pragma once
// A line of button hints that follows the device the player used last: the
// controller's buttons after a controller, the keys after the keyboard.
// With `hideForPointer` it disappears while the player uses a mouse or a
// finger (a level's hints); otherwise it shows the keys then.
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/type_info.h"

class InputPrompt : public bq::Component {
 public:
  // Authored.
  std::string keyboardText;
  std::string gamepadText;
  bool hideForPointer = false;

  static void Describe(bq::TypeBuilder<InputPrompt>& t);
  void Update() override;
};
