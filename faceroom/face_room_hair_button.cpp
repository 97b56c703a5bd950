/*
 * Passes a button's click to the FaceRoomHair it belongs to, looked up anew at each click.
 */
#include "faceroom/face_room_hair_button.h"

#include "faceroom/face_room_2d.h"
#include "faceroom/face_room_hair.h"
#include "platform/engine/entity.h"
#include "platform/ui/ui_sprite.h"

void FaceRoomHairButton::Describe(bq::TypeBuilder<FaceRoomHairButton>& t) {
  t.Field("hairID", &FaceRoomHairButton::hairID);
  t.Message("ChooseHair", &FaceRoomHairButton::ChooseHair);
  t.Message("ChooseHairColor", &FaceRoomHairButton::ChooseHairColor);
}

// The hair found upwards in the hierarchy wins over the open room's. The result is null when there
// is neither, and a click then does nothing.
FaceRoomHair* FaceRoomHairButton::Hair() const {
  if (FaceRoomHair* hair = entity().GetComponentInParent<FaceRoomHair>()) return hair;
  return FaceRoom2D::com ? FaceRoom2D::com->hair() : nullptr;
}

void FaceRoomHairButton::ChooseHair() {
  if (FaceRoomHair* hair = Hair()) hair->ChooseHair(hairID);
}

void FaceRoomHairButton::ChooseHairColor() {
  if (FaceRoomHair* hair = Hair()) hair->ChooseHairColor(entity().GetComponent<bq::Image>());
}
