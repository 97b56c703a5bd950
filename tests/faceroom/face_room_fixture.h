#pragma once
// A headless face room: the game fixture plus the interface and the camera
// systems, the test camera (tests/support/face_room_test_camera.h) and a
// fresh data folder.
#include <filesystem>
#include <string>

#include "faceroom/face_room_2d.h"
#include "faceroom/face_room_camera.h"
#include "faceroom/face_room_hair.h"
#include "faceroom/face_room_note.h"
#include "faceroom/face_room_stage.h"
#include "faceroom/face_room_head_runtime.h"
#include "frontend/menu_controller.h"
#include "platform/capture/camera_image.h"
#include "platform/capture/capture_system.h"
#include "platform/engine/paths.h"
#include "platform/render/render_system.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/widget.h"
#include "tests/support/face_room_test_camera.h"
#include "tests/support/game_fixture.h"
#include "tests/support/scratch_dir.h"

namespace bq::test {

class FaceRoomTest : public GameTest {
 protected:
  FaceRoomTest() {
    InputSystem::Install(engine);
    UISystem::Install(engine);
    CaptureSystem::Install(engine);
    Paths::SetDataDir(dataDir);
  }

  /// Instantiates the shipped face room template.
  FaceRoom2D* Open() {
    auto tmpl = Resources::Load<Template>("Prefabs/FaceRoom UI");
    if (!tmpl) return nullptr;
    Entity* root = engine.Instantiate(*tmpl);
    return root ? root->GetComponent<FaceRoom2D>() : nullptr;
  }
  /// Loads the menu, has it open the face room (as on a first launch) and
  /// runs until the room exists; nullptr if it never came.
  FaceRoom2D* OpenFromMenu() {
    Preferences::SetInt("ShowFaceRoomAtLaunch", 1);
    if (!engine.LoadSceneNow("Menu")) return nullptr;
    Run(1);
    if (!MenuController::com) return nullptr;
    MenuController::com->LoadFaceRoom();
    if (!RunUntil([] { return FaceRoom2D::com.get() != nullptr; }, 2)) return nullptr;
    return FaceRoom2D::com.get();
  }
  /// Opens the face room and runs until its first screen has come in.
  FaceRoom2D* OpenAndSettle() {
    FaceRoom2D* room = Open();
    if (!room) return nullptr;
    Run(1.05);  // the opening waits a second before the room slides in
    Settle(room);
    return room;
  }
  /// Opens the face room, enters the capture screen and waits until it is in.
  FaceRoom2D* EnterCapture() {
    FaceRoom2D* room = OpenAndSettle();
    if (!room) return nullptr;
    room->Yes_CaptureYourFace();
    Settle(room);
    return room;
  }
  /// From the capture screen: waits for the countdown, captures, and waits
  /// for the are-you-happy screen.
  bool CaptureNow(FaceRoom2D* room) {
    if (!RunUntil([&] { return room->camera()->captureButton && room->camera()->captureButton->IsInteractive(); }, 3)) return false;
    room->CaptureButton();
    Settle(room);
    return room->camera()->hasTexBytes();
  }
  /// Runs frames until no transition runs (at most `maxSeconds`).
  void Settle(FaceRoom2D* room, double maxSeconds = 5) {
    Frame();
    for (int i = 0; i < static_cast<int>(maxSeconds * 60) && room->isTransitioningScreens; ++i) Frame();
  }
  /// Runs frames until `done` holds (at most `maxSeconds`); returns whether it did.
  template <class F>
  bool RunUntil(F done, double maxSeconds = 10) {
    for (int i = 0; i < static_cast<int>(maxSeconds * 60); ++i) {
      if (done()) return true;
      Frame();
    }
    return done();
  }
  static bool Shown(const Ref<Widget>& screen) {
    return screen && screen->entity().activeInHierarchy() && screen->anchoredPosition() == Vec2{0, 0};
  }

  FaceRoomTestCamera testCamera;
  ScratchDir scratch;

  std::filesystem::path dataDir = scratch.path();
};

}  // namespace bq::test
