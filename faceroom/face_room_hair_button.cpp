/*
 * Passes hair clicks on to a face room looked up anew for each click; with no room found, the
 * click does nothing.
 */
#include "faceroom/face_room_hair_button.h"

#include "faceroom/face_room_2d.h"
#include "platform/engine/entity.h"
#include "platform/ui/ui_sprite.h"

void FaceRoomHairButton::Describe(bq::TypeBuilder<FaceRoomHairButton>& t) {
  t.Field("hairID", &FaceRoomHairButton::hairID);
  t.Message("ChooseHair", &FaceRoomHairButton::ChooseHair);
  t.Message("ChooseHairColor", &FaceRoomHairButton::ChooseHairColor);
}

// The parent search comes first, so a button inside a room reaches that room even when `com`
// points at another.
FaceRoom2D* FaceRoomHairButton::Room() const {
  if (FaceRoom2D* room = entity().GetComponentInParent<FaceRoom2D>()) return room;
  return FaceRoom2D::com.get();
}

void FaceRoomHairButton::ChooseHair() {
  if (FaceRoom2D* room = Room()) room->ChooseHair(hairID);
}

void FaceRoomHairButton::ChooseHairColor() {
  if (FaceRoom2D* room = Room()) room->ChooseHairColor(entity().GetComponent<bq::Image>());
}
