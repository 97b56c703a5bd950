#pragma once
// Binds a hairstyle button or a colour swatch to the face room: its click
// sends "ChooseHair" (hairstyle `hairID`) or "ChooseHairColor" (the colour of
// the swatch's own image) to this component, which hands it on to the face
// room's hair above it (or the open room's).
#include "platform/engine/component.h"
#include "platform/engine/type_info.h"

class FaceRoomHair;

class FaceRoomHairButton : public bq::Component {
 public:
  int hairID = 1;

  static void Describe(bq::TypeBuilder<FaceRoomHairButton>& t);
  void ChooseHair();
  void ChooseHairColor();

 private:
  FaceRoomHair* Hair() const;
};
