/*
 * Builds small PNG files in memory and checks that the decoder answers oversized, damaged or
 * unreadable input with an error, and still decodes good pictures of four colour types. Rows makes
 * the raw scanlines, and CraftPng puts them under a header that may declare quite another size. A
 * failure shows as ok() being false with a text in error, so the tests need no exception handling.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include <unistd.h>

#include "platform/render/png_io.h"
#include "tests/support/png_craft.h"

namespace bq::test {
namespace {

// The scanlines of a PNG before compression: each row is a filter byte and then w RGBA pixels with
// every byte set to fill. For 6 x 4 a row takes 1 + 24 = 25 bytes and the whole 100.
std::vector<uint8_t> Rows(int w, int h, uint8_t fill) {
  // Sized at once: GCC 12 warns falsely about insert() into a vector of one byte.
  const size_t row = 1 + static_cast<size_t>(w) * 4;
  std::vector<uint8_t> raw(row * static_cast<size_t>(h), fill);
  for (size_t at = 0; at < raw.size(); at += row) raw[at] = 0;  // filter "none"
  return raw;
}

TEST(PngLimits, HeadersThatDeclareTooMuchAreRefusedBeforeAnyAllocation) {
  const std::vector<uint8_t> garbage = {1, 2, 3, 4, 5, 6, 7, 8};
  struct Case {
    const char* what;
    std::vector<uint8_t> file;
  } cases[] = {
      {"a million on a side", CraftPng(1000000, 1000000, Rows(1, 1, 9))},
      {"20000 on a side", CraftPng(20000, 20000, Rows(1, 1, 9))},
      {"more pixels in all than allowed", CraftPng(16384, 8193, Rows(1, 1, 9))},
      {"more pixels than a small file can hold", CraftPng(12000, 12000, Rows(1, 1, 9))},
      {"a thin strip longer than its data", CraftPng(2, 16384, {}, 6, &garbage)},
      {"no pixels at all", CraftPng(0, 5, Rows(1, 1, 9))},
  };
  for (const Case& c : cases) {
    int allocations = 0;
    // The decoder asks this callback for its pixel buffer, so a count of 0 proves that the refusal
    // came before any memory was requested.
    std::string error = DecodePngInto(c.file.data(), c.file.size(), [&](int, int) -> uint8_t* {
      ++allocations;
      return nullptr;
    });
    EXPECT_NE(error, "") << c.what;
    EXPECT_EQ(allocations, 0) << c.what;
    EXPECT_FALSE(DecodePng(c.file.data(), c.file.size()).ok()) << c.what;
  }
}

TEST(PngLimits, DataThatBreaksOffInsideTheRowsIsAnErrorAndLeavesNoImage) {
  const std::vector<uint8_t> noise = {0x78, 0x9c, 0xff, 0x00, 0x13, 0x37, 0xde, 0xad};
  std::vector<uint8_t> short_rows = Rows(6, 4, 200);
  // Leaves 50 of 100 bytes, exactly two whole rows of four.
  short_rows.resize(short_rows.size() / 2);
  struct Case {
    const char* what;
    std::vector<uint8_t> file;
  } cases[] = {
      {"corrupt deflate stream", CraftPng(6, 4, {}, 6, &noise)},
      {"half the rows", CraftPng(6, 4, short_rows)},
      {"a bad filter byte", [] {
         auto raw = Rows(6, 4, 1);
         // PNG defines the filters 0 to 4 only.
         raw[0] = 9;
         return CraftPng(6, 4, raw);
       }()},
  };
  for (const Case& c : cases) {
    DecodedImage img = DecodePng(c.file.data(), c.file.size());
    EXPECT_FALSE(img.ok()) << c.what;
    EXPECT_TRUE(img.rgba.empty()) << c.what;
    EXPECT_EQ(img.width, 0) << c.what;
  }
}

TEST(PngLimits, ImagesInsideTheLimitsDecodeEveryColourType) {
  // Gray, gray with alpha and RGB become RGBA with the alpha added.
  struct Case {
    uint8_t colorType;
    int channels;
  } cases[] = {{0, 1}, {2, 3}, {4, 2}, {6, 4}};
  for (const Case& c : cases) {
    std::vector<uint8_t> raw;
    for (int y = 0; y < 3; ++y) {
      raw.push_back(0);
      for (int x = 0; x < 5 * c.channels; ++x) raw.push_back(static_cast<uint8_t>(10 * y + x));
    }
    auto file = CraftPng(5, 3, raw, c.colorType);
    DecodedImage img = DecodePng(file.data(), file.size());
    ASSERT_TRUE(img.ok()) << img.error;
    EXPECT_EQ(img.width, 5);
    EXPECT_EQ(img.height, 3);
    ASSERT_EQ(img.rgba.size(), 5u * 3 * 4);
    // Alpha of the first pixel, whose bytes count up from 0. One or three channels carry none and
    // get 255; with two it is the second byte, 1, and with four the fourth, 3.
    EXPECT_EQ(img.rgba[3], c.channels % 2 == 1 ? 255 : (c.channels == 2 ? 1 : 3));
  }
  // A caller may narrow the limit: the same file refused at a smaller size.
  auto file = CraftPng(40, 30, Rows(40, 30, 7));
  EXPECT_TRUE(DecodePng(file.data(), file.size()).ok());
  // The side of 40 exceeds 32, while 1200 pixels stay far below 1 << 20.
  EXPECT_FALSE(DecodePng(file.data(), file.size(), PngLimits{32, 1 << 20}).ok());
}

TEST(PngLimits, AFolderOrADeviceIsAnErrorNotAnException) {
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("bq_png_folder_" + std::to_string(::getpid()) + ".png");
  // The process id keeps parallel runs out of each other's folder.
  std::filesystem::create_directories(dir);
  for (const std::filesystem::path& file : {dir, std::filesystem::path("/dev/null")}) {
    DecodedImage img = ReadPngFile(file);
    EXPECT_FALSE(img.ok()) << file;
    EXPECT_NE(img.error.find(file.string()), std::string::npos) << img.error;
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace bq::test
