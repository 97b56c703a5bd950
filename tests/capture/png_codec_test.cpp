/*
 * Round-trips pictures through EncodePng and DecodePng, then feeds the decoder and the file loader
 * input they must turn down. Failures come back as an empty result plus an error text, and for
 * files an errno value as well, so the tests check those outputs rather than catch exceptions.
 */
#include "platform/capture/png_codec.h"

#include "tests/capture/capture_test_support.h"
#include "tests/support/png_craft.h"

namespace bq::test {
namespace {

using PngCodecTest = CaptureTest;

TEST_F(PngCodecTest, EncodedPixelsDecodeBackForEveryFilterAndOrder) {
  auto picture = Picture(33, 17);
  // Alpha must survive as well: pixel 5 is fully transparent, pixel 40 (row 1, column 7) half
  // transparent, and the whole pictures are compared exactly.
  picture[5].a = 0;
  picture[40].a = 128;
  for (auto filter : {PngOptions::Filter::None, PngOptions::Filter::Sub, PngOptions::Filter::Up,
                      PngOptions::Filter::Paeth, PngOptions::Filter::Adaptive}) {
    auto bytes = EncodePng(picture.data(), 33, 17, PngRowOrder::FirstRowFirst, {1, filter});
    auto back = DecodePng(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width, 33);
    EXPECT_EQ(back->height, 17);
    EXPECT_EQ(back->pixels, picture);
  }
  auto flipped = DecodePng(EncodePng(picture.data(), 33, 17, PngRowOrder::LastRowFirst));
  ASSERT_TRUE(flipped);
  // LastRowFirst treats the first row in memory as the bottom one, so decoded row 0 must equal
  // input row 16 and decoded row 16 input row 0.
  for (int y = 0; y < 17; ++y)
    for (int x = 0; x < 33; ++x) EXPECT_EQ(flipped->pixels[y * 33 + x], picture[(16 - y) * 33 + x]);
}

TEST_F(PngCodecTest, BadInputIsReportedNotThrown) {
  std::string error;
  std::vector<uint8_t> junk = {1, 2, 3, 4, 5};
  EXPECT_FALSE(DecodePng(junk, &error));
  EXPECT_FALSE(error.empty());
  int err = 0;
  EXPECT_FALSE(LoadPngFile(dir / "nothing.png", &error, &err));
  EXPECT_EQ(err, ENOENT);
  EXPECT_TRUE(EncodePng(nullptr, 0, 0, PngRowOrder::FirstRowFirst, {}, &error).empty());
}

TEST_F(PngCodecTest, HugeHeadersAndFoldersAreRefusedLikeAnyBadFile) {
  // A header of a million pixels on a side in a 69-byte file; a folder where
  // a picture is expected (a folder named FaceRoom.png, --camera DIR).
  std::vector<uint8_t> tiny_raw = {0, 1, 2, 3, 4};
  auto huge = CraftPng(1000000, 1000000, tiny_raw);
  // 20000 x 20000 is 400 million pixels, about 1.6 GB as RGBA, claimed by five raw bytes.
  auto large = CraftPng(20000, 20000, tiny_raw);
  for (const auto& file : {huge, large}) {
    std::string error;
    EXPECT_FALSE(DecodePng(file, &error));
    EXPECT_FALSE(error.empty());
  }
  std::filesystem::create_directories(dir / "FaceRoom.png");
  std::string error;
  int err = 0;
  EXPECT_FALSE(LoadPngFile(dir / "FaceRoom.png", &error, &err));
  EXPECT_EQ(err, EISDIR);
  EXPECT_NE(error.find("FaceRoom.png"), std::string::npos) << error;
}

}  // namespace
}  // namespace bq::test
