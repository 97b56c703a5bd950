/*
 * Drives the loaded menu through its button handlers and checks the page number, camera, panels,
 * sounds and stored settings that result. Page number and labels change inside the call, while
 * camera moves, scaling and fades need running time, so a test calls a handler, checks what is
 * immediate, then advances the clock before checking the rest. Stars and frontier have to be
 * stored before the menu opens. Several settings touched here are static, so tests put them back.
 */
#include "platform/engine/entity.h"
#include "platform/engine/log.h"
#include "platform/services/application.h"
#include "platform/ui/ui_label.h"
#include "tests/menu/menu_fixture.h"

namespace bq::test {
namespace {

class MenuNavigationTest : public MenuTest {
 protected:
  // Marking the face room as seen keeps the opening from moving the camera there, and two seconds
  // let the logo and buttons finish. Store progress before calling this.
  void OpenMenu() {
    SeenFaceRoom();
    LoadMenu();
    Seconds(2);
  }
  Entity* Panel() const { return menu->notEnoughStarsUI.get(); }
};

// The page number is set within the call; the camera and the navigation's scale, from 3 down to 1,
// get 0.7 s to arrive. Going back reverses both and hides the navigation.
TEST_F(MenuNavigationTest, PlayOpensPageOneWithItsNavigation) {
  OpenMenu();
  menu->ButtonPlay_OnClick();
  EXPECT_EQ(menu->currentLevelPage, 1);
  Seconds(0.7);
  EXPECT_FLOAT_EQ(CameraX(), X(menu->cameraPosLevelSelect));
  Entity* nav = menu->levelSelectNavigationButtons.get();
  EXPECT_TRUE(nav->activeSelf());
  EXPECT_FLOAT_EQ(nav->localScale().x, 1.f);
  EXPECT_EQ(menu->levelSelectText->text, "1/3 Forest World");
  EXPECT_FALSE(menu->levelSelectNavPreviousButton->activeSelf());
  // The navigation follows the camera along the strip.
  EXPECT_FLOAT_EQ(X(menu->followCameraRoot), CameraX());

  menu->ButtonBackLevelSelect_OnClick();
  Seconds(0.5);
  EXPECT_EQ(menu->currentLevelPage, 0);
  EXPECT_FLOAT_EQ(CameraX(), 0.f);
  EXPECT_FALSE(nav->activeSelf());
  EXPECT_FLOAT_EQ(nav->localScale().x, 3.f);
}

TEST_F(MenuNavigationTest, PageOneShowsNextOnlyFromLevelTwentyFive) {
  struct Case {
    int unlocked;
    bool next;
  } cases[] = {{24, false}, {25, true}};
  for (const Case& c : cases) {
    Preferences::SetInt("unclockedLevel", c.unlocked);
    OpenMenu();
    menu->ButtonPlay_OnClick();
    Seconds(0.7);
    EXPECT_EQ(menu->levelSelectNavNextButton->activeSelf(), c.next) << "unlocked " << c.unlocked;
    // Run-long controllers outlive a scene load, so the menu scene is replaced and the run reset
    // before the next case writes its own frontier.
    engine.NewScene("Empty");
    GameMaster::ResetRun();
  }
}

TEST_F(MenuNavigationTest, ALockedWorldPopsThePanelAndLeavingShrinksIt) {
  // 52 stars: enough for nothing beyond the first world.
  std::vector<int> stars(24, 2);
  // Twenty levels at 2 stars and four at 3 make 52. The frontier is 25, so Next is offered even
  // though page 2 lacks the stars to open.
  stars[0] = stars[1] = stars[2] = stars[3] = 3;
  StoreProgress(stars);
  OpenMenu();
  ASSERT_EQ(GameMaster::Profile->totalStarsEarned, 52);
  EXPECT_TRUE(menu->page2Controller->playerDoesNotHaveEnoughStars);
  EXPECT_EQ(menu->page2Controller->listLevelItemPanel->childCount(), 0);
  EXPECT_FALSE(menu->page1Controller->playerDoesNotHaveEnoughStars);

  menu->ButtonPlay_OnClick();
  Seconds(0.7);
  EXPECT_FALSE(Panel()->activeSelf());
  menu->NavigationNextPageOfLevels();
  EXPECT_EQ(menu->currentLevelPage, 2);
  EXPECT_EQ(menu->levelSelectText->text, "2/3 Portal World");
  EXPECT_TRUE(Panel()->activeSelf());
  EXPECT_EQ(menu->starsRemainingText->text, "52 / 70");
  Seconds(1.05);
  EXPECT_FLOAT_EQ(Panel()->localScale().x, 1.f);
  EXPECT_FLOAT_EQ(CameraX(), X(menu->cameraPosLevelSelectPage2));

  menu->NavigationNextPageOfLevels();  // page 3 needs 130
  EXPECT_EQ(menu->starsRemainingText->text, "52 / 130");
  Seconds(1.05);

  // Back to a page with enough stars: the panel shrinks away in 0.4 s.
  menu->NavigationPreviousPageOfLevels();
  // No frame runs between the two calls, so the menu goes 3, 2, 1 at once. At 0.2 s the panel is
  // still active and partly shrunk; at 0.45 s, past its 0.4 s, it is off.
  menu->NavigationPreviousPageOfLevels();
  EXPECT_EQ(menu->currentLevelPage, 1);
  Seconds(0.2);
  EXPECT_TRUE(Panel()->activeSelf());
  EXPECT_LT(Panel()->localScale().x, 1.f);
  Seconds(0.25);
  EXPECT_FALSE(Panel()->activeSelf());

  // And leaving by the back button does the same.
  menu->NavigationNextPageOfLevels();
  Seconds(1.05);
  ASSERT_TRUE(Panel()->activeSelf());
  menu->ButtonBackLevelSelect_OnClick();
  Seconds(0.45);
  EXPECT_FALSE(Panel()->activeSelf());
  EXPECT_EQ(Panel()->localScale(), (Vec3{0, 0, 0}));
}

TEST_F(MenuNavigationTest, NextOnTheLastPageAndPreviousOnTheFirstDoNothing) {
  Preferences::SetInt("unclockedLevel", 25);
  OpenMenu();
  menu->ButtonPlay_OnClick();
  Seconds(0.7);
  // Clearing the recording drops the sounds of the opening and the page change, so a count of 0
  // proves the refused press itself was silent. Page and camera must stay put as well.
  audio->ClearRecording();
  menu->NavigationPreviousPageOfLevels();
  Seconds(0.5);
  EXPECT_EQ(menu->currentLevelPage, 1);
  EXPECT_FLOAT_EQ(CameraX(), X(menu->cameraPosLevelSelect));
  EXPECT_EQ(Plays("snd_showHideDialog"), 0);

  menu->NavigationNextPageOfLevels();
  menu->NavigationNextPageOfLevels();
  Seconds(0.5);
  ASSERT_EQ(menu->currentLevelPage, 3);
  EXPECT_FALSE(menu->levelSelectNavNextButton->activeSelf());
  EXPECT_TRUE(menu->levelSelectNavPreviousButton->activeSelf());
  EXPECT_EQ(menu->levelSelectText->text, "3/3 Ice World");
  audio->ClearRecording();
  menu->NavigationNextPageOfLevels();
  Seconds(0.5);
  EXPECT_EQ(menu->currentLevelPage, 3);
  EXPECT_FLOAT_EQ(CameraX(), X(menu->cameraPosLevelSelectPage3));
  EXPECT_EQ(Plays("snd_showHideDialog"), 0);
}

TEST_F(MenuNavigationTest, StoreLinksOpenOnlyWhenTheyHoldMoreThanSpaces) {
  OpenMenu();
  // An opener that cannot start: every attempt to open is logged.
  Application::SetUrlOpener("brisquel-test-opener-that-does-not-exist");
  struct Case {
    const char* link;
    bool opens;
  } cases[] = {{"   ", false}, {"", false}, {" \t ", false}, {"  https://brisquel.games/rate ", true}};
  for (const Case& c : cases) {
    LogCapture log;
    GameMaster::instance->linkGameInStore = c.link;
    menu->RateButton_OnClick();
    EXPECT_EQ(log.Contains("could not start"), c.opens) << "'" << c.link << "'";
    GameMaster::instance->linkAccountInStore = c.link;
    // Without this the line logged by the rate button would satisfy the check on the second
    // button.
    log.Clear();
    menu->MoreGameButton_OnClick();
    EXPECT_EQ(log.Contains("could not start"), c.opens) << "'" << c.link << "'";
  }
  Application::SetUrlOpener("");
}

TEST_F(MenuNavigationTest, SoundButtonShowsTheSoundState) {
  OpenMenu();
  auto texPath = [&] { return menu->soundToggleButton->mainTexture.get(); };
  auto* on = texPath();
  ASSERT_NE(on, nullptr);
  menu->SoundToggleButton_OnClick();
  EXPECT_FALSE(GameMaster::Sound->isSoundOn);
  EXPECT_NE(texPath(), on);
  // The default of -1 tells a stored 0 from a key that was never written.
  EXPECT_EQ(Preferences::GetInt("isSoundOn", -1), 0);
  menu->SoundToggleButton_OnClick();
  EXPECT_TRUE(GameMaster::Sound->isSoundOn);
  EXPECT_EQ(texPath(), on);
}

TEST_F(MenuNavigationTest, ExitQuits) {
  OpenMenu();
  // The quit flag is static: one left set earlier would pass the check without the button, and one
  // left set here would reach later tests.
  Application::ResetQuit();
  menu->ExitButton_OnClick();
  EXPECT_TRUE(Application::quitRequested());
  Application::ResetQuit();
}

TEST_F(MenuNavigationTest, FaceRoomHandOverComesBackToTheMainMenu) {
  OpenMenu();
  LogCapture log;
  menu->LoadFaceRoom();
  Seconds(0.5);
  EXPECT_EQ(menu->blackBackground->color.a, 1.f);
  // Both roots are switched off by hand to stand for an open face room. They must be back on as
  // soon as FaceRoomAboutToClose returns, while the screen is still black, before FaceRoomClosed
  // destroys the room and fades back.
  menu->uiRoot->SetActive(false);
  menu->backgroundRoot->SetActive(false);
  menu->FaceRoomAboutToClose();
  EXPECT_TRUE(menu->uiRoot->activeSelf());
  EXPECT_TRUE(menu->backgroundRoot->activeSelf());

  Ref<Entity> room = engine.CreateEntity("Closed FaceRoom");
  menu->FaceRoomClosed(room.get());
  EXPECT_TRUE(log.Contains("MENU CONTROLLER: FaceRoom Closed!"));
  Seconds(0.1);
  EXPECT_FALSE(room);
  Seconds(0.5);
  EXPECT_FLOAT_EQ(CameraX(), 0.f);
  EXPECT_EQ(menu->blackBackground->color, (Color{0, 0, 0, 0}));
  menu->FaceRoomClosed(nullptr);  // nothing to destroy: still fine
  Seconds(0.5);
}

}  // namespace
}  // namespace bq::test
