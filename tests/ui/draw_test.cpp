/*
 * Renders widgets into an off-screen window and checks the colours that come out. A test builds or
 * changes widgets, calls Draw to run one frame and copy the window's pixels, then samples that
 * copy at reference points. The copy does not follow later changes, so each change needs another
 * Draw before sampling. Flat textures in pure colours on black let many checks compare exact
 * values, while text and artwork are checked by counting lit pixels or comparing whole frames.
 */
#include <algorithm>
#include <array>
#include <memory>

#include "platform/engine/resources.h"
#include "platform/render/texture.h"
#include "platform/render/window.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_outline.h"
#include "platform/ui/ui_panel.h"
#include "platform/ui/ui_sprite.h"
#include "platform/ui/ui_texture.h"
#include "tests/ui/ui_fixture.h"

namespace bq::test {
namespace {

using Rgba = std::array<int, 4>;

// The interface drawn into a 960 x 540 software surface on black: half a
// screen pixel per reference pixel, the reference origin at pixel (480, 270).
class DrawTest : public UITest {
 protected:
  DrawTest() {
    WindowOptions o;
    o.headless = true;
    o.width = 960;
    o.height = 540;
    window = Window::Create(o);
    // The renderer draws into the window, so the window has to be created first.
    RenderSystem::Install(engine, *window);
    // Black gives LitPixels its baseline: anything brighter was drawn by a widget.
    camera->backgroundColor = Color::Black();
  }
  void Draw() {
    Frame();
    pixels = window->ReadPixels();
  }
  /// The colour at a reference point (the screen pixel over it).
  Rgba At(Vec2 ref) const {
    // Halves the reference units and moves the origin to the centre. For (108, -108) this gives x
    // = 480 + 54 = 534 and y = 270 - 54 = 216.
    int x = static_cast<int>(480 + ref.x / 2), y = static_cast<int>(270 + ref.y / 2);
    // Reference y grows upwards while the copied rows run from the top down, so y = 216 is row 540
    // - 1 - 216 = 323. Each pixel takes 4 bytes. The point must lie inside the 1920 x 1080
    // reference area for the index to fall within the copy.
    int row = window->drawableHeight() - 1 - y;
    const uint8_t* p = pixels.data() + (static_cast<size_t>(row) * window->drawableWidth() + x) * 4;
    return {p[0], p[1], p[2], p[3]};
  }
  /// Screen pixels inside a reference rectangle that are not black.
  int LitPixels(Rect ref) const {
    int n = 0;
    // A step of 2 reference units is one screen pixel, so each pixel is counted once. The upper
    // edges are excluded.
    for (float y = ref.y; y < ref.yMax(); y += 2)
      for (float x = ref.x; x < ref.xMax(); x += 2) {
        Rgba c = At({x, y});
        // The three channels are summed, and the threshold leaves out very faint edge pixels.
        if (c[0] + c[1] + c[2] > 60) ++n;
      }
    return n;
  }
  static std::shared_ptr<Texture> Solid(Color c) { return std::make_shared<Texture>(4, 4, c); }
  UITexture* Quad(const char* name, Vec2 at, Vec2 size, std::shared_ptr<Texture> tex) {
    UITexture* t = Make<UITexture>(name, nullptr, at, size);
    t->mainTexture = std::move(tex);
    return t;
  }

  std::unique_ptr<Window> window;
  std::vector<uint8_t> pixels;
};

TEST_F(DrawTest, ALabelShowsItsTextWhereItIs) {
  // Created with zero size: the label takes its width and height from its text during the draw,
  // which is why they are read only afterwards.
  UILabel* label = Make<UILabel>("lblLevel", nullptr, {-300, 200}, {0, 0});
  label->text = "Level 12";
  label->fontSize = 80;
  Draw();
  ASSERT_NE(label->rasterTexture(), nullptr);
  EXPECT_GT(label->width, 200);
  EXPECT_GT(label->height, 60);
  // A Rect starts at its lower corner, so half the size is subtracted from the label's centre.
  Rect box{-300 - label->width / 2, 200 - label->height / 2, label->width, label->height};
  EXPECT_GT(LitPixels(box), 100);
  EXPECT_EQ(LitPixels({200, -400, 500, 300}), 0);  // nothing elsewhere
  // Shown at half size, the glyphs are rasterized at about half the font size.
  EXPECT_LT(label->rasterTexture()->height(), label->height * 0.7f);
  EXPECT_EQ(At({0, 0}), (Rgba{0, 0, 0, 255}));
}

TEST_F(DrawTest, ALabelRasterizesAgainOnlyWhenItsTextChanges) {
  UILabel* label = Make<UILabel>("Stars", nullptr, {0, 0}, {0, 0});
  label->text = "52 / 70";
  Draw();
  // Kept only to compare addresses: the same texture object means that no new rasterization took
  // place.
  Texture* first = label->rasterTexture();
  float width = label->width;
  Draw();
  EXPECT_EQ(label->rasterTexture(), first);
  label->text = "52 / 130";
  Draw();
  EXPECT_NE(label->rasterTexture(), first);
  EXPECT_GT(label->width, width);
}

TEST_F(DrawTest, LabelColourAndEffectsTintTheGlyphs) {
  UILabel* label = Make<UILabel>("Title", nullptr, {0, 0}, {0, 0});
  label->text = "WELL DONE";
  label->fontSize = 100;
  label->color = {1, 0, 0, 1};
  Draw();
  int red = 0, other = 0;
  for (float x = -label->width / 2; x < label->width / 2; x += 2)
    for (float y = -label->height / 2; y < label->height / 2; y += 2) {
      Rgba c = At({x, y});
      // Strict limits pick out the solid parts of the glyphs, while the green test below catches a
      // tint that lets other channels through.
      if (c[0] > 200 && c[1] < 40) ++red;
      if (c[1] > 100) ++other;
    }
  EXPECT_GT(red, 50);
  EXPECT_EQ(other, 0);
  label->effect = UILabel::Effect::Outline;
  label->effectColor = {0, 1, 0, 1};
  // Four reference units are two screen pixels, enough for the green copies to show around the red
  // glyphs.
  label->effectDistance = {4, -4};
  Draw();
  int green = 0;
  for (float x = -label->width / 2; x < label->width / 2; x += 2)
    for (float y = -label->height / 2; y < label->height / 2; y += 2)
      if (At({x, y})[1] > 150) ++green;
  EXPECT_GT(green, 20);
}

TEST_F(DrawTest, ATextureWidgetSwapsItsTextureAtRunTime) {
  auto on = Resources::Load<Texture>("Textures/UI/btn_sound");
  auto mute = Resources::Load<Texture>("Textures/UI/btn_sound_mute");
  ASSERT_TRUE(on && mute);
  UITexture* button = Quad("soundToggleButton", {0, 0}, {200, 200}, on);
  Draw();
  // A full copy of the frame, so that switching back to the first texture can be proved identical
  // byte for byte.
  std::vector<uint8_t> onFrame = pixels;
  EXPECT_GT(LitPixels({-100, -100, 200, 200}), 100);
  button->mainTexture = mute;
  Draw();
  EXPECT_NE(pixels, onFrame);
  button->mainTexture = on;
  Draw();
  EXPECT_EQ(pixels, onFrame);
}

TEST_F(DrawTest, ATextureViewShowsPixelsUpdatedEveryFrame) {
  auto frame = std::make_shared<Texture>(2, 2, Color{1, 0, 0, 1});
  RawImage* view = Make<RawImage>("target", nullptr, {0, 0}, {400, 300});
  view->SetTexture(frame);
  Draw();
  EXPECT_EQ(At({0, 0}), (Rgba{255, 0, 0, 255}));
  std::vector<uint8_t> green(2 * 2 * 4, 0);
  // Sets bytes 1 and 3 of each 4-byte pixel, green and alpha, and leaves red and blue at 0.
  for (size_t i = 0; i < green.size(); i += 4) green[i + 1] = green[i + 3] = 255;
  frame->SetRgba(green);
  // The widget keeps the same texture object throughout, so the new colour can only come from the
  // updated pixels.
  frame->Apply();
  Draw();
  EXPECT_EQ(At({0, 0}), (Rgba{0, 255, 0, 255}));
}

TEST_F(DrawTest, PanelAlphaFadesWhatIsDrawn) {
  Entity* overlay = engine.CreateEntity("blackPanelOverlay", rootEntity);
  overlay->layer = layers::UI;
  UIPanel* panel = overlay->AddComponent<UIPanel>();
  UITexture* white = Quad("White", {0, 0}, {400, 400}, Solid(Color::White()));
  white->entity().SetParent(overlay, false);
  struct Case {
    float alpha;
    int lo, hi;
  } cases[] = {{1, 250, 255}, {0.5f, 120, 135}, {0, 0, 0}};
  for (const Case& c : cases) {
    panel->SetAlpha(c.alpha);
    Draw();
    EXPECT_GE(At({0, 0})[0], c.lo) << c.alpha;
    EXPECT_LE(At({0, 0})[0], c.hi) << c.alpha;
  }
}

TEST_F(DrawTest, DepthDecidesWhichWidgetIsOnTop) {
  UITexture* red = Quad("Red", {0, 0}, {200, 200}, Solid({1, 0, 0, 1}));
  UITexture* blue = Quad("Blue", {0, 0}, {200, 200}, Solid({0, 0, 1, 1}));
  red->depth = 2;
  Draw();
  EXPECT_EQ(At({0, 0}), (Rgba{255, 0, 0, 255}));
  blue->depth = 3;
  Draw();
  Draw();  // the new order is written at the start of the frame
  EXPECT_EQ(At({0, 0}), (Rgba{0, 0, 255, 255}));
}

TEST_F(DrawTest, AnOutlineDrawsOffsetCopiesBeneathTheGraphic) {
  UITexture* box = Quad("Box", {0, 0}, {200, 200}, Solid(Color::White()));
  Draw();
  // The box ends 100 units from the centre, so this point lies 8 units beyond its corner and is
  // black without an outline.
  EXPECT_EQ(At({108, -108}), (Rgba{0, 0, 0, 255}));
  // The 2-unit copy alone would reach only 102 and miss the sampled point, whereas the 12-unit
  // copy reaches 112. Red there shows that a second outline on the same entity is drawn too.
  for (Vec2 d : {Vec2{2, -2}, Vec2{12, -12}}) {
    UIOutline* o = box->entity().AddComponent<Outline>();
    o->effectColor = {1, 0, 0, 1};
    o->effectDistance = d;
  }
  Draw();
  EXPECT_EQ(At({108, -108}), (Rgba{255, 0, 0, 255}));
  EXPECT_EQ(At({0, 0}), (Rgba{255, 255, 255, 255}));
}

TEST_F(DrawTest, ABoxOutlineDrawsAGridOfCopies) {
  UITexture* box = Quad("Box", {0, 0}, {200, 200}, Solid(Color::White()));
  BoxOutline* o = box->entity().AddComponent<BoxOutline>();
  o->effectColor = {0, 0, 1, 1};
  o->effectDistance = {12, -12};
  std::vector<Vec2> offsets;
  o->Offsets(offsets);
  // 24 is a 5 x 5 grid with steps of -12, -6, 0, 6 and 12 on each axis, without the centre, where
  // the graphic itself is drawn.
  EXPECT_EQ(offsets.size(), 24u);
  EXPECT_NE(std::find(offsets.begin(), offsets.end(), Vec2{12, 0}), offsets.end());
  EXPECT_NE(std::find(offsets.begin(), offsets.end(), Vec2{-6, 6}), offsets.end());
  Draw();
  EXPECT_EQ(At({108, -108}), (Rgba{0, 0, 255, 255}));
  // Beside the middle of the right edge, 8 units out. The copy shifted by (12, 0) covers it.
  EXPECT_EQ(At({108, 0}), (Rgba{0, 0, 255, 255}));
  // Removing the effect (as the face room does to swap in cheaper outlines).
  engine.Destroy(o);
  Draw();
  EXPECT_EQ(At({108, 0}), (Rgba{0, 0, 0, 255}));
}

TEST_F(DrawTest, AnImageShowsItsSprite) {
  UISprite* star = Make<Image>("star", nullptr, {0, 0}, {0, 0});
  star->sprite = Resources::Load<Sprite>("Textures/UI/star_filled");
  ASSERT_TRUE(star->sprite);
  Draw();
  EXPECT_GT(star->width, 0);
  // The widget was made with zero size, so the area searched comes from the size it took on when
  // its sprite was drawn.
  EXPECT_GT(LitPixels({-star->width / 2, -star->height / 2, star->width, star->height}), 20);
}

TEST_F(DrawTest, ASlicedSpriteKeepsItsCornersWhileItStretches) {
  // 30 x 30 art: a 10-pixel red frame around white.
  auto tex = std::make_shared<Texture>(30, 30, Color::White());
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 30; ++x)
      if (x < 10 || x >= 20 || y < 10 || y >= 20) tex->SetPixel(x, y, {1, 0, 0, 1});
  // Smoothing would blend red into white around the frame's edge, and the exact colour checks need
  // hard borders.
  tex->smooth = false;
  UISprite* panel = Make<UISprite>("panel_dialog", nullptr, {0, 0}, {400, 200});
  panel->sprite = Sprite::FromTexture(tex);
  Draw();
  // Stretching 30 pixels over 400 units makes each side of the frame about 133 units wide, from
  // -200 to -67, so -170 is red.
  EXPECT_EQ(At({-170, 0}), (Rgba{255, 0, 0, 255}));  // stretched: the frame is a third of the width
  panel->type = UISprite::Type::Sliced;
  // With fixed borders the frame is 10 units thick. It covers -200 to -190 across and 90 to 100 at
  // the top, so -196 and 94 are red while -170 and 80 fall in the white middle.
  panel->border = {10, 10, 10, 10};
  Draw();
  EXPECT_EQ(At({-196, 0}), (Rgba{255, 0, 0, 255}));
  EXPECT_EQ(At({-170, 0}), (Rgba{255, 255, 255, 255}));
  EXPECT_EQ(At({0, 94}), (Rgba{255, 0, 0, 255}));
  EXPECT_EQ(At({0, 80}), (Rgba{255, 255, 255, 255}));
}

}  // namespace
}  // namespace bq::test
