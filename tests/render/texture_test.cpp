#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "platform/engine/resources.h"
#include "platform/render/png_io.h"
#include "tests/render/render_fixture.h"
#include "tests/support/scratch_dir.h"

namespace bq::test {
namespace {

namespace fs = std::filesystem;

TEST(PngIo, EncodeDecodeRoundTripsEveryByte) {
  std::vector<uint8_t> rgba(7 * 5 * 4);
  // 37 is odd, so the 140 values stay distinct modulo 256. A swapped channel, shifted row or
  // changed alpha therefore cannot go unnoticed.
  for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<uint8_t>(i * 37 + 11);
  auto bytes = EncodePng(rgba, 7, 5);
  ASSERT_FALSE(bytes.empty());
  // The view only borrows the encoded bytes, so `bytes` has to stay alive and unchanged during the
  // decode.
  DecodedImage img = DecodePng(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  ASSERT_TRUE(img.ok()) << img.error;
  EXPECT_EQ(img.width, 7);
  EXPECT_EQ(img.height, 5);
  EXPECT_EQ(img.rgba, rgba);
}

TEST(PngIo, BadInputIsAnErrorNotACrash) {
  EXPECT_FALSE(DecodePng("not a png at all").ok());
  std::vector<uint8_t> rgba(4 * 4 * 4, 200);
  auto bytes = EncodePng(rgba, 4, 4);
  bytes.resize(bytes.size() / 2);  // cut short
  EXPECT_FALSE(DecodePng(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())).ok());
  // A null pixel pointer gives an empty result, the same sign of failure that callers test for
  // after encoding.
  EXPECT_TRUE(EncodePng(nullptr, 4, 4).empty());
  EXPECT_FALSE(ReadPngFile("/nonexistent/file.png").ok());
}

TEST(PngIo, WritePngMakesAReadableFile) {
  ScratchDir scratch;
  fs::path file = scratch / "write_test.png";
  // The second pixel is half transparent, so a writer that dropped alpha or multiplied it into the
  // color would fail the comparison.
  std::vector<uint8_t> rgba = {255, 0, 0, 255, 0, 255, 0, 128};
  // WritePng returns the error text, and an empty string means success.
  ASSERT_EQ(WritePng(file, rgba, 2, 1), "");
  DecodedImage img = ReadPngFile(file);
  ASSERT_TRUE(img.ok());
  EXPECT_EQ(img.rgba, rgba);
  fs::remove(file);
}

TEST(TextureTest, PixelsCountRowsFromTheBottom) {
  // Top row red, bottom row blue in file order.
  auto t = Texture::FromPixels(1, 2, {255, 0, 0, 255, 0, 0, 255, 255});
  ASSERT_TRUE(t);
  // GetPixel's y runs upward while the bytes run downward, so (0, 0) reads bytes 4 to 7, the blue
  // row.
  EXPECT_EQ(t->GetPixel(0, 0), Color(0, 0, 1, 1));
  EXPECT_EQ(t->GetPixel(0, 1), Color(1, 0, 0, 1));
  t->SetPixel(0, 0, Color(0, 1, 0, 1));
  // SetPixel flips rows the same way: the bottom pixel starts at byte 4, and its green channel is
  // byte 5.
  EXPECT_EQ(t->rgba()[5], 255);
  // The centre lies midway between the green bottom pixel and the red top one, giving half of
  // each.
  Color mid = t->GetPixelBilinear(0.5f, 0.5f);
  EXPECT_NEAR(mid.r, 0.5f, 1e-3f);
  EXPECT_NEAR(mid.g, 0.5f, 1e-3f);
  // A 2 x 2 image needs 16 bytes; a wrong length yields no texture.
  EXPECT_FALSE(Texture::FromPixels(2, 2, {1, 2, 3}));
}

TEST(TextureTest, ScaleStepsArePowersOfOneAndAQuarter) {
  struct Case {
    float scale;
    int step;
  };
  // A step is the smallest power of 1.25 that covers the scale: 1.3 exceeds 1.25 and takes step 2
  // (1.5625), 0.5 takes -3 (0.512), and 3 takes 5 (about 3.05). Zero has no logarithm and maps to
  // step 0.
  for (Case c : {Case{1, 0}, Case{1.2f, 1}, Case{1.25f, 1}, Case{1.3f, 2}, Case{0.8f, -1}, Case{0.5f, -3},
                 Case{3, 5}, Case{0, 0}}) {
    EXPECT_EQ(Texture::ScaleStep(c.scale), c.step) << c.scale;
    if (c.scale > 0) {
      // The raster is never smaller than what is shown; the factor 1.0001 only absorbs float
      // rounding.
      EXPECT_GE(Texture::StepScale(c.step) * 1.0001f, c.scale);
    }
  }
}

// The viewBox is 10 x 4 units while the size is 50 x 20, so one unit is 5 pixels and the colors
// meet at pixel 25.
const char* kSvg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="50" height="20" viewBox="0 0 10 4">
<rect x="0" y="0" width="5" height="4" fill="#ff0000"/><rect x="5" y="0" width="5" height="4" fill="#0000ff"/></svg>)";

TEST(TextureTest, SvgSizeComesFromItsAttributes) {
  auto t = Texture::FromSvgText(kSvg, "halves");
  ASSERT_TRUE(t);
  EXPECT_TRUE(t->isVector());
  EXPECT_EQ(t->width(), 50);
  EXPECT_EQ(t->height(), 20);
  EXPECT_EQ(t->GetPixel(5, 10), Color(1, 0, 0, 1));
  EXPECT_EQ(t->GetPixel(45, 10), Color(0, 0, 1, 1));
  EXPECT_FALSE(Texture::FromSvgText("<svg broken", "bad"));
}

TEST_F(RenderTest, SvgDrawnLargeIsRasterizedAtTheShownSize) {
  auto t = Texture::FromSvgText(kSvg, "halves");
  auto* s = AddSprite("s", t);
  s->entity().SetLocalScale({3, 3, 1});  // 150 x 60 pixels on screen
  Draw();
  // 150 x 60 pixels centred on a 200 x 200 screen span x 25 to 175 and y 70 to 130. These samples
  // sit 5 pixels inside the ends, and the white one below sits 3 pixels outside the edge.
  EXPECT_EQ(At(30, 100), kRed);
  EXPECT_EQ(At(170, 100), kBlue);
  // The edge between the halves stays sharp: at most two in-between pixels
  // where the raster, a step above the shown size, is filtered down (a
  // texture of 50 pixels stretched three times would blur over three or more).
  int mixed = 0;
  for (int x = 90; x < 110; ++x) mixed += At(x, 100) != kRed && At(x, 100) != kBlue;
  EXPECT_LE(mixed, 2);
  EXPECT_EQ(At(100, 133), kWhite);
}

TEST_F(RenderTest, SvgTilesLaidEdgeToEdgeShowNoSeam) {
  // 30 x 100 pixels shown 1.9 times as large: the raster one step above it
  // is 59 x 195, whose sides are not quite in the picture's proportions. The
  // picture must still fill its last column, or a background column shows
  // between two tiles.
  const char* tall = R"(<svg xmlns="http://www.w3.org/2000/svg" width="30" height="100" viewBox="0 0 3 10">
<rect x="0" y="0" width="3" height="10" fill="#ff0000"/></svg>)";
  auto t = Texture::FromSvgText(tall, "tile");
  for (float x : {-0.285f, 0.285f}) AddSprite("tile", t, {x, 0, 0})->entity().SetLocalScale({1.9f, 1.9f, 1});
  Draw();
  for (int x = 46; x < 154; ++x) EXPECT_EQ(At(x, 100), kRed) << "column " << x;
  for (int y = 8; y < 192; ++y) EXPECT_EQ(At(60, y), kRed) << "row " << y;
}

TEST_F(RenderTest, SvgIsRasterizedOnlyOnceDrawnOrRead) {
  // The counter is shared by every texture in the process, so only differences from this value
  // mean anything.
  const int64_t before = Texture::RasterCount();
  auto t = Texture::FromSvgText(kSvg, "halves");
  ASSERT_TRUE(t);
  EXPECT_EQ(Texture::RasterCount(), before);
  AddSprite("s", t)->entity().SetLocalScale({3, 3, 1});
  Draw();
  EXPECT_EQ(Texture::RasterCount(), before + 1);  // at the shown size only
  EXPECT_EQ(t->GetPixel(5, 10), Color(1, 0, 0, 1));
  EXPECT_EQ(Texture::RasterCount(), before + 2);  // the file's size, for reading
  Draw();
  EXPECT_EQ(Texture::RasterCount(), before + 2);
}

TEST_F(RenderTest, SvgFarLargerThanTheScreenIsRasterizedToCoverTheScreenOnly) {
  auto t = Texture::FromSvgText(kSvg, "halves");
  // 2000 x 800 pixels shown on a 200 x 200 screen: 500 x 200 covers it.
  AddSprite("s", t)->entity().SetLocalScale({40, 40, 1});
  Draw();
  auto sizes = t->cachedRasterSizes();
  ASSERT_EQ(sizes.size(), 1u);
  // The picture is 2.5 times as wide as it is tall, so covering 200 pixels of height takes 500 of
  // width.
  EXPECT_GE(sizes[0].first, 500);
  EXPECT_LE(sizes[0].first, 625);  // one step of 1.25 at most above it
  EXPECT_EQ(At(20, 100), kRed);  // the halves meet in the middle of the screen
  EXPECT_EQ(At(180, 100), kBlue);
}

struct BackgroundRasters {
  BackgroundRasters() { Texture::SetBackgroundRasterization(true); }
  ~BackgroundRasters() {
    Texture::WaitForBackgroundRasters();
    Texture::SetBackgroundRasterization(false);
  }
};

TEST_F(RenderTest, InBackgroundModeANewSizeDrawsTheCachedRasterUntilTheNewOneIsMade) {
  BackgroundRasters on;
  Draw();  // the window's first frame, which waits for its art (see below)
  auto t = Texture::FromSvgText(kSvg, "halves");
  auto* s = AddSprite("s", t);
  s->entity().SetLocalScale({3, 3, 1});
  Draw();  // nothing cached yet: a quick small raster shows while the whole one is made
  ASSERT_EQ(t->cachedRasterSizes().size(), 1u);
  EXPECT_LT(t->cachedRasterSizes()[0].first, 50);
  EXPECT_EQ(At(30, 100), kRed);
  EXPECT_EQ(At(170, 100), kBlue);
  Texture::WaitForBackgroundRasters();
  Draw();
  ASSERT_EQ(t->cachedRasterSizes().size(), 2u);
  const int first = t->cachedRasterSizes()[1].first;
  EXPECT_GE(first, 150);
  s->entity().SetLocalScale({3.5f, 3.5f, 1});
  Draw();
  EXPECT_EQ(t->cachedRasterSizes().size(), 2u);  // the new size is being made
  EXPECT_EQ(At(30, 100), kRed);                   // and the nearest raster is drawn meanwhile
  EXPECT_EQ(At(170, 100), kBlue);
  Texture::WaitForBackgroundRasters();
  Draw();
  auto sizes = t->cachedRasterSizes();
  ASSERT_EQ(sizes.size(), 3u);
  EXPECT_EQ(sizes[1].first, first);
  EXPECT_GT(sizes[2].first, first);
  EXPECT_GE(sizes[2].first, 175);  // 3.5 x 50 pixels
}

// The first frame in a window waits for its art, made on the workers: never
// a blank or a blurry stand-in. Large upright art gets the raster of just its
// part on screen at one texel a pixel (what later frames draw while it holds
// still), the whole picture following in the background for when it moves;
// other art gets the whole raster at once.
struct FirstFrameCase {
  const char* what;
  float degrees;
  bool partOnScreen;
};
class FirstFrameTest : public RenderTest, public ::testing::WithParamInterface<FirstFrameCase> {};

TEST_P(FirstFrameTest, TheFirstFrameInAWindowWaitsForItsArtMadeOnTheWorkers) {
  BackgroundRasters on;
  const int64_t before = Texture::RasterCount();
  auto t = Texture::FromSvgText(kSvg, "halves");
  auto* s = AddSprite("s", t);
  s->entity().SetLocalScale({3, 3, 1});  // 150 x 60 pixels
  s->entity().SetLocalEulerAngles({0, 0, GetParam().degrees});
  const bool part = GetParam().partOnScreen;
  Draw();
  EXPECT_EQ(At(70, 100), kRed);
  EXPECT_EQ(At(130, 100), kBlue);
  if (part) {
    EXPECT_TRUE(t->cachedRasterSizes().empty());
    EXPECT_EQ(At(99, 100), kRed);  // one texel a pixel: no pixel of both halves
    EXPECT_EQ(At(100, 100), kBlue);
  }
  Texture::WaitForBackgroundRasters();
  EXPECT_EQ(Texture::RasterCount(), before + (part ? 2 : 1));  // each once, no quick small raster before
  Draw();
  if (part) {
    EXPECT_EQ(At(99, 100), kRed);
    EXPECT_EQ(At(100, 100), kBlue);
  }
  ASSERT_EQ(t->cachedRasterSizes().size(), 1u);
  EXPECT_GE(t->cachedRasterSizes()[0].first, 150);
}

INSTANTIATE_TEST_SUITE_P(Art, FirstFrameTest,
                         ::testing::Values(FirstFrameCase{"Upright", 0, true}, FirstFrameCase{"Turned", 30, false}),
                         [](const ::testing::TestParamInfo<FirstFrameCase>& info) { return info.param.what; });

TEST_F(RenderTest, ArtOutOfViewIsRasterizedOnlyInTheBackgroundAndOnlyInAWindow) {
  auto t = Texture::FromSvgText(kSvg, "halves");
  auto* s = AddSprite("s", t, {5, 0, 0});  // the camera sees -1..1
  s->entity().SetLocalScale({3, 3, 1});
  const int64_t before = Texture::RasterCount();
  Draw();
  EXPECT_EQ(Texture::RasterCount(), before);  // exact frames do not need it
  EXPECT_TRUE(t->cachedRasterSizes().empty());
  {
    BackgroundRasters on;
    Draw();
    Texture::WaitForBackgroundRasters();
    Draw();
    ASSERT_EQ(t->cachedRasterSizes().size(), 1u);  // made meanwhile, at the size it is drawn at
    EXPECT_GE(t->cachedRasterSizes()[0].first, 150);
    s->entity().SetPosition({0, 0, 0});
    Draw();  // scrolled into view: drawn from it at once
    EXPECT_EQ(Texture::RasterCount(), before + 1);
    EXPECT_EQ(At(30, 100), kRed);
    EXPECT_EQ(At(170, 100), kBlue);
  }
}

TEST_F(RenderTest, InAWindowArtHoldingStillIsDrawnFromARasterOfJustItsPartOnScreen) {
  BackgroundRasters on;
  Draw();  // the window's first frame, which waits for its art (see above)
  auto t = Texture::FromSvgText(kSvg, "halves");
  auto* s = AddSprite("s", t);
  s->entity().SetLocalScale({5, 5, 1});  // 250 x 100 pixels, wider than the screen
  Draw();
  Texture::WaitForBackgroundRasters();  // the step raster this frame asked for, so it is counted
  const int64_t steps = Texture::RasterCount();
  Draw();  // the same part a second frame: asked of the workers
  Texture::WaitForBackgroundRasters();
  EXPECT_EQ(Texture::RasterCount(), steps + 1);
  Draw();
  EXPECT_EQ(Texture::RasterCount(), steps + 1);
  // One texel a pixel: the halves meet at the sprite's centre, with no
  // pixel of both between them.
  EXPECT_EQ(At(1, 100), kRed);
  EXPECT_EQ(At(99, 100), kRed);
  EXPECT_EQ(At(100, 100), kBlue);
  EXPECT_EQ(At(198, 100), kBlue);
  EXPECT_EQ(At(100, 151), kWhite);
  // Under a zoom the part changes every frame: no raster is asked for it
  // (the nearest step is drawn, 5 to 5.6 times is one step).
  const int64_t before = Texture::RasterCount();
  for (float scale : {5.1f, 5.2f, 5.3f, 5.4f}) {
    s->entity().SetLocalScale({scale, scale, 1});
    Draw();
  }
  Texture::WaitForBackgroundRasters();
  EXPECT_EQ(Texture::RasterCount(), before);
  EXPECT_EQ(At(30, 100), kRed);
  EXPECT_EQ(At(170, 100), kBlue);
}

TEST_F(RenderTest, ASwatchOfOneColourStretchedIsRasterizedAtItsOwnSizeOnly) {
  auto swatch = Texture::FromSvgText(
      R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16"><rect width="16" height="16" fill="#00ff00"/></svg>)",
      "swatch");
  auto halves = Texture::FromSvgText(kSvg, "halves");
  AddSprite("swatch", swatch)->entity().SetLocalScale({12, 12, 1});  // 192 pixels
  AddSprite("halves", halves, {0, 0.7f, 0})->entity().SetLocalScale({3, 3, 1});
  Draw();
  EXPECT_EQ(swatch->cachedRasterSizes(), (std::vector<std::pair<int, int>>{{16, 16}}));
  EXPECT_EQ(At(100, 50), kGreen);
  ASSERT_EQ(halves->cachedRasterSizes().size(), 1u);
  EXPECT_GE(halves->cachedRasterSizes()[0].first, 150);  // two colours: at the shown size
}

TEST(TextureTest, RasterLookTellsOpaqueAndOneColourPixels) {
  struct Case {
    std::vector<uint8_t> rgba;
    bool opaque, uniform;
  };
  const Case cases[] = {
      {{10, 20, 30, 255, 10, 20, 30, 255, 10, 20, 30, 255}, true, true},
      {{10, 20, 30, 255, 10, 20, 30, 254, 10, 20, 30, 255}, false, false},
      {{0, 0, 0, 128, 0, 0, 0, 128}, false, true},
      {{10, 20, 30, 255, 10, 20, 31, 255}, true, false},
      {{}, false, false},
  };
  for (const Case& c : cases) {
    Texture::RasterLook look = Texture::LookOf(c.rgba.data(), c.rgba.size() / 4);
    EXPECT_EQ(look.opaque, c.opaque) << c.rgba.size();
    EXPECT_EQ(look.uniform, c.uniform) << c.rgba.size();
  }
  Texture::RasterLook grey = Texture::LookOf(std::vector<uint8_t>{51, 102, 153, 255}.data(), 1);
  EXPECT_EQ(grey.color, Color(0.2f, 0.4f, 0.6f, 1));
}

TEST_F(RenderTest, AOneColourBackdropOverTheScreenDimsWhatIsUnderIt) {
  // Drawn by the software renderer as a blended fill, not a scaled texture.
  struct Case {
    Color texel, tint;
    Rgba overRed, overWhite;
  };
  const Case cases[] = {
      {Color(0, 0, 0), Color(1, 1, 1, 0.6f), {102, 0, 0, 255}, {102, 102, 102, 255}},
      {Color(1, 1, 1), Color(0, 0, 1, 0.5f), {127, 0, 128, 255}, {127, 127, 255, 255}},
      {Color(0.2f, 0.4f, 0.6f), Color(1, 1, 1), {51, 102, 153, 255}, {51, 102, 153, 255}},  // opaque: covers
  };
  for (const Case& c : cases) {
    auto* red = AddSprite("red", Solid(100, 200, Color(1, 0, 0)), {-0.5f, 0, 0});
    auto* backdrop = AddSprite("backdrop", Solid(4, 4, c.texel));
    backdrop->entity().SetLocalScale({60, 60, 1});  // 240 pixels: past every edge
    backdrop->color = c.tint;
    backdrop->sortingOrder = 1;
    Draw();
    for (auto [x, want] : {std::pair{20, c.overRed}, {180, c.overWhite}})
      for (int i = 0; i < 4; ++i) EXPECT_NEAR(At(x, 100)[i], want[i], 1) << x << " channel " << i;
    engine.Destroy(&red->entity());
    engine.Destroy(&backdrop->entity());
  }
}

TEST(TextureTest, ALargeSvgIsRasterizedInBandsThatMeetExactly) {
  // Stripes of 60 pixels: the band edges of a 1200 x 900 raster fall inside them.
  std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="1200" height="900">)";
  const char* colours[] = {"#ff0000", "#00ff00", "#0000ff"};
  for (int i = 0; i < 15; ++i)
    svg += "<rect x=\"0\" y=\"" + std::to_string(i * 60) + "\" width=\"1200\" height=\"60\" fill=\"" + colours[i % 3] +
           "\"/>";
  svg += "</svg>";
  auto t = Texture::FromSvgText(svg, "stripes");
  ASSERT_TRUE(t);
  const std::vector<uint8_t>& px = t->rgba();
  for (int row = 0; row < 900; ++row) {
    const uint8_t* p = px.data() + (static_cast<size_t>(row) * 1200 + 600) * 4;
    const int stripe = row / 60 % 3;
    ASSERT_EQ(p[stripe], 255) << "row " << row;
    ASSERT_EQ(p[(stripe + 1) % 3], 0) << "row " << row;
    ASSERT_EQ(p[3], 255) << "row " << row;
  }
}

class ResourceTest : public RenderTest {
 public:
  // The files are written before the root is set, and the cache is emptied so that nothing loaded
  // by an earlier test answers for these paths. The process id keeps test programs running side by
  // side out of each other's folder.
  ResourceTest() {
    root = fs::temp_directory_path() / ("bq_render_assets_" + std::to_string(::getpid()));
    fs::create_directories(root / "Resources" / "Art");
    std::ofstream(root / "Resources" / "Art" / "Halves.svg") << kSvg;
    std::vector<uint8_t> rgba(4 * 2 * 4, 255);
    WritePng(root / "Resources" / "Art" / "Dot.png", rgba, 4, 2);
    Resources::SetAssetsRoot(root);
    Resources::ClearCache();
  }
  // Resources is static and outlives the fixture, so the source assets become the root again
  // before the folder is deleted.
  ~ResourceTest() override {
    Resources::ClearCache();
    Resources::SetAssetsRoot(BRISQUEL_SOURCE_ASSETS);
    fs::remove_all(root);
  }
  fs::path root;
};

TEST_F(ResourceTest, SpritesLoadFromSvgAndPngAtOneHundredPixelsPerUnit) {
  auto svg = Resources::Load<Sprite>("Art/Halves");
  ASSERT_TRUE(svg);
  EXPECT_EQ(svg->name, "Halves");
  EXPECT_EQ(svg->rect, Rect(0, 0, 50, 20));
  EXPECT_EQ(svg->pivot, Vec2(0.5f, 0.5f));
  // 50 pixels at 100 per unit make 0.5 units; the 2 pixel height of Dot makes 0.02.
  EXPECT_FLOAT_EQ(svg->worldSize().x, 0.5f);
  auto png = Resources::Load<Sprite>("Art/Dot");
  ASSERT_TRUE(png);
  EXPECT_FLOAT_EQ(png->worldSize().y, 0.02f);
  // The sprite and the texture of one path share the image.
  EXPECT_EQ(Resources::Load<Texture>("Art/Dot"), png->texture);
}

TEST_F(ResourceTest, SettingTheSameRootKeepsLoadsAndAnotherRootDropsThem) {
  auto dot = Resources::Load<Texture>("Art/Dot");
  ASSERT_TRUE(dot);
  // Setting the root already in use must keep the cache, so the next load returns the very same
  // object.
  Resources::SetAssetsRoot(root);
  EXPECT_EQ(Resources::Load<Texture>("Art/Dot"), dot);
  Resources::SetAssetsRoot(BRISQUEL_SOURCE_ASSETS);
  EXPECT_FALSE(Resources::TryLoad<Texture>("Art/Dot"));  // not cached from the other folder
  Resources::SetAssetsRoot(root);
  auto again = Resources::Load<Texture>("Art/Dot");
  ASSERT_TRUE(again);
  EXPECT_NE(again, dot);  // read from the file again
}

TEST_F(ResourceTest, SpriteRendererFromDataFile) {
  auto t = Parse(R"({"name": "Box", "components": [
      {"type": "SpriteRenderer", "sprite": "Art/Halves", "color": [1, 1, 1, 0.5],
       "flipX": true, "sortingLayerName": "Player Cage", "sortingOrder": 4}]})");
  Entity* e = engine.Instantiate(*t);
  ASSERT_NE(e, nullptr);
  auto* r = e->GetComponent<SpriteRenderer>();
  ASSERT_NE(r, nullptr);
  ASSERT_TRUE(r->sprite);
  EXPECT_EQ(r->sprite->rect.width, 50);
  EXPECT_TRUE(r->flipX);
  EXPECT_EQ(r->sortingLayerName, "Player Cage");
  EXPECT_EQ(r->sortingOrder, 4);
  EXPECT_FLOAT_EQ(r->color.a, 0.5f);
}

TEST_F(RenderTest, RuntimeSpriteFromAnImageUsesTheWholeImage) {
  auto t = Solid(128, 96, Color(1, 0, 0));
  auto s = Sprite::Create(t, {0, 0, 128, 96}, {0.5f, 0.5f}, 100);
  // 128 x 96 pixels at 100 per unit are 1.28 x 0.96 units, and the central pivot moves the corner
  // to minus half of that.
  EXPECT_EQ(s->localBounds(), Rect(-0.64f, -0.48f, 1.28f, 0.96f));
  EXPECT_EQ(s->uvRect(), Rect(0, 0, 1, 1));
  auto part = Sprite::Create(t, {64, 48, 64, 48}, {0, 0}, 64);
  // The part starts at 64 of 128 and 48 of 96, hence 0.5 in both directions. At 64 pixels per unit
  // it measures 1 x 0.75, and its corner pivot leaves the bounds at the origin.
  EXPECT_EQ(part->uvRect(), Rect(0.5f, 0.5f, 0.5f, 0.5f));
  EXPECT_EQ(part->localBounds(), Rect(0, 0, 1, 0.75f));
}

TEST_F(RenderTest, EditedPixelsShowAfterApply) {
  auto t = Solid(40, 40, Color(1, 0, 0));
  AddSprite("s", t);
  // Drawing before the edit puts the red image in use, so the next draw can show that SetPixel
  // alone does not alter it.
  Draw();
  EXPECT_EQ(At(100, 100), kRed);
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x) t->SetPixel(x, y, Color(0, 0, 1));
  Draw();
  EXPECT_EQ(At(100, 100), kRed);  // not applied yet
  t->Apply();
  Draw();
  EXPECT_EQ(At(100, 100), kBlue);
}

}  // namespace
}  // namespace bq::test
