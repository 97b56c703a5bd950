// A picture drawn large enough to fill a big window keeps its two triangles
// lined up: the software renderer's blitter overflows on large textured
// triangles, so such triangles go to it cut smaller.
#include <gtest/gtest.h>

#include "tests/render/render_fixture.h"

namespace bq::test {
namespace {

// Left half red, right half blue, as large as a menu background.
const char* kWideSvg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="2160" height="1080" viewBox="0 0 2 1">
<rect x="0" y="0" width="1" height="1" fill="#ff0000"/><rect x="1" y="0" width="1" height="1" fill="#0000ff"/></svg>)";

class LargeQuadTest : public EngineTest {
 protected:
  LargeQuadTest() {
    RegisterRenderTypes();
    WindowOptions o;
    o.headless = true;
    o.width = 1440;
    o.height = 720;
    window = Window::Create(o);
    RenderSystem::Install(engine, *window);
    Entity* e = engine.CreateEntity("Main Camera");
    e->tag = "MainCamera";
    e->SetPosition({0, 0, -10});
    camera = e->AddComponent<Camera>();
    camera->orthographicSize = 5.4f;  // the picture's 10.8 units of height fill the window
    camera->backgroundColor = Color::White();
  }
  // First column of row y (from the bottom) that is not red.
  int FirstNotRed(int y) const {
    int w = window->drawableWidth(), row = window->drawableHeight() - 1 - y;
    for (int x = 0; x < w; ++x) {
      const uint8_t* p = pixels.data() + (static_cast<size_t>(row) * w + x) * 4;
      if (!(p[0] > 200 && p[2] < 60)) return x;
    }
    return w;
  }
  std::unique_ptr<Window> window;
  std::vector<uint8_t> pixels;
  Camera* camera = nullptr;
};

TEST_F(LargeQuadTest, BothTrianglesOfALargePictureLineUp) {
  Entity* e = engine.CreateEntity("background");
  auto* r = e->AddComponent<SpriteRenderer>();
  r->sprite = Sprite::FromTexture(Texture::FromSvgText(kWideSvg, "wide"));
  Frame();
  pixels = window->ReadPixels();
  // The red-blue edge sits in the middle on every row, above and below the
  // quad's diagonal alike.
  for (int y : {20, 180, 360, 540, 700}) EXPECT_NEAR(FirstNotRed(y), 720, 2) << "row " << y;
}

TEST_F(LargeQuadTest, APictureUnderAZoomIsDrawnCutToTheViewInPlace) {
  Entity* e = engine.CreateEntity("background");
  auto* r = e->AddComponent<SpriteRenderer>();
  r->sprite = Sprite::FromTexture(Texture::FromSvgText(kWideSvg, "wide"));
  // Ten times closer and a little to the right: the picture is 21600 pixels
  // wide on screen, and its red-blue edge (x = 0) shows 200 pixels left of
  // the middle, blurred over a texel (the raster only covers the screen: 15
  // pixels a texel).
  camera->orthographicSize = 0.54f;
  camera->entity().SetPosition({0.3f, 0.1f, -10});
  Frame();
  pixels = window->ReadPixels();
  for (int y : {20, 180, 360, 540, 700}) EXPECT_NEAR(FirstNotRed(y), 520, 8) << "row " << y;
}

// Uploading a background's raster copies megabytes: rasters made in the
// background for art off the screen are uploaded one a frame once a frame
// has uploaded its share, not all in the frame they are done.
TEST_F(LargeQuadTest, BackgroundsMadeOffTheScreenAreUploadedOneAFrame) {
  struct BackgroundRasters {
    BackgroundRasters() { Texture::SetBackgroundRasterization(true); }
    ~BackgroundRasters() {
      Texture::WaitForBackgroundRasters();
      Texture::SetBackgroundRasterization(false);
    }
  } on;
  Frame();  // the window's first frame
  auto left = Texture::FromSvgText(kWideSvg, "left"), right = Texture::FromSvgText(kWideSvg, "right");
  for (auto& [texture, x] : {std::pair{left, -30.f}, std::pair{right, 30.f}}) {
    Entity* e = engine.CreateEntity(texture->name.c_str());
    e->SetPosition({x, 0, 0});  // the camera sees -10.8..10.8
    e->AddComponent<SpriteRenderer>()->sprite = Sprite::FromTexture(texture);
  }
  auto uploaded = [&] { return left->cachedRasterSizes().size() + right->cachedRasterSizes().size(); };
  Frame();  // both asked of the workers
  Texture::WaitForBackgroundRasters();
  EXPECT_EQ(uploaded(), 0u);
  Frame();
  EXPECT_EQ(uploaded(), 1u);  // 1728 x 864 each: two are more than a frame's share
  Frame();
  EXPECT_EQ(uploaded(), 2u);
}

}  // namespace
}  // namespace bq::test
