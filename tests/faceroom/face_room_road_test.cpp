// The whole road: the menu opens the face room, the test camera's picture is
// captured and saved, the face room hands back to the menu, and the hero of
// level 1 wears the saved face.
#include <gtest/gtest.h>

#include "faceroom/face_image/face_file.h"
#include "frontend/menu_controller.h"
#include "play/gameplay_controller.h"
#include "platform/render/sprite_renderer.h"
#include "platform/services/application.h"
#include "platform/ui/ui_sprite.h"
#include "tests/faceroom/face_room_fixture.h"

// Plays the face room through engine frames, from the menu opening it to the level loading the
// saved face. The tests step the engine with Run, Settle and RunUntil and follow the room's
// progress by its log lines, so each LogCapture is made before the frames that write the lines it
// waits for. The functions declared here read and reset the platform's orientation state, which
// the first two tests check while the room opens and closes.
int RequestedOrientationForTest();
bool PortraitAllowedForTest();
std::string OrientationStateForTest();
void ResetOrientationForTest();

namespace bq::test {
namespace {

using FaceRoomRoad = FaceRoomTest;

TEST_F(FaceRoomRoad, FaceRoomClosedComesOneFrameAfterTheSlideOutOnADesktop) {
  FaceRoom2D* room = OpenFromMenu();
  ASSERT_NE(room, nullptr);
  MenuController* menu = MenuController::com.get();
  // A Ref tests false once its entity is destroyed, so this one is kept to check, after the
  // hand-over, that the room is really gone.
  Ref<Entity> root = room->faceRoomRoot;
  ASSERT_TRUE(root);
  EXPECT_EQ(root.get(), &room->entity());
  Run(1.1);
  Settle(room);
  ASSERT_TRUE(Shown(room->captureYourFaceUI));
  EXPECT_FALSE(menu->uiRoot->activeSelf());  // hidden while the room is in
  EXPECT_FALSE(menu->backgroundRoot->activeSelf());

  LogCapture log;
  const int orientationBefore = RequestedOrientationForTest();
  EXPECT_FALSE(PortraitAllowedForTest());
  room->ExitFaceRoom();
  EXPECT_TRUE(menu->uiRoot->activeSelf());  // shown again as leaving starts
  int fadedFrame = -1, closedFrame = -1;
  for (int i = 0; i < 120 && closedFrame < 0; ++i) {
    Frame();
    // The capture keeps its lines, so Contains stays true after the first match; testing for a
    // negative fadedFrame records the first such frame only.
    if (fadedFrame < 0 && log.Contains("FaceRoom Faded out!")) fadedFrame = engine.frameCount();
    if (log.Contains("MENU CONTROLLER: FaceRoom Closed!")) closedFrame = engine.frameCount();
  }
  ASSERT_GE(fadedFrame, 0);
  EXPECT_EQ(closedFrame, fadedFrame + 1);
  EXPECT_EQ(RequestedOrientationForTest(), orientationBefore);  // a desktop never turns
  Frame();
  EXPECT_FALSE(root);  // the menu destroyed it
  EXPECT_FALSE(FaceRoom2D::com);
}

TEST_F(FaceRoomRoad, OnAPhoneThePortraitIsHeldAndLandscapeComesBackBeforeTheHandOver) {
  Application::SimulatePlatform(RuntimePlatform::Android);
  ResetOrientationForTest();
  FaceRoom2D* room = OpenFromMenu();
  ASSERT_NE(room, nullptr);
  // The waits add up from the opening: 0.4 s falls before the turn, 0.4 + 0.2 = 0.6 s after it.
  Run(0.4);
  EXPECT_EQ(OrientationStateForTest(), "AutoRotation auto:0011");  // turned after a frame and 0.5 s
  Run(0.2);
  EXPECT_EQ(OrientationStateForTest(), "Portrait auto:0000");
  Run(1);
  Settle(room);

  LogCapture log;
  room->ExitFaceRoom();
  ASSERT_TRUE(RunUntil([&] { return log.Contains("FaceRoom Faded out!"); }, 1));
  const int64_t faded = engine.timeMicros();
  ASSERT_TRUE(RunUntil([&] { return OrientationStateForTest() == "LandscapeLeft auto:0000"; }, 0.1));
  const int64_t forced = engine.timeMicros();
  ASSERT_TRUE(RunUntil([&] { return log.Contains("MENU CONTROLLER: FaceRoom Closed!"); }, 3));
  // Engine time is in microseconds, so 1e6 gives seconds; the 0.02 s of play covers one frame at
  // 60 a second (about 0.017 s).
  EXPECT_NEAR((engine.timeMicros() - forced) / 1e6, 2.0, 0.02);
  EXPECT_GT(forced, faded);
  EXPECT_EQ(OrientationStateForTest(), "AutoRotation auto:0011");
  Application::SimulatePlatform(std::nullopt);
}

TEST_F(FaceRoomRoad, TheCapturedFaceIsWornByTheHeroOfLevelOne) {
  FaceRoom2D* room = OpenFromMenu();
  ASSERT_NE(room, nullptr);
  Run(1.1);
  Settle(room);
  room->Yes_CaptureYourFace();
  Settle(room);
  ASSERT_TRUE(CaptureNow(room));
  room->Yes_AreYouHappyWithThisCapture();
  Settle(room);
  room->chooseHairstyleUI->entity().Find("Hairstyle 3")->GetComponent<UIButton>()->Click();
  room->Next_ChooseHairstyle();
  Settle(room);
  Entity* swatch = room->chooseHairColorUI->entity().Find("Swatch 5");
  swatch->GetComponent<UIButton>()->Click();
  // Copied by value now, because the room is gone by the time the hero's hair is compared.
  const Color chosen = swatch->GetComponent<Image>()->color;
  room->Next_ChooseHairColor();
  Settle(room);
  room->Save_ConfirmFaceRoom();
  LogCapture log;
  ASSERT_TRUE(RunUntil([&] { return log.Contains("MENU CONTROLLER: FaceRoom Closed!"); }, 3));
  Run(0.5);
  EXPECT_FALSE(FaceRoom2D::com);

  // Read back from disk, so the texture below is compared with the file and not with the room's
  // own picture.
  auto saved = FaceFile::Load();
  ASSERT_TRUE(saved);
  EXPECT_EQ(Preferences::GetString("FaceRoomHairPath"), "Hair/Hair3");

  // The level: level 1 from the menu's own controllers.
  Preferences::SetInt("currentLevel", 1);
  ASSERT_TRUE(engine.LoadSceneNow("Level"));
  Run(0.5);
  ASSERT_TRUE(GameMaster::Gameplay);
  FaceRoomHeadRuntime* head = FaceRoomHeadRuntime::com.get();
  ASSERT_NE(head, nullptr);
  EXPECT_TRUE(head->loaded());
  EXPECT_TRUE(FaceRoomHeadRuntime::usingCustomFace);
  EXPECT_TRUE(head->entity().IsChildOf(GameMaster::Gameplay->levelPanel.get()));
  ASSERT_NE(head->face->sprite, nullptr);
  Texture* face = head->face->sprite->texture.get();
  ASSERT_EQ(face->width(), 1280);
  ASSERT_EQ(face->height(), 960);
  EXPECT_TRUE(head->face->flipY);
  // Pixel for pixel the saved file, its row 0 at the texture's bottom.
  for (auto [x, y] : {std::pair{640, 480}, std::pair{700, 300}, std::pair{3, 3}}) {
    const Rgba32 p = saved->GetPixel(x, y);
    const Color c = face->GetPixel(x, y);
    // The file gives bytes and the texture fractions from 0 to 1; times 255 and within 0.5 means
    // the same byte, as 128 / 255 * 255 is 128.
    EXPECT_NEAR(c.r * 255, p.r, 0.5) << x << "," << y;
    EXPECT_NEAR(c.a * 255, p.a, 0.5) << x << "," << y;
  }
  EXPECT_EQ(head->hair->sprite, Resources::Load<Sprite>("Hair/Hair3"));
  // Only red, green and blue come from the swatch; the hair is expected fully opaque.
  EXPECT_EQ(head->hair->color, (Color{chosen.r, chosen.g, chosen.b, 1}));
}

}  // namespace
}  // namespace bq::test
