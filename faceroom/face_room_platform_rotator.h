#pragma once
// Turns the face view a quarter turn for a phone held upright, whose front
// camera delivers its picture sideways: rotation (0, 0, 90) and a UI
// rectangle of 1024 x 768. A desktop webcam delivers an upright picture and
// the desktop never turns, so there (and in the editor, when asked) the view
// stays as authored.
#include "platform/engine/component.h"
#include "platform/engine/type_info.h"

class FaceRoomPlatformRotator : public bq::Component {
 public:
  bool ignoreInEditor = true;
  /// Leave the view as authored on a desktop computer.
  bool ignoreOnDesktop = true;

  static void Describe(bq::TypeBuilder<FaceRoomPlatformRotator>& t);
  void Awake() override;
};
