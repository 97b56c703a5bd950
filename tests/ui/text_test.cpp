/*
 * Checks how text is found, measured, wrapped and drawn, first through the static TextRender calls
 * and then through labels on the headless interface. The TextRender tests build a TextStyle and
 * mostly compare one measurement with another, so the expected sizes follow the font. The label
 * tests change fields and run a frame before reading the size, or load a label from data and find
 * it measured already.
 */
#include <string>
#include <vector>

#include "platform/ui/text_render.h"
#include "platform/ui/ui_label.h"
#include "tests/ui/ui_fixture.h"

namespace bq::test {
namespace {

TEST(TextRender, FindsTheDefaultFontAndRefusesPathsInNames) {
  EXPECT_TRUE(TextRender::FindFont("DejaVuSans-Bold").has_value());
  // A font is asked for by its bare name: an empty name, a folder, a space or an extension each
  // gives no value.
  for (const char* bad : {"", "../DejaVuSans-Bold", "/usr/share/fonts/truetype/dejavu/DejaVuSans", "a b", "x.ttf"})
    EXPECT_FALSE(TextRender::FindFont(bad).has_value()) << bad;
}

TEST(TextRender, WrapsAtNewLinesAndBetweenWords) {
  TextStyle style;
  style.pixelSize = 40;
  // The wrap limits below come from these widths. The cast drops the fraction, so 1 is added to
  // keep the whole line within its limit; a word's width plus 2 has room for "Tap" but not for
  // "Tap this".
  float word = TextRender::Measure("Tap", style).x;
  float line = TextRender::Measure("Tap this box!!!", style).x;
  // A maxWidth of 0 sets no limit, so only new lines break the text. Two new lines in a row keep
  // an empty line between them, and a single word wider than the limit stays whole.
  struct Case {
    std::string text;
    int maxWidth;
    std::vector<std::string> lines;
  } cases[] = {
      {"Tap this box!!!", 0, {"Tap this box!!!"}},
      {"Tap this box!!!", static_cast<int>(line) + 1, {"Tap this box!!!"}},
      {"Tap this box!!!", static_cast<int>(word) + 2, {"Tap", "this", "box!!!"}},
      {"Please Wait - 3", 0, {"Please Wait - 3"}},
      {"one\ntwo", 0, {"one", "two"}},
      {"one\n\ntwo", 0, {"one", "", "two"}},
      {"Unbreakablewordthatistoolong", 20, {"Unbreakablewordthatistoolong"}},
  };
  for (const Case& c : cases) {
    style.maxWidth = c.maxWidth;
    EXPECT_EQ(TextRender::Wrap(c.text, style), c.lines) << c.text << " @" << c.maxWidth;
  }
}

TEST(TextRender, RendersWhiteGlyphsWithCoverageInAlpha) {
  TextStyle style;
  style.pixelSize = 32;
  TextImage img = TextRender::Render("12", style);
  ASSERT_GT(img.width, 0);
  ASSERT_EQ(img.rgba.size(), static_cast<size_t>(img.width) * img.height * 4);
  int covered = 0;
  // Four bytes a pixel, alpha last. The colour must be white even where nothing is covered.
  for (size_t i = 0; i < img.rgba.size(); i += 4) {
    EXPECT_EQ(img.rgba[i], 255);
    if (img.rgba[i + 3] > 128) ++covered;
  }
  EXPECT_GT(covered, 30);
  EXPECT_TRUE(TextRender::Render("", style).rgba.empty());
}

// Sizes are remembered per text and style: each part of the style still
// counts, and an image is always the size its text measures.
TEST(TextRender, EveryPartOfTheStyleCountsInTheSize) {
  TextStyle base;
  base.pixelSize = 30;
  const std::string text = "Tap this box\nagain";
  const Vec2 size = TextRender::Measure(text, base);
  struct Case {
    const char* what;
    TextStyle style;
    Vec2 expected;
  };
  // Each copy changes one field of the base, so a size remembered without that field would show up
  // as a wrong result.
  TextStyle spaced = base, bigger = base, narrow = base;
  spaced.extraLineSpacing = 10;
  bigger.pixelSize = 60;
  narrow.maxWidth = static_cast<int>(TextRender::Measure("Tap this", base).x) + 2;
  // The text has two lines and so one gap, which is why 10 extra is added once. An expected size
  // of 0 means no exact value; those two are compared by ratio after the loop.
  for (const Case& c : {Case{"same style", base, size}, Case{"spaced", spaced, {size.x, size.y + 10}},
                        Case{"bigger", bigger, {0, 0}}, Case{"narrow", narrow, {0, 0}}}) {
    Vec2 got = TextRender::Measure(text, c.style);
    if (c.expected.x > 0) {
      EXPECT_EQ(got, c.expected) << c.what;
    }
    TextImage img = TextRender::Render(text, c.style);
    EXPECT_EQ(Vec2(static_cast<float>(img.width), static_cast<float>(img.height)), got) << c.what;
  }
  // Twice the pixel size should give about twice the width; 1.8 leaves room for rounding.
  EXPECT_GT(TextRender::Measure(text, bigger).x, 1.8f * size.x);
  EXPECT_GT(TextRender::Measure(text, narrow).y, 1.4f * size.y);  // three lines, not two
}

TEST(TextRender, AMissingFontWarnsOnceAndFallsBackToTheSystemFont) {
  LogCapture log;
  TextStyle style;
  style.font = "NoSuchFontAnywhere";
  TextStyle fallback;
  fallback.font = "DejaVuSans-Bold";
  EXPECT_EQ(TextRender::Measure("x", style), TextRender::Measure("x", fallback));
  EXPECT_FALSE(TextRender::Render("x", style).rgba.empty());
  // Measure and Render both asked for the missing font, yet it is logged once.
  EXPECT_EQ(log.Count("NoSuchFontAnywhere"), 1);
}

class LabelTest : public UITest {};

TEST_F(LabelTest, ALabelIsSizedByItsTextAndWrapWidth) {
  UILabel* label = Make<UILabel>("Caption", nullptr, {0, 0}, {0, 0});
  label->text = "Tap this box!!!";
  label->fontSize = 40;
  Frame();
  float oneLine = label->height, oneLineWidth = label->width;
  EXPECT_GT(label->width, 150);
  // Three quarters of the single line's width forces at least one break.
  label->maxWidth = oneLineWidth * 0.75f;
  Frame();
  EXPECT_LE(label->width, oneLineWidth * 0.75f);
  EXPECT_GT(label->height, 1.5f * oneLine);
  label->text = "";
  Frame();
  EXPECT_EQ(label->width, 0);
}

TEST_F(LabelTest, LabelsLoadFromData) {
  auto tmpl = Parse(R"({
    "name": "notEnoughStarsText", "layer": "UI",
    "components": [ { "type": "UILabel", "text": "65 / 70", "fontSize": 56, "alignment": "Left",
                      "color": "#ffcc00", "effect": "Shadow", "effectDistance": [3, -3] } ]
  })");
  Entity* e = engine.Instantiate(*tmpl, rootEntity);
  ASSERT_NE(e, nullptr);
  auto* label = e->GetComponent<UILabel>();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text, "65 / 70");
  EXPECT_EQ(label->alignment, TextAlignment::Left);
  EXPECT_EQ(label->effect, UILabel::Effect::Shadow);
  EXPECT_GT(label->width, 0);  // measured at creation
  label->Rasterize(2);
  ASSERT_NE(label->rasterTexture(), nullptr);
  // The texture is in raster pixels, so its height is divided by the raster scale before it is
  // compared with the label's.
  EXPECT_NEAR(label->rasterTexture()->height() / label->rasterScale(), label->height, 3);
}

}  // namespace
}  // namespace bq::test
