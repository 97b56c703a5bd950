// Screen fitting: the camera's size by aspect, the periodic refit, the
// near-4:3 move and the desktop offset.
#include "frontend/camera_ratio_scaler.h"
#include "frontend/desktop_build_new_position.h"
#include "frontend/move_on_ipad_resolution.h"
#include "frontend/setup_post_effects.h"
#include "faceroom/face_room_head_runtime.h"
#include "platform/render/camera.h"
#include "tests/play/play_fixture.h"

namespace {

using bq::test::PlayTest;

// Checks how the camera's size and the places of some entities answer to the screen's shape.
// MakeCamera spawns a camera with its scaler and runs one frame, after which Size reads the fitted
// value from the main camera. The parameterised tests set the screen size before they spawn
// anything, because the first frame does the fitting or moving. Other tests change the screen or
// the win flag later, to see when the periodic refit acts and when it holds still.
class FittingTest : public PlayTest {
 protected:
  CameraAspectRatioScaler* MakeCamera() {
    // The starting size of 5 matches none of the expected sizes, so a scaler that did nothing
    // would fail every case.
    bq::Entity* e = Spawn(R"({"name":"Cam","tag":"MainCamera","components":[
        {"type":"Camera","orthographicSize":5},{"type":"CameraAspectRatioScaler"}]})");
    Frame();
    return e->GetComponent<CameraAspectRatioScaler>();
  }
  float Size() { return bq::Camera::main()->orthographicSize; }
};

struct SizeCase {
  int width, height;
  float size;
};

class CameraSizeTest : public FittingTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(CameraSizeTest, TheSizeFollowsTheAspect) {
  bq::Screen::SetSize(GetParam().width, GetParam().height);
  MakeCamera();
  EXPECT_NEAR(Size(), GetParam().size, 1e-4f);
}

// From 1920 by 1080 upwards the size stays at 0.925, however wide the screen. Below that it grows
// as the screen narrows: a square gives 1.4663, and 800 by 1200, with an aspect of 2/3, gives
// about 1.5 times that, 2.1995.
INSTANTIATE_TEST_SUITE_P(Screens, CameraSizeTest,
                         ::testing::Values(SizeCase{1024, 768, 1.09987f}, SizeCase{1500, 1000, 1.0339f},
                                           SizeCase{1920, 1200, 0.9943f}, SizeCase{1920, 1080, 0.925f},
                                           SizeCase{2000, 1000, 0.925f}, SizeCase{1000, 1000, 1.4663f},
                                           SizeCase{3840, 1080, 0.925f}, SizeCase{800, 1200, 2.1995f}));

TEST_F(FittingTest, AResizeIsFollowedWithinASecondButNotAfterAWin) {
  CameraAspectRatioScaler* scaler = MakeCamera();
  EXPECT_EQ(CameraAspectRatioScaler::com.get(), scaler);
  bq::Screen::SetSize(1024, 768);
  // Just over the one second within which the refit has to notice the new screen size.
  Run(1.05);
  EXPECT_NEAR(Size(), 1.09987f, 1e-4f);
  scaler->levelComplete = true;
  bq::Camera::main()->orthographicSize = 0.25f;  // the rescue's zoom
  bq::Screen::SetSize(1920, 1080);
  // Three times the refit's limit, so a refit that ignored the win flag would have replaced the
  // 0.25 by now.
  Run(3);
  EXPECT_FLOAT_EQ(Size(), 0.25f);
  scaler->Setup();  // a new level fits again and restarts the refit
  EXPECT_FALSE(scaler->levelComplete);
  EXPECT_NEAR(Size(), 0.925f, 1e-4f);
  // A second resize after Setup shows that the periodic refit runs again; the check above would
  // pass with a single fit.
  bq::Screen::SetSize(1000, 1000);
  Run(1.05);
  EXPECT_NEAR(Size(), 1.4663f, 1e-4f);
}

TEST_F(FittingTest, ANewLevelRefitsTheCamera) {
  StartLevel(1);
  Run(1.1);
  // Imitates what a win leaves behind, flag and zoom, without playing a rescue.
  CameraAspectRatioScaler::com->levelComplete = true;
  bq::Camera::main()->orthographicSize = 0.25f;
  ui().RetryButton_OnClick();
  // No frame runs between the click and these checks, so the retry has to clear the flag and refit
  // within the call itself.
  EXPECT_FALSE(CameraAspectRatioScaler::com->levelComplete);
  EXPECT_NEAR(Size(), 0.925f, 1e-4f);
}

TEST_F(FittingTest, WithoutACameraTheFitLogs) {
  // Capturing begins before the spawn, so a message from the scaler's very first frame is not
  // missed.
  bq::LogCapture log;
  Spawn(R"({"name":"No Camera","components":[{"type":"CameraAspectRatioScaler"}]})");
  Frame();
  EXPECT_TRUE(log.Contains("CAMERA ASPECT RATIO SCALER: Can't find Camera!"));
}

struct MoveCase {
  int width, height;
  bool moves;
};

class IPadMoveTest : public FittingTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(IPadMoveTest, NearFourThirdsScreensMoveTheEntity) {
  bq::Screen::SetSize(GetParam().width, GetParam().height);
  bq::Entity* e = Spawn(R"({"name":"Panel","position":[5,6,0],"components":[{"type":"MoveOnIPadResolution"}]})");
  Frame();
  bq::Vec3 p = e->localPosition();
  if (GetParam().moves) {
    // The new position replaces the old one and is not added to it: (5, 6) becomes (0, 100), not
    // (5, 106).
    EXPECT_EQ(p.x, 0.f);
    EXPECT_EQ(p.y, 100.f);
  } else {
    EXPECT_EQ(p.x, 5.f);
    EXPECT_EQ(p.y, 6.f);
  }
}

// 1024 by 768 and 2048 by 1536 are both exactly 4:3, about 1.333. 1400 by 1000 is 1.4 and must
// stay put, so the tolerance has to be smaller than 0.067.
INSTANTIATE_TEST_SUITE_P(Screens, IPadMoveTest,
                         ::testing::Values(MoveCase{1024, 768, true}, MoveCase{2048, 1536, true},
                                           MoveCase{1500, 1000, false}, MoveCase{1920, 1080, false},
                                           MoveCase{1400, 1000, false}));

TEST_F(FittingTest, TheDesktopOffsetWaitsForItsCall) {
  bq::Entity* e = Spawn(R"({"name":"Hint","position":[1,2,0],"components":[{"type":"DesktopBuildNewPosition"}]})");
  Run(0.1);
  EXPECT_EQ(e->localPosition().x, 1.f) << "the first frame changes nothing";
  FaceRoomHeadRuntime::usingCustomFace = false;
  e->SendMessage("ApplyOffset");
  EXPECT_EQ(e->localPosition().x, 0.f) << "the default face keeps the element at the origin";
  EXPECT_EQ(e->localPosition().y, 0.f);
  FaceRoomHeadRuntime::usingCustomFace = true;
  e->SendMessage("ApplyOffset");
  EXPECT_FLOAT_EQ(e->localPosition().x, -0.333f) << "the player's own face moves it to the desktop position";
  // The flag is static and outlives the test, so it is put back for whatever runs next in the same
  // process.
  FaceRoomHeadRuntime::usingCustomFace = false;
}

TEST_F(FittingTest, PostEffectsAreSwitchedOffWhenPresent) {
  bq::Entity* e = Spawn(R"({"name":"Cam","components":[{"type":"Camera"},{"type":"SetupPostEffects"}]})");
  Frame();
  EXPECT_TRUE(e->GetComponent<bq::Camera>()->enabled()) << "only the post-processing component is switched";
}

}  // namespace
