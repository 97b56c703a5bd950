// The camera start-up: which device, the preview size, the one camera image
// of the run, and the capture of the test camera's picture.
#include <gtest/gtest.h>

#include <fstream>

#include "faceroom/face_image/face_file.h"
#include "faceroom/face_image/face_image.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_sprite.h"
#include "platform/ui/ui_texture.h"
#include "tests/faceroom/face_room_fixture.h"

namespace bq::test {
namespace {

// A widget's rectangle in world units (the face room's widgets share one root).
Rect InRoot(const Widget& w) {
  // Two opposite corners go through the transform. A negative scale, such as the camera preview's
  // mirrored y, can swap them, so the smaller coordinate gives the origin and the absolute
  // difference the size. That holds as long as the widget isn't rotated.
  const Rect r = w.localRect();
  const Vec3 a = w.entity().localToWorld().MultiplyPoint({r.x, r.y, 0});
  const Vec3 b = w.entity().localToWorld().MultiplyPoint({r.xMax(), r.yMax(), 0});
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

using FaceRoomCamera = FaceRoomTest;

// A saved face, all blue.
void SaveFace() { ASSERT_EQ(FaceFile::Save(FaceImage(1280, 960, {0, 0, 255, 255}).EncodePng()), ""); }

// Sets just the two fields that ChooseCameraDevice is tested on, name and facing; the rest keep
// their defaults.
CameraDevice Device(const char* name, bool front) {
  CameraDevice d;
  d.name = name;
  d.isFrontFacing = front;
  return d;
}

// The first case lists two front cameras behind two back ones. Expecting "Front" with one log line
// shows that the search stops at its first match. The second has no front camera and falls back to
// the first device, without the log line.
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
    // Declared inside the loop so that each case counts its own log lines; the expected counts are
    // per case, not running totals.
    LogCapture log;
    EXPECT_EQ(::FaceRoomCamera::ChooseCameraDevice(c.devices), c.chosen);
    EXPECT_EQ(log.Count("Found FrontFacing Camera: "), c.frontLogs) << c.chosen;
    if (c.frontLogs) {
      EXPECT_TRUE(log.Contains("Found FrontFacing Camera: " + c.chosen));
    }
  }
}

TEST_F(FaceRoomCamera, ThePreviewFitsItsFrameAndShowsTheCentre4By3Part) {
  // uv is the part of the picture that shows. At 1280x720 a 4:3 part of full height is 960 wide:
  // 960 / 1280 = 0.75, leaving 0.125 on each side. At 1920x960 it is 1280 / 1920 = 2/3 with
  // margins of 1/6. The square 960x960 is cut in height instead: 720 / 960 = 0.75, again with
  // 0.125 above and below.
  struct Case {
    const char* camera;
    Rect uv;
  };
  for (const Case& c : {Case{"pattern:1280x720", {0.125f, 0, 0.75f, 1}}, Case{"pattern:640x480", {0, 0, 1, 1}},
                        Case{"pattern:1920x960", {1 / 6.f, 0, 2 / 3.f, 1}}, Case{"pattern:960x960", {0, 0.125f, 1, 0.75f}}}) {
    ::FaceRoomCamera::webcamTexture.reset();
    // The camera image is static and outlives a room, so it was dropped just above. Otherwise this
    // case would reuse the previous camera, as ASecondVisitKeepsTheFirstCamera shows, and the new
    // size would never be seen.
    CaptureDevices::UseTestCamera(c.camera);
    LogCapture log;
    FaceRoom2D* room = EnterCapture();
    ASSERT_TRUE(RunUntil([&] { return log.Contains("Webcam Capturing At: "); }, 1)) << c.camera;
    Frame();
    // Skips the eight characters of "pattern:", then splits at the x, so "pattern:1280x720"
    // becomes "1280 x 720", the form the log uses.
    const std::string size = std::string(c.camera).substr(8);
    const std::string expected = size.substr(0, size.find('x')) + " x " + size.substr(size.find('x') + 1);
    EXPECT_TRUE(log.Contains("Webcam Capturing At: " + expected)) << c.camera;
    EXPECT_EQ(room->camera()->target->size(), (Vec2{1024, 768})) << c.camera;  // never wider than its frame
    EXPECT_NEAR(room->camera()->target->uvRect.x, c.uv.x, 1e-4) << c.camera;
    EXPECT_NEAR(room->camera()->target->uvRect.y, c.uv.y, 1e-4) << c.camera;
    EXPECT_NEAR(room->camera()->target->uvRect.width, c.uv.width, 1e-4) << c.camera;
    EXPECT_NEAR(room->camera()->target->uvRect.height, c.uv.height, 1e-4) << c.camera;
    EXPECT_TRUE(log.Contains("Using Webcam Device: Test Camera (" + std::string(c.camera) + ")"));
    // The captured face fills the same frame, whole and unstretched.
    ASSERT_TRUE(CaptureNow(room)) << c.camera;
    // A capture has the same 1280 x 960 size whatever the camera delivers, even 640x480. It is 4:3
    // already, so the uv rectangle must return to the whole texture; keeping the live crop would
    // cut the face a second time.
    EXPECT_EQ(room->camera()->target->texture()->width(), 1280);
    EXPECT_EQ(room->camera()->target->texture()->height(), 960);
    EXPECT_EQ(room->camera()->target->size(), (Vec2{1024, 768})) << c.camera;
    EXPECT_EQ(room->camera()->target->uvRect, (Rect{0, 0, 1, 1})) << c.camera;
    engine.Destroy(room->entity().root());
    Frame();
  }
}

TEST_F(FaceRoomCamera, TheHairIsSeeThroughOnlyWhileTheCameraRuns) {
  FaceRoom2D* room = OpenAndSettle();
  EXPECT_EQ(room->hair()->hair->color.a, 1.f);
  room->Yes_CaptureYourFace();
  Settle(room);
  // Settle ends when the screen has come in, which may be before the live picture shows, so the
  // see-through hair is checked only after this wait.
  ASSERT_TRUE(RunUntil([&] { return room->camera()->showingWebcam(); }, 1));
  EXPECT_LT(room->hair()->hair->color.a, 0.5f);
  EXPECT_GT(room->hair()->hair->color.a, 0.f);
  ASSERT_TRUE(CaptureNow(room));
  EXPECT_EQ(room->hair()->hair->color.a, 1.f);
  // Red is checked as well, to show that fading the hair in and out changes its alpha and leaves
  // the colour alone.
  EXPECT_EQ(room->hair()->hair->color.r, 0.15f);
}

TEST_F(FaceRoomCamera, ASecondVisitKeepsTheFirstCamera) {
  FaceRoom2D* room = EnterCapture();
  // The pointer is tested first because it is null until a camera starts. The width test then
  // waits for the real picture size, as an image that exists may not have its picture yet.
  ASSERT_TRUE(RunUntil([&] { return ::FaceRoomCamera::webcamTexture && ::FaceRoomCamera::webcamTexture->width() > 100; }, 1));
  // A plain pointer is enough here: the static webcamTexture goes on owning the image after the
  // room is destroyed, and the test compares against this same object later.
  bq::CameraImage* first = ::FaceRoomCamera::webcamTexture.get();
  engine.Destroy(room->entity().root());
  Frame();
  EXPECT_FALSE(first->isPlaying());  // a closed face room lets the camera go

  // Picks a camera of another size on purpose. If the second room made a new image, its name would
  // carry 640x480 and the preview would be 640 wide; the old name and 1280 prove the reuse.
  CaptureDevices::UseTestCamera("pattern:640x480");
  room = EnterCapture();
  ASSERT_TRUE(RunUntil([&] { return first->isPlaying() && first->width() > 100; }, 1));
  EXPECT_EQ(::FaceRoomCamera::webcamTexture.get(), first);
  EXPECT_EQ(first->deviceName(), "Test Camera (pattern:1280x720)");
  EXPECT_EQ(room->camera()->target->texture()->width(), 1280);
}

// One full round runs first: countdown, capture, rejection, back to the offer. Entering again must
// then put the caption back to 3 and lock the button, though both were left in their finished
// state.
TEST_F(FaceRoomCamera, TheCountdownRestartsOnEveryEntry) {
  FaceRoom2D* room = EnterCapture();
  ASSERT_TRUE(RunUntil([&] { return room->camera()->captureButton->IsInteractive(); }, 3));
  room->CaptureButton();
  Settle(room);
  room->No_AreYouHappyWithThisCapture();
  Settle(room);
  room->Yes_CaptureYourFace();
  Settle(room);
  EXPECT_EQ(room->camera()->captureButtonText->text, "Please Wait - 3");
  EXPECT_FALSE(room->camera()->captureButton->IsInteractive());
  // The camera starts when the caption turns to 2, so only from here can isPlaying be expected to
  // be true again after the capture stopped it.
  ASSERT_TRUE(RunUntil([&] { return room->camera()->captureButtonText->text == "Please Wait - 2"; }, 1));
  EXPECT_TRUE(::FaceRoomCamera::webcamTexture->isPlaying());
}

TEST_F(FaceRoomCamera, CapturesTheCameraPictureMaskedAndMirroredForThePreview) {
  LogCapture log;
  FaceRoom2D* room = EnterCapture();
  ASSERT_TRUE(RunUntil([&] { return room->camera()->captureButton->IsInteractive(); }, 3));
  // The preview stands mirrored: the camera's first scan line at the texture's bottom.
  const auto cameraPixels = ::FaceRoomCamera::webcamTexture->pixels();
  const Color topLeft = room->camera()->target->texture()->GetPixel(0, 0);
  // Texture colours run from 0 to 1 and camera pixels from 0 to 255, hence the factor; the
  // tolerance of 1 allows for rounding.
  EXPECT_NEAR(topLeft.r * 255, cameraPixels[0].r, 1);
  // The rows are stored upside down, so the widget's negative y scale is what turns the picture
  // upright. Changing one without the other would show the face on its head.
  EXPECT_LT(room->camera()->target->entity().localScale().y, 0);

  room->CaptureButton();
  Settle(room);
  EXPECT_TRUE(log.Contains("Creating New Texture - Sized At: 1280 x 720"));
  EXPECT_TRUE(log.Contains("Applying alpha from horizontal mask ..."));
  EXPECT_TRUE(log.Contains("Re-assigning Texture to mesh"));
  // The log line above names the camera's 1280 x 720, while the finished face is 1280 x 960.
  const FaceImage& face = room->camera()->faceCapture.face();
  ASSERT_EQ(face.width, 1280);
  ASSERT_EQ(face.height, 960);
  ASSERT_NE(room->camera()->horizontalMask, nullptr);
  // The mask's oval: opaque in the middle, clear in the corners.
  EXPECT_EQ(face.GetPixel(640, 480).a, room->camera()->horizontalMask->GetPixel(640, 480).a);
  EXPECT_EQ(face.GetPixel(640, 480).a, 255);
  EXPECT_EQ(face.GetPixel(5, 5).a, 0);
  EXPECT_FALSE(room->camera()->faceCapture.WaitForBytes().empty());
}

// The room opens with a camera present and therefore offers the capture; the list is emptied only
// afterwards. Three seconds would be enough for the countdown to end, so a caption still at 3
// shows that it never began.
TEST_F(FaceRoomCamera, ADeviceListEmptiedSinceOpeningLeavesTheButtonLocked) {
  FaceRoom2D* room = OpenAndSettle();
  CaptureDevices::UseTestCamera("/dev/video-none");
  room->Yes_CaptureYourFace();
  Settle(room);
  Run(3);
  EXPECT_EQ(room->camera()->captureButtonText->text, "Please Wait - 3");
  EXPECT_FALSE(room->camera()->captureButton->IsInteractive());
  EXPECT_EQ(::FaceRoomCamera::webcamTexture, nullptr);
}

TEST_F(FaceRoomCamera, TheButtonUnlocksOnlyOnceARealPictureHasArrived) {
  // The first picture comes about 3.3 s after the camera starts, 1.3 s after
  // the countdown: the button waits for it.
  CaptureDevices::SetTestCameraFirstFrameDelay(200);
  FaceRoom2D* room = EnterCapture();
  const Texture* before = room->camera()->target->texture();
  ASSERT_TRUE(RunUntil([&] { return room->camera()->captureButtonText->text == "Please Wait - 1"; }, 2));
  // The caption turns to 1 one second after the camera starts, so this ends at about 2.5 s: past
  // the 2 s countdown but before the first picture at 3.3 s.
  Run(1.5);
  EXPECT_FALSE(room->camera()->captureButton->IsInteractive());
  EXPECT_FALSE(::FaceRoomCamera::webcamTexture->hasPicture());
  EXPECT_EQ(room->camera()->target->texture(), before);  // no black placeholder in the preview
  // Calling the handler directly bypasses the locked button, so the handler needs a check of its
  // own. No transition starts, which shows the press was dropped.
  room->CaptureButton();                       // a press that reaches it anyway
  EXPECT_FALSE(room->isTransitioningScreens);
  ASSERT_TRUE(RunUntil([&] { return room->camera()->captureButton->IsInteractive(); }, 2));
  EXPECT_EQ(room->camera()->captureButtonText->text, "Capture");
  EXPECT_TRUE(::FaceRoomCamera::webcamTexture->hasPicture());
  EXPECT_EQ(room->camera()->target->texture()->width(), 1280);
}

// Files that are no camera picture, given as the camera.
class FaceRoomBadCamera : public FaceRoomCamera {
 protected:
  // The stream is a temporary that closes at the end of its statement, so the file is complete
  // before the path is returned. Binary mode keeps newline bytes as given.
  std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) {
    const auto file = dataDir / name;
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return file.string();
  }
};

TEST_F(FaceRoomBadCamera, AFileThatIsNoPictureIsNotOffered) {
  // All three names end in .png, so the extension can't decide. The last entry starts with JPEG
  // bytes, and a room opened on it must still report that there is no camera.
  const std::vector<std::string> cameras = {
      (dataDir / "missing.png").string(),
      Write("notes.png", {'j', 'u', 's', 't', ' ', 't', 'e', 'x', 't', '\n'}),
      Write("photo.png", {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F', 0, 1, 1, 0, 0, 1}),  // a JPEG
  };
  for (const std::string& camera : cameras) {
    CaptureDevices::UseTestCamera(camera);
    LogCapture log;
    FaceRoom2D* room = OpenAndSettle();
    EXPECT_TRUE(Shown(room->noCamerasFoundUI)) << camera;
    EXPECT_FALSE(room->captureYourFaceUI->entity().activeSelf()) << camera;
    EXPECT_TRUE(log.Contains("No Cameras Available!")) << camera;
    engine.Destroy(room->entity().root());
    Frame();
  }
}

TEST_F(FaceRoomBadCamera, APictureThatDoesNotDecodeSaysSoAndNeverUnlocksTheCapture) {
  const std::vector<uint8_t> png = FaceImage(320, 240, {200, 150, 120, 255}).EncodePng();
  // A PNG begins with an 8-byte signature and a 25-byte header chunk, 33 bytes together. Sixty
  // bytes keep both but cut off what follows, so the file looks like a picture and is offered, yet
  // can't be decoded.
  const std::string camera = Write("cut.png", std::vector<uint8_t>(png.begin(), png.begin() + 60));
  CaptureDevices::UseTestCamera(camera);
  SaveFace();
  FaceRoom2D* room = EnterCapture();
  // Far longer than the countdown, so the caption read next is the room's final answer and not a
  // step on the way.
  Run(6);
  EXPECT_EQ(room->camera()->captureButtonText->text, "The camera sends no picture");
  EXPECT_FALSE(room->camera()->captureButton->IsInteractive());
  // The longer caption wraps beside the button, inside its card.
  Frame();
  const Rect caption = InRoot(*room->camera()->captureButtonText);
  const Rect button = InRoot(*room->camera()->captureButton->entity().GetComponent<Widget>());
  const Rect card = InRoot(*room->captureModeUI);
  EXPECT_GE(caption.x, button.xMax()) << "the caption runs under the capture button";
  EXPECT_LE(caption.xMax(), card.xMax()) << "the caption runs off its card";
  room->CaptureButton();
  Settle(room);
  EXPECT_TRUE(Shown(room->captureModeUI));
  EXPECT_FALSE(room->camera()->hasTexBytes());
  // The saved face stays in the preview and on disk.
  EXPECT_EQ(room->camera()->target->texture()->GetPixel(5, 5).b, 1.f);
  // No capture was taken, so this save has nothing new to write and must leave the blue face on
  // disk. The file is loaded again to prove it, with blue as 255 here and 1.0 in the texture.
  room->SaveCaptureToDisk();
  auto kept = FaceFile::Load();
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->GetPixel(5, 5).b, 255);
}

TEST_F(FaceRoomCamera, ACaptureWithoutAnImageInThePreviewDoesNothing) {
  LogCapture log;
  FaceRoom2D* room = OpenAndSettle();
  room->camera()->target->SetTexture(nullptr);
  // Starts the capture routine directly, past the button and its checks. The first log line must
  // appear and the texture line must not, so the routine has to stop between the two when the
  // preview is empty.
  room->camera()->StartRoutine(room->camera()->GrabCapture());
  Frame();
  EXPECT_TRUE(log.Contains("Grab Capture!"));
  EXPECT_FALSE(log.Contains("Creating New Texture"));
  EXPECT_FALSE(room->camera()->hasTexBytes());
}

}  // namespace
}  // namespace bq::test
