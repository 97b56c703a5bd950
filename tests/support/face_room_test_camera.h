#pragma once
// The face room's camera for a test: the test camera's pattern (its first
// picture at once, the permission asked as a player would be), no camera
// image or head left from an earlier test, and saved faces fetched at once
// (so results land in a known frame). Everything is put back afterwards.
#include <optional>

#include "faceroom/face_fetch.h"
#include "faceroom/face_room_2d.h"
#include "faceroom/face_room_camera.h"
#include "faceroom/face_room_head_runtime.h"
#include "platform/capture/camera_permission.h"
#include "platform/capture/capture_devices.h"

namespace bq::test {

struct FaceRoomTestCamera {
  FaceRoomTestCamera() {
    CaptureDevices::UseTestCamera("pattern:1280x720");
    CaptureDevices::SetTestCameraFirstFrameDelay(0);
    CameraPermission::Simulate(std::nullopt);
    CameraPermission::Reset();
    FaceRoomCamera::webcamTexture.reset();
    FaceRoomHeadRuntime::com = nullptr;
    FaceRoomHeadRuntime::usingCustomFace = false;
    FaceFetch::SetSynchronous(true);
  }
  ~FaceRoomTestCamera() {
    FaceRoomCamera::webcamTexture.reset();
    FaceRoom2D::com = nullptr;
    FaceRoomHeadRuntime::com = nullptr;
    CaptureDevices::UseTestCamera("");
    CameraPermission::Simulate(std::nullopt);
    CameraPermission::Reset();
    FaceFetch::SetSynchronous(false);
  }
  FaceRoomTestCamera(const FaceRoomTestCamera&) = delete;
  FaceRoomTestCamera& operator=(const FaceRoomTestCamera&) = delete;
};

}  // namespace bq::test
