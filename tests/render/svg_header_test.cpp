#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/engine/log.h"
#include "platform/render/svg_header.h"
#include "platform/render/texture.h"

namespace bq::test {
namespace {

TEST(SvgHeader, TheOpeningTagAndItsSizeAreFoundLikeTheArtIsWritten) {
  struct Case {
    const char* svg;
    double w, h;  // NaN: no size
  } cases[] = {
      {R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="32"><rect/></svg>)", 64, 32},
      {R"(<?xml version="1.0"?><svg width='12.5px' height = " 7 ">)", 12.5, 7},
      {"<svg\n  width=\"3\"\n  height=\"4\"\n>", 3, 4},
      {R"(<svg stroke-width="9" width="5" height="6">)", 5, 6},  // only the attribute itself
      {R"(<svgx width="5" height="6"><svg width="1" height="2">)", 1, 2},
      {R"(<svg width="5">)", NAN, NAN},
      {R"(<svg width="." height="3">)", NAN, NAN},
      {R"(<svg width="5em" height="3">)", NAN, NAN},
      {R"(<svg width="5" height="3")", NAN, NAN},  // never closed
      {"", NAN, NAN},
  };
  for (const Case& c : cases) {
    double w = 0, h = 0;
    bool found = ReadSvgSize(c.svg, w, h);
    EXPECT_EQ(found, !std::isnan(c.w)) << c.svg;
    if (found && !std::isnan(c.w)) {
      EXPECT_DOUBLE_EQ(w, c.w) << c.svg;
      EXPECT_DOUBLE_EQ(h, c.h) << c.svg;
    }
  }
  EXPECT_EQ(FindSvgTag("text <svg a='b'> more"), "<svg a='b'>");
  EXPECT_EQ(FindSvgTag("<svg"), "");
  double w = 0, h = 0;
  EXPECT_TRUE(ReadSvgViewBoxSize("<svg viewBox='0 0 64,32.5'>", w, h));
  EXPECT_EQ(w, 64);
  EXPECT_EQ(h, 32.5);
  EXPECT_FALSE(ReadSvgViewBoxSize("<svg viewBox='0 0 64'>", w, h));
}

TEST(SvgHeader, SizedToDeclaresTheRasterSizeAndStretchesTheViewBoxOverIt) {
  struct Case {
    const char* svg;
    const char* sized;
  } cases[] = {
      {R"(<svg xmlns="x" width="100" height="20" viewBox="0 0 1000 200"><rect/></svg>)",
       R"(<svg xmlns="x" viewBox="0 0 1000 200" width="477" height="95" preserveAspectRatio="none"><rect/></svg>)"},
      // an earlier preserveAspectRatio gives way; other attributes stay as written
      {R"(<?xml?><svg preserveAspectRatio='xMidYMid' stroke-width="9" viewBox="0 0 5 1"/>)",
       R"(<?xml?><svg stroke-width="9" viewBox="0 0 5 1" width="477" height="95" preserveAspectRatio="none"/>)"},
      // no viewBox: one from the declared size, so that the picture still scales
      {R"(<svg width="10" height="2"><rect/></svg>)",
       R"(<svg width="477" height="95" preserveAspectRatio="none" viewBox="0 0 10.000000 2.000000"><rect/></svg>)"},
      {R"(<svg><rect/></svg>)", R"(<svg><rect/></svg>)"},  // no size at all: left alone
      {"no tag", "no tag"},
  };
  for (const Case& c : cases) EXPECT_EQ(SvgSizedTo(c.svg, 477, 95), c.sized) << c.svg;
}

TEST(SvgHeader, HostileSvgTextIsAnErrorNotACrash) {
  struct Case {
    const char* what;
    std::string svg;
    const char* says;
  } cases[] = {
      {"a 2 MB tag that never closes", "<svg " + std::string(2 << 20, 'a'), "not an SVG image"},
      {"a 2 MB run of spaces in the tag", "<svg width=\"4\"" + std::string(2 << 20, ' '), "not an SVG image"},
      {"a size beyond any texture", R"(<svg width="100000" height="100000"></svg>)", "beyond 4096"},
      {"a size the tag does not declare", R"(<svg width="1e300" height="2"><rect width="99999"/></svg>)",
       "declares no size"},
      {"a viewBox beyond any texture", R"(<svg viewBox="0 0 12800 2"><rect width="12800"/></svg>)", "beyond 4096"},
  };
  for (const Case& c : cases) {
    LogCapture log;
    auto t = Texture::FromSvgText(c.svg, "hostile.svg");
    if (*c.says) {
      EXPECT_EQ(t, nullptr) << c.what;
      EXPECT_TRUE(log.Contains(LogLevel::Error, c.says)) << c.what;
    }
    if (t) {
      EXPECT_LE(std::max(t->width(), t->height()), 4096) << c.what;
    }
  }
  // A width that is no number falls back on the viewBox.
  auto dot = Texture::FromSvgText(R"(<svg width="." height="3" viewBox="0 0 2 5"><rect width="2" height="2"/></svg>)",
                                  "dot.svg");
  ASSERT_NE(dot, nullptr);
  EXPECT_EQ(dot->width(), 2);
  EXPECT_EQ(dot->height(), 5);
}

}  // namespace
}  // namespace bq::test
