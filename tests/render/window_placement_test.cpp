// The remembered window: stored with the preferences, used only while it fits.
#include <gtest/gtest.h>

#include "platform/engine/preferences.h"
#include "platform/render/window_placement.h"

namespace bq {
namespace {

// A window with a position must fit the screen it was on: 2700 + 1600 = 4300 stays within the
// second screen's right edge at 4480, while a width of 2400 does not, even though the first screen
// could hold it. Without a position, any screen large enough will do.
TEST(WindowPlacementTest, ARememberedWindowIsUsedOnlyWhereItFits) {
  // A 2560 x 1440 screen with a 1920 x 1080 one to its right.
  const std::vector<Rect> displays = {{0, 0, 2560, 1440}, {2560, 0, 1920, 1080}};
  struct Case {
    WindowPlacement p;
    bool fits;
    const char* why;
  };
  const Case cases[] = {
      {{0, 0, 1280, 720, false, false}, true, "centred, small"},
      {{100, 80, 2400, 1350, true, false}, true, "large on the large screen"},
      {{2700, 100, 1600, 900, true, false}, true, "on the second screen"},
      {{2700, 100, 2400, 1350, true, false}, false, "too large for the screen it was on"},
      {{6000, 100, 1280, 720, true, false}, false, "its screen is gone"},
      {{0, 0, 3000, 1700, false, false}, false, "larger than every screen"},
      {{0, 0, 0, 720, false, false}, false, "no size"},
  };
  for (const Case& c : cases) EXPECT_EQ(FitsADisplay(c.p, displays), c.fits) << c.why;
  EXPECT_FALSE(FitsADisplay({0, 0, 800, 600, false, false}, {})) << "no display at all";
}

TEST(WindowPlacementTest, ThePlacementGoesToThePreferencesAndBack) {
  // A fresh in-memory store guarantees that nothing is remembered yet.
  Preferences::OpenInMemory();
  EXPECT_FALSE(LoadWindowPlacement()) << "nothing remembered on a first launch";
  StoreWindowPlacement({40, 60, 1600, 900, true, true});
  auto p = LoadWindowPlacement();
  ASSERT_TRUE(p);
  EXPECT_EQ(p->x, 40);
  EXPECT_EQ(p->y, 60);
  EXPECT_EQ(p->width, 1600);
  EXPECT_EQ(p->height, 900);
  EXPECT_TRUE(p->hasPosition);
  EXPECT_TRUE(p->fullscreen);
  // The full-screen flag is also readable as a plain integer preference under this key.
  EXPECT_EQ(Preferences::GetInt("windowFullScreen"), 1);
  // Preferences are static, so the stored window is dropped before another test can load it.
  Preferences::OpenInMemory();
}

}  // namespace
}  // namespace bq
