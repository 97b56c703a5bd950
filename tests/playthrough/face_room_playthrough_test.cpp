// The face room as a first-time player with a webcam goes through it: the
// room opens by itself, the face is captured, a hairstyle and a colour are
// picked and saved, and the hero of the first level wears the new face.
#include "faceroom/face_room_head_runtime.h"
#include "tests/playthrough/playthrough_fixture.h"
#include "tests/support/face_room_test_camera.h"

namespace bq::test {
namespace {

class FaceRoomPlaythroughTest : public PlaythroughTest {
 protected:
  FaceRoomTestCamera testCamera;
  /// Taps a face room button once no screen of the room is sliding.
  bool TapInRoom(const std::string& path) {
    if (!WaitFor([&] { return FaceRoom2D::com && !FaceRoom2D::com->isTransitioningScreens; }, 5)) return false;
    return Tap(path);
  }
};

TEST_F(FaceRoomPlaythroughTest, TheFaceMadeOnTheFirstLaunchIsWornInTheFirstLevel) {
  ASSERT_TRUE(engine.LoadSceneNow("Menu"));
  ASSERT_TRUE(WaitFor([&] { return FaceRoom2D::com && Tappable(FindButton("Capture Your Face/Yes")); }, 5));
  ASSERT_TRUE(TapInRoom("Capture Your Face/Yes"));
  ASSERT_TRUE(Tap("Capture Mode/Capture Button", 6));  // after the countdown
  ASSERT_TRUE(TapInRoom("Are You Happy/Yes"));
  ASSERT_TRUE(TapInRoom("Choose Hairstyle/Hairstyle 3"));
  ASSERT_TRUE(TapInRoom("Choose Hairstyle/Next"));
  ASSERT_TRUE(TapInRoom("Choose Hair Color/Swatch 2"));
  ASSERT_TRUE(TapInRoom("Choose Hair Color/Next"));
  ASSERT_TRUE(TapInRoom("Confirm/Save"));
  ASSERT_TRUE(WaitFor([&] { return engine.Find("FaceRoom UI") == nullptr; }, 5)) << "the face room stayed";
  EXPECT_TRUE(Preferences::HasKey("FaceRoomHairPath"));

  EnterLevelFromMenu(1);
  if (HasFatalFailure()) return;
  EXPECT_TRUE(WaitFor([] { return FaceRoomHeadRuntime::usingCustomFace; }, 1)) << "the hero kept the default face";
  PlaySolution(1);
  WaitForDialog();
}

}  // namespace
}  // namespace bq::test
