// Pictures of the face room's screens for a person to look at, drawn
// headless over the real menu. Disabled in normal runs; run with
//   test_faceroom --gtest_also_run_disabled_tests --gtest_filter='*Look*'
// and find the PNG files in $BRISQUEL_LOOK_DIR (default /tmp).
#include <cstdlib>
#include <memory>
#include <string>
#include <tuple>

#include "frontend/camera_ratio_scaler.h"
#include "core/game_master.h"
#include "faceroom/face_image/face_file.h"
#include "frontend/level_complete_dialog.h"
#include "frontend/menu_controller.h"
#include "frontend/social_controller.h"
#include "platform/engine/preferences.h"
#include "platform/render/screen.h"
#include "platform/services/native_share.h"
#include "platform/ui/ui_button.h"
#include "platform/render/camera.h"
#include "platform/render/window.h"
#include "tests/faceroom/face_room_fixture.h"
#include "tests/support/look_window.h"

namespace bq::test {
namespace {

class FaceRoomLook : public FaceRoomTest {
 protected:
  void OpenWindow(int w, int h) { look.Open(engine, w, h); }
  void Shot(const std::string& name) { look.Shot("faceroom_" + name); }
  LookWindow look;
  static std::string LookDir() {
    const char* dir = std::getenv("BRISQUEL_LOOK_DIR");
    return dir && *dir ? dir : "/tmp";
  }
  /// Level 1 with the hero, then a close-up on his head (a view `size`
  /// high, the head `below` above its middle), as the rescue's zoom does.
  void ShootTheHeroOfLevelOne(const std::string& shot, float size, float below) {
    Preferences::SetInt("currentLevel", 1);
    ASSERT_TRUE(engine.LoadSceneNow("Level"));
    Run(2);
    Shot(shot);
    if (CameraAspectRatioScaler::com) CameraAspectRatioScaler::com->levelComplete = true;
    Camera* camera = Camera::main();
    ASSERT_NE(FaceRoomHeadRuntime::com.get(), nullptr);
    const Vec3 head = FaceRoomHeadRuntime::com->entity().position();
    camera->orthographicSize = size;
    camera->entity().SetPosition({head.x, head.y - below, camera->entity().position().z});
    Run(0.1);
    Shot(shot + "_close");
  }
  /// Says yes to the capture and waits until the capture button unlocks.
  void ReadyToCapture(FaceRoom2D* room) {
    room->Yes_CaptureYourFace();
    Settle(room);
    ASSERT_TRUE(RunUntil([&] { return room->camera()->captureButton->IsInteractive(); }, 4));
    Run(0.2);
  }
  void Step(FaceRoom2D* room, void (FaceRoom2D::*handler)(), const std::string& shot) {
    (room->*handler)();
    Settle(room);
    Run(0.3);
    Shot(shot);
  }
};

TEST_F(FaceRoomLook, DISABLED_Screens) {
  OpenWindow(1280, 720);
  FaceRoom2D* room = OpenFromMenu();
  ASSERT_NE(room, nullptr);
  Run(1.3);
  Shot("opening");
  Settle(room);
  Run(0.3);
  Shot("capture_offer");
  Step(room, &FaceRoom2D::No_CaptureYourFace, "exit_without_saving");
  Step(room, &FaceRoom2D::No_ExitWithoutSaving, "capture_offer_again");
  Step(room, &FaceRoom2D::Yes_CaptureYourFace, "capture_countdown");
  Run(2);
  Shot("capture_ready");
  Step(room, &FaceRoom2D::CaptureButton, "are_you_happy");
  Step(room, &FaceRoom2D::Yes_AreYouHappyWithThisCapture, "hairstyle");
  room->hair()->ChooseHair(3);
  Run(0.1);
  Shot("hairstyle_3");
  Step(room, &FaceRoom2D::Next_ChooseHairstyle, "hair_colour");
  room->chooseHairColorUI->entity().Find("Swatch 5")->GetComponent<UIButton>()->Click();
  Run(0.1);
  Shot("hair_colour_red");
  Step(room, &FaceRoom2D::Next_ChooseHairColor, "confirm");
  room->Save_ConfirmFaceRoom();
  Run(0.3);
  Shot("leaving");
  Run(1.5);
  Shot("back_in_menu");
}

TEST_F(FaceRoomLook, DISABLED_HeroWearsTheSavedFace) {
  OpenWindow(1280, 720);
  FaceRoom2D* room = EnterCapture();
  ASSERT_TRUE(CaptureNow(room));
  room->hair()->ChooseHair(3);
  room->SaveCaptureToDisk();
  engine.Destroy(room->entity().root());
  Frame();
  Preferences::SetInt("ShowFaceRoomAtLaunch", 1);
  ASSERT_TRUE(engine.LoadSceneNow("Menu"));
  Run(0.5);
  ShootTheHeroOfLevelOne("hero_level1", 0.12f, 0.03f);
}

// A photograph as the camera (BRISQUEL_LOOK_PHOTO, a PNG file): the face
// room at several window shapes, the capture, the hero in a level, the
// share picture and the ending. Skipped without a photograph.
TEST_F(FaceRoomLook, DISABLED_APhotographFromCameraToEnding) {
  const char* photo = std::getenv("BRISQUEL_LOOK_PHOTO");
  if (!photo || !*photo) GTEST_SKIP() << "set BRISQUEL_LOOK_PHOTO to a PNG photograph";
  CaptureDevices::UseTestCamera(photo);
  OpenWindow(1280, 720);
  FaceRoom2D* room = OpenFromMenu();
  ASSERT_NE(room, nullptr);
  Settle(room);
  Run(1.5);
  Settle(room);
  ReadyToCapture(room);
  Shot("photo_camera_16x9");
  Step(room, &FaceRoom2D::CaptureButton, "photo_are_you_happy");
  Step(room, &FaceRoom2D::Yes_AreYouHappyWithThisCapture, "photo_hairstyle");
  room->hair()->ChooseHair(2);
  room->chooseHairColorUI->entity().Find("Swatch 2")->GetComponent<UIButton>()->Click();
  Step(room, &FaceRoom2D::Next_ChooseHairstyle, "photo_hair_colour");
  Step(room, &FaceRoom2D::Next_ChooseHairColor, "photo_confirm");
  room->Save_ConfirmFaceRoom();
  Run(2.5);

  ShootTheHeroOfLevelOne("photo_hero_level1", 0.3f, 0.1f);
  if (auto* dialog = engine.FindObjectOfType<LevelCompleteDialog>()) {
    dialog->Show();
    Run(3);
    Shot("photo_level_complete");
  }
  if (!GameMaster::Social) Spawn(R"({"template":"Prefabs/SocialController"})");
  Frame();
  GameMaster::Social->ShareNow();
  Frame();
  Frame();
  Frame();
  std::filesystem::copy_file(NativeShare::ImagePath(), LookDir() + "/faceroom_photo_share.png",
                             std::filesystem::copy_options::overwrite_existing);

  ASSERT_TRUE(engine.LoadSceneNow("Ending"));
  Run(3);
  Shot("photo_ending");
  std::filesystem::copy_file(FaceFile::Path(), LookDir() + "/FaceRoom.png", std::filesystem::copy_options::overwrite_existing);
}

// The face room with the camera running, at every window shape.
class FaceRoomShapeLook : public FaceRoomLook, public ::testing::WithParamInterface<std::tuple<int, int, const char*>> {};

TEST_P(FaceRoomShapeLook, DISABLED_CameraScreen) {
  const auto [w, h, name] = GetParam();
  if (const char* photo = std::getenv("BRISQUEL_LOOK_PHOTO")) CaptureDevices::UseTestCamera(photo);
  OpenWindow(w, h);
  FaceRoom2D* room = OpenFromMenu();
  ASSERT_NE(room, nullptr);
  Run(1.5);
  Settle(room);
  ReadyToCapture(room);
  Shot(std::string("shape_") + name);
}

INSTANTIATE_TEST_SUITE_P(Shapes, FaceRoomShapeLook,
                         ::testing::Values(std::tuple{720, 720, "1x1"}, std::tuple{960, 720, "4x3"},
                                           std::tuple{1280, 720, "16x9"}, std::tuple{1680, 720, "21x9"},
                                           std::tuple{2560, 720, "32x9"}));

TEST_F(FaceRoomLook, DISABLED_NoCameraAndNoPermission) {
  OpenWindow(1024, 768);
  // No menu: a camera of its own where the menu's would look.
  Spawn(R"({"name": "UI Camera", "layer": "UI", "position": [-2160, 0, -10],
            "components": [{"type": "Camera", "orthographicSize": 540, "cullingMask": 32}]})");
  // Names a device that does not exist, which brings up the screen for a player without a camera.
  CaptureDevices::UseTestCamera("/dev/video-none");
  FaceRoom2D* room = OpenAndSettle();
  Run(0.3);
  Shot("no_camera_4x3");
  // The first room has to be gone before the second opens, as both would use the same static
  // pointer.
  engine.Destroy(room->entity().root());
  Frame();
  // A working camera again, so that the refused permission alone decides which screen comes up.
  CaptureDevices::UseTestCamera("pattern");
  CameraPermission::Simulate(false);
  room = OpenAndSettle();
  room->Yes_CaptureYourFace();
  Settle(room);
  ASSERT_TRUE(RunUntil([&] { return room->noCameraPermissionUI->entity().activeSelf(); }, 1));
  Settle(room);
  Run(0.3);
  Shot("no_permission_4x3");
}

}  // namespace
}  // namespace bq::test
