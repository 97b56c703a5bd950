// Pictures of the menu and the ending for a person to look at, drawn
// headless. Disabled in normal runs; run with
//   test_menu --gtest_also_run_disabled_tests --gtest_filter='*Look*'
// and find the PNG files in $BRISQUEL_LOOK_DIR (default /tmp).
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/render/window.h"
#include "tests/menu/menu_fixture.h"
#include "tests/support/look_window.h"

namespace bq::test {
namespace {

class MenuLookTest : public MenuTest {
 protected:
  void Open(int w, int h) { look.Open(engine, w, h); }
  void Shot(const std::string& name) { look.Shot(name); }
  LookWindow look;

  void MenuPictures(int w, int h, const std::string& tag) {
    Open(w, h);
    std::vector<int> stars(10, 2);
    stars[0] = 3;
    stars[3] = 1;
    StoreProgress(stars);
    SeenFaceRoom();
    LoadMenu();
    Seconds(2.5);
    Shot("menu_main_" + tag);
    menu->ButtonPlay_OnClick();
    Seconds(1);
    Shot("menu_page1_" + tag);
    menu->NavigationNextPageOfLevels();
    Seconds(1.5);
    Shot("menu_page2_" + tag);
  }
};

TEST_F(MenuLookTest, DISABLED_Menu16x9) { MenuPictures(1280, 720, "16x9"); }
TEST_F(MenuLookTest, DISABLED_Menu4x3) { MenuPictures(1024, 768, "4x3"); }

// Every window shape from square to 32:9, 720 pixels high.
struct LookShape {
  int width, height;
  const char* tag;
};
class MenuShapeLookTest : public MenuLookTest, public ::testing::WithParamInterface<LookShape> {};
TEST_P(MenuShapeLookTest, DISABLED_Menu) { MenuPictures(GetParam().width, GetParam().height, GetParam().tag); }
INSTANTIATE_TEST_SUITE_P(Shapes, MenuShapeLookTest,
                         ::testing::Values(LookShape{720, 720, "1x1"}, LookShape{960, 720, "4x3w"},
                                           LookShape{1280, 720, "16x9w"}, LookShape{1680, 720, "21x9"},
                                           LookShape{2560, 720, "32x9"}),
                         [](const ::testing::TestParamInfo<LookShape>& info) { return std::string(info.param.tag); });

TEST_F(MenuLookTest, DISABLED_Ending) {
  Open(1280, 720);
  ASSERT_TRUE(engine.LoadSceneNow("Ending"));
  Seconds(2);
  Shot("ending_2s");
  Seconds(5);
  Shot("ending_7s");
}

}  // namespace
}  // namespace bq::test
