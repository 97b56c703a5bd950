// Every window shape from 1:1 to 32:9 in the real level scene: the level's
// playfield is in view, and the header's buttons and level pill stay above
// it, inside the window and apart from each other.
#include <algorithm>
#include <string>

#include "frontend/camera_ratio_scaler.h"
#include "platform/engine/entity.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/ui/widget.h"
#include "tests/play/play_fixture.h"

namespace bq::test {
namespace {

// The name appears in failure messages, and its first five characters also feed the generated test
// name.
struct Shape {
  const char* name;
  int width, height;
};

// Runs the real level once per window shape. The playfield is known in the gameplay camera's world
// while the header belongs to the interface camera, so both are brought into gameplay world units
// before being compared.
class WindowShapesTest : public PlayTest, public ::testing::WithParamInterface<Shape> {
 protected:
  WindowShapesTest() : PlayTest(BRISQUEL_SOURCE_ASSETS) {}

  // A widget's rectangle in the gameplay camera's world: through the screen
  // from the interface camera that draws it.
  static Rect InGameplayWorld(const Widget& w, const Camera& ui, const Camera& game) {
    Rect local = w.localRect();
    Mat4 m = w.entity().localToWorld();
    // The bounds start inside out, so the first corner replaces them all. Taking the extremes of
    // all four corners keeps width and height from going negative even if the widget is rotated or
    // mirrored.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (Vec2 c : {Vec2{local.x, local.y}, Vec2{local.xMax(), local.y}, Vec2{local.x, local.yMax()},
                   Vec2{local.xMax(), local.yMax()}}) {
      Vec3 screen = ui.WorldToScreenPoint(m.MultiplyPoint({c.x, c.y, 0}));
      Vec3 world = game.ScreenToWorldPoint({screen.x, screen.y, 0});
      x0 = std::min(x0, world.x);
      x1 = std::max(x1, world.x);
      y0 = std::min(y0, world.y);
      y1 = std::max(y1, world.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
  }
  // The comparisons are strict, so rectangles that merely share an edge do not overlap: with a
  // ending at x = 2 and b starting at x = 2, b.x < a.xMax() is false.
  static bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
  }
};

TEST_P(WindowShapesTest, ThePlayfieldFitsAndTheHeaderKeepsClearOfIt) {
  const Shape shape = GetParam();
  // The size is set before the level starts, so the scene comes up in this shape rather than being
  // resized afterwards.
  Screen::SetSize(shape.width, shape.height);
  StartLevel(1);
  Run(1.2);
  Camera* game = Camera::main();
  ASSERT_NE(game, nullptr);
  Camera* ui = nullptr;
  // Keeps the last camera that is not the main one. If the main camera is alone, ui stays null and
  // the assertion below ends the test before it is dereferenced.
  for (Camera* c : Camera::allCameras())
    if (c != game) ui = c;
  ASSERT_NE(ui, nullptr);

  using S = CameraAspectRatioScaler;
  // The playfield is symmetric about x = 0, hence twice the half width; its y is the bottom edge,
  // with y growing upwards.
  const Rect playfield{-S::kPlayfieldHalfWidth, S::kPlayfieldBottom, 2 * S::kPlayfieldHalfWidth,
                       S::kPlayfieldTop - S::kPlayfieldBottom};
  const Rect view = game->WorldBounds();
  EXPECT_LE(view.x, playfield.x) << shape.name;
  EXPECT_GE(view.xMax(), playfield.xMax()) << shape.name;
  EXPECT_LE(view.y, playfield.y) << shape.name;
  EXPECT_GE(view.yMax(), playfield.yMax()) << shape.name;

  std::vector<std::pair<std::string, Rect>> header;
  for (const char* name : {"Level Pill", "Retry Button", "Sound Button", "Exit Button"}) {
    Entity* e = engine.Find(name);
    ASSERT_NE(e, nullptr) << name;
    auto* w = e->GetComponent<Widget>();
    ASSERT_NE(w, nullptr) << name;
    header.emplace_back(name, InGameplayWorld(*w, *ui, *game));
  }
  // Absorbs float rounding from the trip through two cameras, for widgets sitting right at a
  // window edge. The overlap checks use no tolerance.
  const float eps = 1e-3f;
  for (size_t i = 0; i < header.size(); ++i) {
    const auto& [name, r] = header[i];
    EXPECT_FALSE(Overlap(r, playfield)) << shape.name << ": " << name << " covers the playfield, its bottom at "
                                        << r.y;
    EXPECT_TRUE(r.x >= view.x - eps && r.xMax() <= view.xMax() + eps && r.yMax() <= view.yMax() + eps)
        << shape.name << ": " << name << " leaves the window";
    // Starting at i + 1 compares each pair once and no widget with itself: four widgets make six
    // pairs.
    for (size_t j = i + 1; j < header.size(); ++j)
      EXPECT_FALSE(Overlap(r, header[j].second)) << shape.name << ": " << name << " covers " << header[j].first;
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, WindowShapesTest,
                         ::testing::Values(Shape{"1:1", 1080, 1080}, Shape{"5:4", 1280, 1024}, Shape{"4:3", 1440, 1080},
                                           Shape{"16:10", 1920, 1200}, Shape{"16:9", 1920, 1080},
                                           Shape{"21:9", 2520, 1080}, Shape{"32:9", 3840, 1080},
                                           Shape{"2:3, a tall window", 800, 1200}),
                         [](const ::testing::TestParamInfo<Shape>& info) {
                           // GoogleTest wants parameter names that are unique and free of
                           // punctuation. "16:10" becomes Aspect1610, and "2:3, a tall window" is
                           // cut to "2:3, " and becomes Aspect23. A new shape must still differ
                           // after this cut.
                           std::string n;
                           for (char c : std::string(info.param.name).substr(0, 5))
                             if (std::isalnum(static_cast<unsigned char>(c))) n += c;
                           return "Aspect" + n;
                         });

}  // namespace
}  // namespace bq::test
