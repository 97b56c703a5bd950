#include "faceroom/face_image/scale_texture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/engine/log.h"

namespace {

using bq::Rgba32;

// A picture whose pixels tell where they are: red from the column, green
// from the row, blue from both, alpha from the row parity.
FaceImage Coded(int w, int h) {
  FaceImage img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      img.SetPixel(x, y, {static_cast<uint8_t>(x * 255 / std::max(1, w - 1)), static_cast<uint8_t>(y * 255 / std::max(1, h - 1)),
                          static_cast<uint8_t>((x * 3 + y * 5) & 255), static_cast<uint8_t>(y % 2 ? 255 : 100)});
  return img;
}

void ExpectNear(Rgba32 got, Rgba32 want, int tolerance, const std::string& where) {
  EXPECT_LE(std::abs(got.r - want.r), tolerance) << where;
  EXPECT_LE(std::abs(got.g - want.g), tolerance) << where;
  EXPECT_LE(std::abs(got.b - want.b), tolerance) << where;
  EXPECT_LE(std::abs(got.a - want.a), tolerance) << where;
}

// The source rows a result row blends: a 1280 x 720 frame becomes 1280 x 960.
TEST(ScaleTextureTest, WideFrameIsStretchedVerticallyOnly) {
  FaceImage src = Coded(1280, 720);
  bq::LogCapture log;
  FaceImage face = ScaleTexture(src, 1280, 960);
  EXPECT_TRUE(log.Contains("Resizing Texture to: 1280 x 960"));
  ASSERT_EQ(face.width, 1280);
  ASSERT_EQ(face.height, 960);
  // Rows that land on a source row (y * 3 / 4 whole) copy it unchanged, all columns.
  for (int y : {0, 4, 400, 956}) {
    for (int x = 0; x < 1280; ++x) ASSERT_EQ(face.GetPixel(x, y), src.GetPixel(x, y * 3 / 4)) << x << "," << y;
  }
  // Between rows: a blend of the two neighbours, columns still unchanged.
  for (int y : {1, 2, 3, 501, 958}) {
    const double fy = y * 0.75;
    const int y0 = static_cast<int>(fy);
    const double t = fy - y0;
    for (int x : {0, 1, 640, 1279}) {
      Rgba32 a = src.GetPixel(x, y0), b = src.GetPixel(x, y0 + 1);
      Rgba32 want{static_cast<uint8_t>(std::lround(a.r + (b.r - a.r) * t)),
                  static_cast<uint8_t>(std::lround(a.g + (b.g - a.g) * t)),
                  static_cast<uint8_t>(std::lround(a.b + (b.b - a.b) * t)),
                  static_cast<uint8_t>(std::lround(a.a + (b.a - a.a) * t))};
      ExpectNear(face.GetPixel(x, y), want, 1, std::to_string(x) + "," + std::to_string(y));
    }
  }
}

TEST(ScaleTextureTest, SmallFrameIsEnlargedBilinearly) {
  FaceImage src = Coded(640, 480);
  FaceImage face = ScaleTexture(src, 1280, 960);
  ASSERT_EQ(face.width, 1280);
  ASSERT_EQ(face.height, 960);
  EXPECT_EQ(face.GetPixel(0, 0), src.GetPixel(0, 0));
  EXPECT_EQ(face.GetPixel(200, 300), src.GetPixel(100, 150));  // even positions land on source texels
  // Odd positions fall halfway between texels.
  Rgba32 a = src.GetPixel(100, 150), b = src.GetPixel(101, 150);
  ExpectNear(face.GetPixel(201, 300), {static_cast<uint8_t>((a.r + b.r + 1) / 2), static_cast<uint8_t>((a.g + b.g + 1) / 2),
                                       static_cast<uint8_t>((a.b + b.b + 1) / 2), static_cast<uint8_t>((a.a + b.a + 1) / 2)},
             1, "201,300");
  // The last column and row stop at the source's last texel.
  EXPECT_EQ(face.GetPixel(1279, 959), src.GetPixel(639, 479));
}

// First row at v = 0, last row at v = 959 / 960 (never 1, which would wrap
// or clamp onto the top edge): a two-row source shows where each row samples.
TEST(ScaleTextureTest, RowsSampleFromZeroToJustBelowOne) {
  FaceImage src(1, 2);
  src.SetPixel(0, 0, {0, 0, 0, 255});
  src.SetPixel(0, 1, {200, 200, 200, 255});
  FaceImage col = ScaleTexture(src, 1, 960);
  struct Case {
    int y;
    uint8_t want;
  } cases[] = {{0, 0}, {120, 50}, {240, 100}, {360, 150}, {480, 200}, {959, 200}};
  for (const Case& c : cases) EXPECT_EQ(col.GetPixel(0, c.y).r, c.want) << "row " << c.y;
  // The same rows through the sampler itself.
  EXPECT_EQ(SampleBilinear(src, 0, 0).r, 0);
  EXPECT_EQ(SampleBilinear(src, 0, 959.0 / 960.0).r, 200);
  EXPECT_EQ(SampleBilinear(src, 0, 1.0).r, 200);  // clamped, no wrap to row 0
}

TEST(ScaleTextureTest, MatchesTheSamplerForAnySize) {
  struct Case {
    int sw, sh, tw, th;
  } cases[] = {{37, 23, 50, 41}, {100, 80, 30, 20}, {1, 1, 5, 3}, {7, 5, 7, 5}, {1920, 1080, 1280, 960}};
  for (const Case& c : cases) {
    FaceImage src = Coded(c.sw, c.sh);
    FaceImage out = ScaleTexture(src, c.tw, c.th);
    ASSERT_EQ(out.width, c.tw);
    ASSERT_EQ(out.height, c.th);
    for (int y = 0; y < c.th; y += std::max(1, c.th / 17))
      for (int x = 0; x < c.tw; x += std::max(1, c.tw / 19))
        ExpectNear(out.GetPixel(x, y), SampleBilinear(src, double(x) / c.tw, double(y) / c.th), 1,
                   std::to_string(c.sw) + "x" + std::to_string(c.sh) + " at " + std::to_string(x) + "," + std::to_string(y));
  }
}

TEST(ScaleTextureTest, TheMaskGivesTheAlphaAtTheSameSizeAndWhenResampling) {
  struct Case {
    int sw, sh;
  } cases[] = {{7, 5}, {9, 8}, {1280, 960}};
  for (const Case& c : cases) {
    FaceImage src = Coded(c.sw, c.sh), mask = Coded(7, 5);
    if (c.sw == 1280) mask = Coded(1280, 960);
    for (int y = 0; y < mask.height; ++y)
      for (int x = 0; x < mask.width; ++x) mask.SetPixel(x, y, {9, 9, 9, static_cast<uint8_t>((x * 7 + y) & 255)});
    FaceImage plain, masked;
    ResampleInto(src.pixels.data(), c.sw, c.sh, mask.width, mask.height, nullptr, plain);
    ResampleInto(src.pixels.data(), c.sw, c.sh, mask.width, mask.height, &mask, masked);
    const std::string where = std::to_string(c.sw) + "x" + std::to_string(c.sh);
    if (c.sw == mask.width && c.sh == mask.height) {
      ASSERT_EQ(plain.pixels.size(), src.pixels.size()) << where;
      EXPECT_EQ(std::memcmp(plain.pixels.data(), src.pixels.data(), src.pixels.size() * sizeof(Rgba32)), 0) << where;
    }
    for (size_t i = 0; i < masked.pixels.size(); ++i) {
      Rgba32 want = plain.pixels[i];
      want.a = mask.pixels[i].a;
      if (std::memcmp(&masked.pixels[i], &want, sizeof want) != 0) {
        ADD_FAILURE() << where << " pixel " << i;
        break;
      }
    }
  }
}

TEST(ScaleTextureTest, EmptySourceOrTargetGivesAnEmptyImage) {
  EXPECT_TRUE(ScaleTexture(FaceImage(), 1280, 960).empty());
  EXPECT_TRUE(ScaleTexture(Coded(4, 4), 0, 960).empty());
}

}  // namespace
