/*
 * Checks the text handling that finds an SVG's opening tag, reads its size and rewrites it for a
 * raster of a chosen size, whole or cut to a region. The first two tests compare strings, and the
 * hostile texts go through Texture::FromSvgText with the log captured. The last two rasterize the
 * rewritten text with SDL_image through Rasterized and compare its bytes with the same region of
 * the whole picture, which shows that the cut viewBox lands on the right pixels.
 */
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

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
    // A disagreement is already reported above, and a comparison with NaN could not succeed.
    if (found && !std::isnan(c.w)) {
      EXPECT_DOUBLE_EQ(w, c.w) << c.svg;
      EXPECT_DOUBLE_EQ(h, c.h) << c.svg;
    }
  }
  // The result runs from "<svg" through its ">" without the text around it, and is empty when the
  // tag never closes.
  EXPECT_EQ(FindSvgTag("text <svg a='b'> more"), "<svg a='b'>");
  EXPECT_EQ(FindSvgTag("<svg"), "");
  double w = 0, h = 0;
  // A viewBox lists the left edge, top edge, width and height, parted by spaces or commas. The
  // last two are the size, and a list of three numbers is refused.
  EXPECT_TRUE(ReadSvgViewBoxSize("<svg viewBox='0 0 64,32.5'>", w, h));
  EXPECT_EQ(w, 64);
  EXPECT_EQ(h, 32.5);
  EXPECT_FALSE(ReadSvgViewBoxSize("<svg viewBox='0 0 64'>", w, h));
}

// The old width, height and preserveAspectRatio are dropped and new ones follow the attributes
// that stay. The value "none" matters because 477 x 95 is not quite the 5 to 1 of these pictures:
// with proportions kept, 95 rows would fill only 475 columns. The expected strings also fix the
// order of the attributes.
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

// Each text must give a null texture and log an error containing the words in says. The rect
// inside some of them has a width of its own, which must not be taken for the size of the picture.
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
    // A capture for each case, so that an error from an earlier one cannot satisfy the check.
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
  // The size comes from the viewBox as a whole: the height is 5, although the tag declares a
  // readable 3.
  EXPECT_EQ(dot->width(), 2);
  EXPECT_EQ(dot->height(), 5);
}

// Rows of an SVG rasterized by SDL_image at pixelWidth x pixelHeight, RGBA.
std::vector<uint8_t> Rasterized(const std::string& svg, int pixelWidth, int pixelHeight) {
  // The stream reads the string's own memory without a copy, so svg has to outlive it. The sized
  // loader does not close the stream, hence the close after it.
  SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
  SDL_Surface* raw = IMG_LoadSizedSVG_RW(rw, pixelWidth, pixelHeight);
  SDL_RWclose(rw);
  std::vector<uint8_t> out(static_cast<size_t>(pixelWidth) * pixelHeight * 4, 0);
  // Callers take an empty vector as the sign that the text did not rasterize.
  if (!raw) return {};
  // RGBA32 means the bytes R, G, B, A in memory on any machine, so the tests can compare channel
  // by channel.
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  // Copies only the overlap of the surface and the requested size, row by row because the pitch
  // may exceed the row. Anything the surface lacks stays zero and shows up as a difference.
  for (int y = 0; y < std::min(pixelHeight, s->h); ++y)
    std::memcpy(out.data() + static_cast<size_t>(y) * pixelWidth * 4, static_cast<uint8_t*>(s->pixels) + y * s->pitch,
                static_cast<size_t>(std::min(pixelWidth, s->w)) * 4);
  SDL_FreeSurface(s);
  return out;
}

TEST(SvgHeader, ABandRasterizesToTheSameRowsAsTheWholePicture) {
  // Gradients, curves and a shape across every band edge, with a viewBox of
  // other units and proportions than the raster.
  const std::string svg =
      R"(<svg xmlns="http://www.w3.org/2000/svg" version="1.1" width="300" height="200" viewBox="10 20 150 100">)"
      R"(<defs><radialGradient id="g" gradientUnits="userSpaceOnUse" cx="60" cy="50" r="90">)"
      R"(<stop offset="0" stop-color="#8ee6f0"/><stop offset="1" stop-color="#1f6e9e"/></radialGradient></defs>)"
      R"x(<rect x="10" y="20" width="150" height="100" fill="url(#g)"/>)x"
      R"(<circle cx="80" cy="70" r="33.3" fill="#ff8800" opacity="0.7"/>)"
      R"(<polygon points="15,25 155,60 30,115" fill="#ffffff" opacity="0.3"/></svg>)";
  // A row is 100 / 291 of a viewBox unit, so the band edge at row 73 falls at about 20 + 25.09 =
  // 45.09, between whole units.
  const int w = 437, h = 291;
  std::vector<uint8_t> whole = Rasterized(SvgSizedTo(svg, w, h), w, h);
  ASSERT_FALSE(whole.empty());
  // The bands join without a gap: 73 + 100 + 118 = 291 rows.
  for (auto [top, rows] : {std::pair{0, 73}, {73, 100}, {173, 118}}) {
    std::string band = SvgBandSizedTo(svg, w, h, top, rows);
    ASSERT_FALSE(band.empty());
    EXPECT_NE(band.find(R"(version="1.1")"), std::string::npos);  // other attributes kept
    std::vector<uint8_t> part = Rasterized(band, w, rows);
    ASSERT_FALSE(part.empty());
    int worst = 0;
    // Band and whole picture have equally long rows, so a single offset lines them up: for top 73
    // it is 73 * 437 * 4 = 127604 bytes.
    for (size_t i = 0; i < part.size(); ++i)
      worst = std::max(worst, std::abs(part[i] - whole[static_cast<size_t>(top) * w * 4 + i]));
    // Rounding in the anti-aliasing of edge pixels (a few levels); an edge
    // shifted by a row or a column would differ by a quarter or more.
    EXPECT_LE(worst, 24) << "rows from " << top;
  }
  // Twenty pixels over ten units make half a unit each, so row 4 becomes y = 2 and 10 rows become
  // a height of 5, while the width stays 10.
  EXPECT_EQ(SvgBandSizedTo(R"(<svg width='10' height='10'><rect/></svg>)", 20, 20, 4, 10),
            R"(<svg width="20" height="10" preserveAspectRatio="none" viewBox="0 2 10 5"><rect/></svg>)");
  // Without a usable size or a tag there is nothing to cut from, and the result is empty, whereas
  // SvgSizedTo returns such text unchanged.
  EXPECT_EQ(SvgBandSizedTo(R"(<svg width="10"></svg>)", 20, 20, 0, 5), "");
  EXPECT_EQ(SvgBandSizedTo("no picture", 20, 20, 0, 5), "");
}

TEST(SvgHeader, APartRasterizesToTheSamePixelsAsTheWholePicture) {
  // The part of a background on screen: columns and rows cut from anywhere,
  // at a size of other proportions than the viewBox.
  const std::string svg =
      R"(<svg xmlns="http://www.w3.org/2000/svg" width="300" height="200" viewBox="10 20 150 100">)"
      R"(<defs><linearGradient id="g" x1="0" y1="0" x2="1" y2="1">)"
      R"(<stop offset="0" stop-color="#2a1258"/><stop offset="1" stop-color="#f0c040"/></linearGradient></defs>)"
      R"x(<rect x="10" y="20" width="150" height="100" fill="url(#g)"/>)x"
      R"(<circle cx="80" cy="70" r="33.3" fill="#ff8800"/></svg>)";
  const int w = 511, h = 263;
  std::vector<uint8_t> whole = Rasterized(SvgSizedTo(svg, w, h), w, h);
  ASSERT_FALSE(whole.empty());
  struct Part {
    int left, top, cols, rows;
  };
  // The first part is the whole picture, and the last ends exactly in its bottom right corner: 400
  // + 111 = 511 and 200 + 63 = 263.
  for (Part p : {Part{0, 0, w, h}, Part{0, 0, 100, 50}, Part{137, 61, 200, 150}, Part{400, 200, 111, 63}}) {
    std::string text = SvgPartSizedTo(svg, w, h, p.left, p.top, p.cols, p.rows);
    ASSERT_FALSE(text.empty());
    std::vector<uint8_t> part = Rasterized(text, p.cols, p.rows);
    ASSERT_FALSE(part.empty());
    int worst = 0;
    // A part has shorter rows than the whole, so the offset is worked out for each row. The part
    // at 137, 61 starts at byte (61 * 511 + 137) * 4 = 125232 of the whole.
    for (int y = 0; y < p.rows; ++y)
      for (int x = 0; x < p.cols * 4; ++x)
        worst = std::max(worst, std::abs(part[static_cast<size_t>(y) * p.cols * 4 + x] -
                                         whole[(static_cast<size_t>(p.top + y) * w + p.left) * 4 + x]));
    EXPECT_LE(worst, 24) << "part from " << p.left << ", " << p.top;
  }
  // At half a unit a pixel, left 4, top 6 and 8 x 10 pixels become the viewBox "2 3 4 5".
  EXPECT_EQ(SvgPartSizedTo(R"(<svg width='10' height='10'><rect/></svg>)", 20, 20, 4, 6, 8, 10),
            R"(<svg width="8" height="10" preserveAspectRatio="none" viewBox="2 3 4 5"><rect/></svg>)");
  // A part without columns gives an empty text.
  EXPECT_EQ(SvgPartSizedTo(R"(<svg width='10' height='10'></svg>)", 20, 20, 0, 0, 0, 5), "");
}

}  // namespace
}  // namespace bq::test
