#pragma once
// A text of the ending: pops in after its delay with a sound, stays, pops
// out with the sound again and removes itself. The entity carries the audio
// source whose clip is the pop.
#include "platform/engine/component.h"
#include "platform/engine/type_info.h"

class EndingText : public bq::Component {
 public:
  float initialDelay = 0;
  float secondsToShow = 10;

  static void Describe(bq::TypeBuilder<EndingText>& t);

  void Awake() override;
  void Start() override;

 private:
  bq::Routine Run();
  void Pop();
};
