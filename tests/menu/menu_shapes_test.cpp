// The menu on every window shape: the screen in view is covered by its own
// background to every edge, and no neighbouring screen shows.
#include <string>

#include "frontend/menu_page_spacing.h"
#include "platform/engine/entity.h"
#include "platform/render/screen.h"
#include "platform/ui/ui_root.h"
#include "platform/ui/ui_sprite.h"
#include "tests/menu/menu_fixture.h"

namespace bq::test {
namespace {

// A window size in pixels; the whole test runs once for each.
struct Shape {
  int width, height;
};

class MenuShapesTest : public MenuTest, public ::testing::WithParamInterface<Shape> {
 protected:
  // Every background's extent in the interface's world, and the visible one.
  void CheckScreenInView(const char* where) {
    auto* spacing = engine.FindObjectOfType<MenuPageSpacing>();
    ASSERT_NE(spacing, nullptr);
    const UIRoot& root = *spacing->root;
    // Background sizes are in interface units while positions are in the world, so sizes are
    // multiplied by this scale before the two are compared.
    const float scale = root.entity().localScale().x;
    const float camX = CameraX();
    const float halfW = root.visibleWidth() / 2 * scale, halfH = root.visibleHeight() / 2 * scale;
    int covering = 0;
    for (auto& bg : spacing->backgrounds) {
      ASSERT_TRUE(bg);
      const float x = bg->entity().position().x, y = bg->entity().position().y;
      const float bw = bg->width / 2 * scale, bh = bg->height / 2 * scale;
      // A background counts as in view only if it reaches more than one unit into the picture.
      // With the camera at 0 and a half width of 960, a neighbour whose left edge lies exactly at
      // 960 is left out, because 960 is not below 959.
      const bool inView = x + bw > camX - halfW + 1 && x - bw < camX + halfW - 1;
      if (!inView) continue;
      ++covering;
      EXPECT_LE(x - bw, camX - halfW + 1) << where << ": " << bg->entity().name << " stops short of the left edge";
      EXPECT_GE(x + bw, camX + halfW - 1) << where << ": " << bg->entity().name << " stops short of the right edge";
      EXPECT_LE(y - bh, -halfH + 1) << where << ": the bottom edge shows";
      EXPECT_GE(y + bh, halfH - 1) << where << ": the top edge shows";
    }
    // Two would mean that a neighbour shows, and none that the view has no background at all.
    EXPECT_EQ(covering, 1) << where << ": a neighbouring screen shows";
  }
};

TEST_P(MenuShapesTest, OnlyTheScreenInViewShowsAndItReachesEveryEdge) {
  // Set before the menu loads, so that the layout starts out in this shape.
  Screen::SetSize(GetParam().width, GetParam().height);
  SeenFaceRoom();
  // 30 wins with 3 stars give 90, so the second page opens with its levels.
  StoreProgress(std::vector<int>(30, 3));
  LoadMenu();
  Seconds(2);
  CheckScreenInView("the main menu");
  menu->ButtonPlay_OnClick();
  Seconds(1);
  CheckScreenInView("level page 1");
  menu->NavigationNextPageOfLevels();
  Seconds(1);
  CheckScreenInView("level page 2");
  // The window changes shape on the page: the strip follows.
  Screen::SetSize(GetParam().height * 32 / 9, GetParam().height);
  // The new width multiplies before it divides, since 32 / 9 in whole numbers is just 3: a height
  // of 1080 gives 3840, and 1200 gives 4266. The short wait lets the layout catch up.
  Seconds(0.1);
  CheckScreenInView("level page 2, the window made 32:9");
  menu->ButtonBackLevelSelect_OnClick();
  Seconds(1);
  CheckScreenInView("back at the main menu");
}

INSTANTIATE_TEST_SUITE_P(Shapes, MenuShapesTest,
                         ::testing::Values(Shape{1080, 1080}, Shape{1440, 1080}, Shape{1920, 1080}, Shape{2520, 1080},
                                           Shape{3840, 1080}, Shape{800, 1200}),
                         [](const ::testing::TestParamInfo<Shape>& info) {
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names and needs each to be unique, hence forms such as 1920x1080.
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace bq::test
