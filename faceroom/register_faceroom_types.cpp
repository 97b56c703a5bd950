/*
 * Enters five face room classes in the shared type registry, each under a string equal to its
 * class name, then registers the resource loader of FaceImage, which gets no registry entry of its
 * own here.
 */
#include "core/register_types.h"
#include "faceroom/face_image/face_image.h"
#include "faceroom/face_room_2d.h"
#include "faceroom/face_room_hair_button.h"
#include "faceroom/face_room_head_runtime.h"
#include "faceroom/face_room_optimization.h"
#include "faceroom/face_room_platform_rotator.h"
#include "platform/engine/type_info.h"

void RegisterFaceroomTypes() {
  auto& r = bq::TypeRegistry::Get();
  r.Add<FaceRoom2D>("FaceRoom2D");
  r.Add<FaceRoomOptimization>("FaceRoomOptimization");
  r.Add<FaceRoomPlatformRotator>("FaceRoomPlatformRotator");
  r.Add<FaceRoomHairButton>("FaceRoomHairButton");
  r.Add<FaceRoomHeadRuntime>("FaceRoomHeadRuntime");
  // The face mask is read as a plain picture (".png").
  FaceImage::RegisterResourceLoader();
}
