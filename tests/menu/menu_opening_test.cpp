#include "frontend/social_controller.h"
#include "platform/engine/entity.h"
#include "platform/engine/log.h"
#include "platform/render/sprite_renderer.h"
#include "tests/menu/menu_fixture.h"

namespace bq::test {
namespace {

class MenuOpeningTest : public MenuTest {};

TEST_F(MenuOpeningTest, FirstLaunchShowsTheLogoThenAsksForTheFaceRoom) {
  LogCapture log;
  LoadMenu();
  Entity* logo = menu->mainMenuLogo.get();
  Seconds(0.74);
  EXPECT_EQ(logo->localScale().x, 0.f);
  EXPECT_FALSE(Preferences::HasKey("ShowFaceRoomAtLaunch"));
  Seconds(0.05);  // 0.79 s: the logo has started to grow
  EXPECT_GT(logo->localScale().x, 0.f);
  EXPECT_EQ(Plays("snd_portal_enter"), 1);
  Seconds(0.9);  // 1.69 s: still growing
  EXPECT_FALSE(log.Contains("MENU CONTROLLER: Loading FaceRoom!"));
  Seconds(0.1);  // 1.79 s: the scale is done, the face room is asked for
  EXPECT_FLOAT_EQ(logo->localScale().x, 1.f);
  EXPECT_TRUE(log.Contains("MENU CONTROLLER: Loading FaceRoom!"));
  EXPECT_EQ(Preferences::GetInt("ShowFaceRoomAtLaunch"), 1);
  Seconds(0.15);  // the camera's half-length move
  EXPECT_FLOAT_EQ(CameraX(), X(menu->cameraPosFaceRoom));

  // The face room opens over the menu, behind it the black background.
  Seconds(0.35);
  EXPECT_TRUE(log.Contains("DONE LERPING BACKGROUND!"));
  EXPECT_FALSE(log.Contains("Couldn't Load FaceRoom!"));
  EXPECT_NE(engine.Find("FaceRoom UI"), nullptr);
  EXPECT_EQ(menu->blackBackground->color, (Color{0, 0, 0, 1}));
  // The buttons were put in place 2 s after the logo started.
  Seconds(0.5);
  EXPECT_FLOAT_EQ(menu->mainMenuButtons->position().y, -290.f);
  EXPECT_EQ(menu->mainMenuButtons->position().x, 0.f);
}

TEST_F(MenuOpeningTest, LaterLaunchRaisesTheButtonsAndLeavesTheFaceRoomAlone) {
  SeenFaceRoom();
  LogCapture log;
  LoadMenu();
  Entity* buttons = menu->mainMenuButtons.get();
  Seconds(0.05);
  const float hiddenY = buttons->position().y;
  EXPECT_LT(hiddenY, -540.f);  // below the screen
  Seconds(1.18);                // 1.23 s: 0.5 s after the logo started, not yet moving
  EXPECT_EQ(buttons->position().y, hiddenY);
  EXPECT_GT(menu->mainMenuLogo->localScale().x, 0.f);
  Seconds(0.1);
  EXPECT_GT(buttons->position().y, hiddenY);
  EXPECT_EQ(Plays("snd_showHideDialog"), 1);
  Seconds(0.2);  // 1.53 s: the 0.225 s rise is over
  EXPECT_FLOAT_EQ(buttons->position().y, -290.f);
  Seconds(5);
  EXPECT_FALSE(log.Contains("Loading FaceRoom"));
  EXPECT_EQ(menu->blackBackground->color.a, 0.f);
  EXPECT_EQ(CameraX(), 0.f);
}

TEST_F(MenuOpeningTest, OpeningStartsTheMenuMusicAndShowsTheStarTotal) {
  SeenFaceRoom();
  StoreProgress({3, 2, 1});
  GameMaster::isGameStart = true;
  LoadMenu();
  Seconds(0.1);
  EXPECT_FALSE(GameMaster::isGameStart);
  EXPECT_EQ(Plays("Zorvan - Super Happy theme"), 1);
  EXPECT_EQ(menu->starCount->text, "6");
  EXPECT_FALSE(menu->levelSelectNavigationButtons->activeSelf());
  EXPECT_EQ(menu->levelSelectNavigationButtons->localScale(), (Vec3{3, 3, 3}));
}

}  // namespace
}  // namespace bq::test

namespace bq::test {
namespace {

TEST_F(MenuOpeningTest, ComingBackToTheMenuKeepsTheRunLongControllers) {
  SeenFaceRoom();
  LoadMenu();
  Seconds(2);
  GameMaster* hub = GameMaster::instance.get();
  StoreProgress({3, 3});  // as a level scene would have saved
  GameMaster::Profile->LoadGameData(true);
  LoadMenu();  // the scene-load hook refreshes the total before the menu's first frame
  Seconds(2);
  EXPECT_EQ(GameMaster::instance.get(), hub);
  EXPECT_EQ(engine.FindObjectsOfType<GameMaster>().size(), 1u);
  EXPECT_EQ(engine.FindObjectsOfType<SocialController>().size(), 1u);
  EXPECT_NE(GameMaster::Social.get(), nullptr);
  EXPECT_EQ(engine.FindObjectsOfType<MenuController>().size(), 1u);
  EXPECT_EQ(menu->starCount->text, "6");
  EXPECT_FLOAT_EQ(menu->mainMenuButtons->position().y, -290.f);
  EXPECT_EQ(menu->page1Controller->listLevelItemPanel->childCount(), 24);
}

}  // namespace
}  // namespace bq::test
