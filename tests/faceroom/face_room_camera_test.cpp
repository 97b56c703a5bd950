// The camera start-up: which device, the preview size, the one camera image
// of the run, and the capture of the test camera's picture.
#include <gtest/gtest.h>

#include "faceroom/face_image/face_image.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_texture.h"
#include "tests/faceroom/face_room_fixture.h"

namespace bq::test {
namespace {

using FaceRoomCamera = FaceRoomTest;

CameraDevice Device(const char* name, bool front) {
  CameraDevice d;
  d.name = name;
  d.isFrontFacing = front;
  return d;
}

TEST_F(FaceRoomCamera, ChoosesTheFirstFrontFacingDeviceElseTheFirst) {
  struct Case {
    std::vector<CameraDevice> devices;
    std::string chosen;
    int frontLogs;
  };
  const Case cases[] = {
      {{Device("Back", false), Device("Wide", false), Device("Front", true), Device("Front 2", true)}, "Front", 1},
      {{Device("Back", false), Device("Wide", false)}, "Back", 0},
      {{Device("Front", true)}, "Front", 1},
      {{}, "", 0},
  };
  for (const Case& c : cases) {
    LogCapture log;
    EXPECT_EQ(FaceRoom2D::ChooseCameraDevice(c.devices), c.chosen);
    EXPECT_EQ(log.Count("Found FrontFacing Camera: "), c.frontLogs) << c.chosen;
    if (c.frontLogs) {
      EXPECT_TRUE(log.Contains("Found FrontFacing Camera: " + c.chosen));
    }
  }
}

TEST_F(FaceRoomCamera, SizesThePreviewToTheCameraPicture) {
  struct Case {
    const char* camera;
    Vec2 preview;
  };
  for (const Case& c : {Case{"pattern:1280x720", {1024, 768}}, Case{"pattern:640x480", {1024, 768}},
                        Case{"pattern:1920x960", {2048, 768}}}) {
    FaceRoom2D::webcamTexture.reset();
    CaptureDevices::UseTestCamera(c.camera);
    LogCapture log;
    FaceRoom2D* room = EnterCapture();
    ASSERT_TRUE(RunUntil([&] { return log.Contains("Webcam Capturing At: "); }, 1)) << c.camera;
    const std::string size = std::string(c.camera).substr(8);
    const std::string expected = size.substr(0, size.find('x')) + " x " + size.substr(size.find('x') + 1);
    EXPECT_TRUE(log.Contains("Webcam Capturing At: " + expected)) << c.camera;
    EXPECT_EQ(room->target->size(), c.preview) << c.camera;
    EXPECT_TRUE(log.Contains("Using Webcam Device: Test Camera (" + std::string(c.camera) + ")"));
    engine.Destroy(room->entity().root());
    Frame();
  }
}

TEST_F(FaceRoomCamera, ASecondVisitKeepsTheFirstCamera) {
  FaceRoom2D* room = EnterCapture();
  ASSERT_TRUE(RunUntil([&] { return FaceRoom2D::webcamTexture && FaceRoom2D::webcamTexture->width() > 100; }, 1));
  bq::CameraImage* first = FaceRoom2D::webcamTexture.get();
  engine.Destroy(room->entity().root());
  Frame();
  EXPECT_FALSE(first->isPlaying());  // a closed face room lets the camera go

  CaptureDevices::UseTestCamera("pattern:640x480");
  room = EnterCapture();
  ASSERT_TRUE(RunUntil([&] { return first->isPlaying() && first->width() > 100; }, 1));
  EXPECT_EQ(FaceRoom2D::webcamTexture.get(), first);
  EXPECT_EQ(first->deviceName(), "Test Camera (pattern:1280x720)");
  EXPECT_EQ(room->target->texture()->width(), 1280);
}

TEST_F(FaceRoomCamera, TheCountdownRestartsOnEveryEntry) {
  FaceRoom2D* room = EnterCapture();
  ASSERT_TRUE(RunUntil([&] { return room->captureButton->IsInteractive(); }, 3));
  room->CaptureButton();
  Settle(room);
  room->No_AreYouHappyWithThisCapture();
  Settle(room);
  room->Yes_CaptureYourFace();
  Settle(room);
  EXPECT_EQ(room->captureButtonText->text, "Please Wait - 3");
  EXPECT_FALSE(room->captureButton->IsInteractive());
  ASSERT_TRUE(RunUntil([&] { return room->captureButtonText->text == "Please Wait - 2"; }, 1));
  EXPECT_TRUE(FaceRoom2D::webcamTexture->isPlaying());
}

TEST_F(FaceRoomCamera, CapturesTheCameraPictureMaskedAndMirroredForThePreview) {
  LogCapture log;
  FaceRoom2D* room = EnterCapture();
  ASSERT_TRUE(RunUntil([&] { return room->captureButton->IsInteractive(); }, 3));
  // The preview stands mirrored: the camera's first scan line at the texture's bottom.
  const auto cameraPixels = FaceRoom2D::webcamTexture->pixels();
  const Color topLeft = room->target->texture()->GetPixel(0, 0);
  EXPECT_NEAR(topLeft.r * 255, cameraPixels[0].r, 1);
  EXPECT_LT(room->target->entity().localScale().y, 0);

  room->CaptureButton();
  Settle(room);
  EXPECT_TRUE(log.Contains("Creating New Texture - Sized At: 1280 x 720"));
  EXPECT_TRUE(log.Contains("Applying alpha from horizontal mask ..."));
  EXPECT_TRUE(log.Contains("Re-assigning Texture to mesh"));
  const FaceImage& face = room->faceCapture.face();
  ASSERT_EQ(face.width, 1280);
  ASSERT_EQ(face.height, 960);
  ASSERT_NE(room->horizontalMask, nullptr);
  // The mask's oval: opaque in the middle, clear in the corners.
  EXPECT_EQ(face.GetPixel(640, 480).a, room->horizontalMask->GetPixel(640, 480).a);
  EXPECT_EQ(face.GetPixel(640, 480).a, 255);
  EXPECT_EQ(face.GetPixel(5, 5).a, 0);
  EXPECT_FALSE(room->faceCapture.WaitForBytes().empty());
}

TEST_F(FaceRoomCamera, ADeviceListEmptiedSinceOpeningLeavesTheButtonLocked) {
  FaceRoom2D* room = OpenAndSettle();
  CaptureDevices::UseTestCamera("/dev/video-none");
  room->Yes_CaptureYourFace();
  Settle(room);
  Run(3);
  EXPECT_EQ(room->captureButtonText->text, "Please Wait - 3");
  EXPECT_FALSE(room->captureButton->IsInteractive());
  EXPECT_EQ(FaceRoom2D::webcamTexture, nullptr);
}

TEST_F(FaceRoomCamera, ACameraWithoutFramesStillUnlocksTheButton) {
  CaptureDevices::UseTestCamera("pattern:1920x960");
  CaptureDevices::SetTestCameraFirstFrameDelay(1000000);
  LogCapture log;
  FaceRoom2D* room = EnterCapture();
  ASSERT_TRUE(RunUntil([&] { return room->captureButton->IsInteractive(); }, 3));
  EXPECT_EQ(room->captureButtonText->text, "Capture");
  EXPECT_FALSE(log.Contains("Webcam Capturing At: "));
  EXPECT_EQ(room->target->size(), (Vec2{1024, 768}));  // as authored
  CaptureDevices::SetTestCameraFirstFrameDelay(0);
}

TEST_F(FaceRoomCamera, ACaptureWithoutAnImageInThePreviewDoesNothing) {
  LogCapture log;
  FaceRoom2D* room = OpenAndSettle();
  room->target->SetTexture(nullptr);
  room->StartRoutine(room->GrabCapture());
  Frame();
  EXPECT_TRUE(log.Contains("Grab Capture!"));
  EXPECT_FALSE(log.Contains("Creating New Texture"));
  EXPECT_FALSE(room->hasTexBytes());
}

}  // namespace
}  // namespace bq::test
