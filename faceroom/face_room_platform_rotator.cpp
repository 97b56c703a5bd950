/*
 * Decides once, in Awake, whether to turn the entity and resize its widget; either flag alone can
 * keep the authored layout.
 */
#include "faceroom/face_room_platform_rotator.h"

#include "platform/engine/entity.h"
#include "platform/services/application.h"
#include "platform/ui/widget.h"

void FaceRoomPlatformRotator::Describe(bq::TypeBuilder<FaceRoomPlatformRotator>& t) {
  t.Field("ignoreInEditor", &FaceRoomPlatformRotator::ignoreInEditor);
  t.Field("ignoreOnDesktop", &FaceRoomPlatformRotator::ignoreOnDesktop);
}

void FaceRoomPlatformRotator::Awake() {
  bq::Widget* rect = entity().GetComponent<bq::Widget>();
  if (ignoreInEditor && bq::Application::isEditor()) return;
  if (ignoreOnDesktop && !bq::Application::isMobilePlatform()) return;
  entity().SetLocalEulerAngles({0, 0, 90});
  // The widget is optional: without one the entity still turns.
  if (rect) rect->SetSize({1024, 768});
}
