/*
 * Checks which level buttons a page builds from stored progress, where they sit and what a tap on
 * one does. Progress goes into the preferences first, then a profile is spawned, then a page that
 * builds its buttons from it; that order matters, since each step uses the one before. Buttons are
 * read back as children of the page's panel, in level order. The tap test instead loads the real
 * menu and follows a touch through to the level scene.
 */
#include "frontend/level_item.h"
#include "platform/engine/entity.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/widget.h"
#include "platform/render/input.h"
#include "platform/engine/resources.h"
#include "tests/menu/menu_fixture.h"

namespace bq::test {
namespace {

// A page built from the shipped level button, with the default grid steps.
constexpr const char* kPage = R"({"name":"Page","layer":"UI","components":[{"type":"LevelSelectController",
  "levelItem":"Prefabs/UI/LevelButton","listLevelItemPanel":"#items","firstPos":"#first",
  "world":%d}],
  "children":[{"name":"First","id":"first","position":[-450,250]},{"name":"Items","id":"items","layer":"UI"}]})";

class LevelSelectTest : public MenuTest {
 protected:
  // Call after StoreProgress and before MakePage: the star total is cached here, and the page's
  // star check depends on it.
  void MakeProfile(int maxLevel) {
    Entity* e = Spawn(R"({"name":"Profile","components":[{"type":"ProfileController"}]})");
    profile = e->GetComponent<ProfileController>();
    profile->maxLevel = maxLevel;
    profile->CacheHowManyStarsUserHasEarned();
  }
  // Puts the world number into kPage's %d and runs one frame before returning, so callers can
  // count the buttons at once.
  LevelSelectController* MakePage(int world) {
    char json[1024];
    std::snprintf(json, sizeof json, kPage, world);
    Entity* e = Spawn(json);
    Frame();
    return e->GetComponent<LevelSelectController>();
  }
  static LevelItem* Item(LevelSelectController* page, int i) {
    return page->listLevelItemPanel->GetChild(i)->GetComponent<LevelItem>();
  }
  static int ActiveStars(LevelItem* item) {
    int n = 0;
    for (auto& s : item->stars) n += s->activeSelf();
    return n;
  }
  ProfileController* profile = nullptr;
};

// Twenty-four wins put the frontier at level 25, the second world's first, but 48 stars fall short
// of the 70 it asks for. The page raises its flag and leaves the panel empty.
TEST_F(LevelSelectTest, APageWithoutEnoughStarsBuildsNothing) {
  StoreProgress(std::vector<int>(24, 2));  // 48 stars
  MakeProfile(72);
  LevelSelectController* page = MakePage(2);
  EXPECT_TRUE(page->playerDoesNotHaveEnoughStars);
  EXPECT_EQ(page->listLevelItemPanel->childCount(), 0);
  LevelSelectController* first = MakePage(1);
  EXPECT_FALSE(first->playerDoesNotHaveEnoughStars);
  EXPECT_EQ(first->listLevelItemPanel->childCount(), 24);
}

TEST_F(LevelSelectTest, AWorldOnceEnteredStaysOpenBelowItsStars) {
  // 50 stars, yet level 25 was won (stars stored before best results were
  // kept): the second world stays open, the third was never entered.
  std::vector<int> stars(25, 2);
  // Twenty-five wins put the frontier at 26. With 48 stars and the frontier at 25 the second world
  // was refused; here the total is still under 70, but its first level has been won.
  StoreProgress(stars);
  MakeProfile(72);
  ASSERT_EQ(profile->totalStarsEarned, 50);
  LevelSelectController* second = MakePage(2);
  EXPECT_FALSE(second->playerDoesNotHaveEnoughStars);
  EXPECT_EQ(second->listLevelItemPanel->childCount(), 24);
  LevelSelectController* third = MakePage(3);
  EXPECT_TRUE(third->playerDoesNotHaveEnoughStars);
}

TEST_F(LevelSelectTest, FrontierAtFiveShowsStarsOpensFiveAndHidesTheRest) {
  StoreProgress({3, 1, 2, 3});
  MakeProfile(24);
  LevelSelectController* page = MakePage(1);
  ASSERT_EQ(page->listLevelItemPanel->childCount(), 24);
  const int expectStars[] = {3, 1, 2, 3};
  for (int i = 0; i < 24; ++i) {
    LevelItem* item = Item(page, i);
    const int n = i + 1;
    EXPECT_EQ(item->level(), n);
    EXPECT_EQ(item->levelLabel->text, std::to_string(n));
    Widget* w = item->entity().GetComponent<Widget>();
    if (n <= 5) {
      EXPECT_TRUE(item->button->isEnabled) << n;
      EXPECT_EQ(w->alpha(), 1.f) << n;
      // Level 5 is open but not won, so it shows no stars; n < 5 also keeps i within the four
      // entries.
      EXPECT_EQ(ActiveStars(item), n < 5 ? expectStars[i] : 0) << n;
    } else {
      EXPECT_FALSE(item->button->isEnabled) << n;
      EXPECT_EQ(w->alpha(), 0.f) << n;
      EXPECT_EQ(ActiveStars(item), 0) << n;
    }
    EXPECT_EQ(item->entity().localScale(), (Vec3{1, 1, 1}));
  }
}

// A full page holds 24 levels, so the third starts at 49 and maxLevel 60 cuts it to 12. The 150
// stored stars clear the 130 this world asks for.
TEST_F(LevelSelectTest, ThirdPageOfASixtyLevelGameHasTwelveButtonsInTwoRows) {
  StoreProgress(std::vector<int>(50, 3));
  MakeProfile(60);
  LevelSelectController* page = MakePage(3);
  ASSERT_EQ(page->listLevelItemPanel->childCount(), 12);
  EXPECT_EQ(Item(page, 0)->level(), 49);
  EXPECT_EQ(Item(page, 11)->level(), 60);
  for (int i = 0; i < 12; ++i) {
    Vec3 p = page->listLevelItemPanel->GetChild(i)->localPosition();
    EXPECT_FLOAT_EQ(p.x, -450.f + 180.f * static_cast<float>(i % 6)) << i;
    EXPECT_FLOAT_EQ(p.y, i < 6 ? 250.f : 120.f) << i;
  }
  // 49 and 50 won, 51 the frontier, 52-60 locked.
  EXPECT_EQ(ActiveStars(Item(page, 1)), 3);
  EXPECT_TRUE(Item(page, 2)->button->isEnabled);
  EXPECT_FALSE(Item(page, 3)->button->isEnabled);
}

TEST_F(LevelSelectTest, ButtonsSevenThirteenAndNineteenStartNewRows) {
  MakeProfile(24);
  LevelSelectController* page = MakePage(1);
  auto pos = [&](int button) { return page->listLevelItemPanel->GetChild(button - 1)->localPosition(); };
  EXPECT_EQ(pos(1), (Vec3{-450, 250, 0}));
  EXPECT_EQ(pos(6), (Vec3{450, 250, 0}));
  for (int button : {7, 13, 19}) {
    EXPECT_FLOAT_EQ(pos(button).x, -450.f) << button;
    EXPECT_FLOAT_EQ(pos(button).y, pos(button - 1).y - 130.f) << button;
  }
  // Button 24 has index 23: column 23 % 6 = 5 gives x = -450 + 5 * 180 = 450, and row 23 / 6 = 3
  // gives y = -140.
  EXPECT_EQ(pos(24), (Vec3{450, 250 - 3 * 130, 0}));
}

// Without firstPos the column starts at the panel's origin: y runs 0, -130, -260 while x stays 0.
// Zero per row makes Spawn return null.
TEST_F(LevelSelectTest, OneButtonPerRowMakesAColumnAndNoneIsRefused) {
  MakeProfile(3);
  Entity* e = Spawn(R"({"name":"Column","components":[{"type":"LevelSelectController",
    "levelItem":"Prefabs/UI/LevelButton","listLevelItemPanel":"#items","numberItemPerRow":1}],
    "children":[{"name":"Items","id":"items"}]})");
  Frame();
  Entity* items = e->GetComponent<LevelSelectController>()->listLevelItemPanel.get();
  ASSERT_EQ(items->childCount(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(items->GetChild(i)->localPosition(), (Vec3{0, -130.f * static_cast<float>(i), 0}));

  LogCapture log;
  EXPECT_EQ(Spawn(R"({"name":"Bad","components":[{"type":"LevelSelectController","numberItemPerRow":0}]})"), nullptr);
  EXPECT_TRUE(log.Contains("numberItemPerRow"));
}

TEST_F(LevelSelectTest, TappingALevelStoresItBeforeTheLevelSceneLoads) {
  StoreProgress(std::vector<int>(20, 1));
  SeenFaceRoom();
  LoadMenu();
  Seconds(2);
  menu->ButtonPlay_OnClick();
  Seconds(1);
  LevelItem* item = Item(menu->page1Controller.get(), 16);
  ASSERT_EQ(item->level(), 17);
  Camera* cam = menu->UICamera.get();
  Vec2 at = cam->WorldToScreenPoint(item->entity().position()).xy();

  // Press and release land in separate frames at the same point. The assets root changes only once
  // the menu is loaded, and is put back straight after the release because the setting is static
  // and would outlast this test.
  Input::InjectTouchDown(0, at);
  Frame(kFrame);
  // The level scene comes from a stand-in folder, read when the tap lands.
  Resources::SetAssetsRoot(BRISQUEL_TEST_FIXTURES "/menu");
  Input::InjectTouchUp(0, at);
  Frame(kFrame);
  Resources::SetAssetsRoot(BRISQUEL_SOURCE_ASSETS);
  EXPECT_EQ(engine.activeScene().name, "Level");
  ASSERT_NE(engine.Find("Level Stand-In"), nullptr);
  EXPECT_EQ(Preferences::GetInt("currentLevel"), 17);
  // The progress store read it back as the scene came up.
  EXPECT_EQ(GameMaster::Profile->currentLevel, 17);
}

TEST_F(LevelSelectTest, LockedLevelsCannotBeTapped) {
  StoreProgress({2, 2});
  MakeProfile(24);
  LevelSelectController* page = MakePage(1);
  // Index 5 is level 6, and two wins put the frontier at 3. The locked button still exists, but is
  // invisible and takes no input.
  LevelItem* locked = Item(page, 5);
  EXPECT_FALSE(locked->button->IsInteractive());
  EXPECT_EQ(locked->entity().GetComponent<Widget>()->finalAlpha(), 0.f);
}

}  // namespace
}  // namespace bq::test
