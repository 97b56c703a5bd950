// The webcam path without a webcam: the same negotiation and mmap streaming
// code on a device in memory, with YUYV and MJPG pictures, a camera that
// goes away while it streams and one that is busy.
#include "platform/capture/v4l2_stream.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <jpeglib.h>

#include "platform/capture/camera_formats.h"
#include "tests/capture/fake_v4l2_device.h"

namespace bq::test {
namespace {

// A w x h YUYV picture of one colour (studio range: Y 16..235).
std::vector<uint8_t> Yuyv(int w, int h, uint8_t y, uint8_t u, uint8_t v) {
  // YUYV packs two pixels into four bytes that share one U and one V, hence w * h / 2 groups. 1280
  // x 720 gives 460800 groups, or 1843200 bytes. The pixel count must be even, or the last pixel
  // is lost.
  std::vector<uint8_t> p;
  for (int i = 0; i < w * h / 2; ++i) p.insert(p.end(), {y, u, y, v});
  return p;
}

// A w x h JPEG picture, left half `left`, right half `right`.
std::vector<uint8_t> Jpeg(int w, int h, Rgba32 left, Rgba32 right) {
  jpeg_compress_struct info{};
  jpeg_error_mgr err{};
  // The error manager goes in before jpeg_create_compress, because creating the object can already
  // report an error through it.
  info.err = jpeg_std_error(&err);
  jpeg_create_compress(&info);
  // A null buffer with size 0 makes jpeg_mem_dest allocate the memory itself. Both variables hold
  // their final values after jpeg_finish_compress, and the caller has to free the buffer.
  unsigned char* out = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &out, &size);
  info.image_width = static_cast<JDIMENSION>(w);
  info.image_height = static_cast<JDIMENSION>(h);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 95, TRUE);
  jpeg_start_compress(&info, TRUE);
  // The rows are all alike, so one is built up front and handed to the encoder again for each
  // scanline.
  std::vector<uint8_t> row(static_cast<size_t>(w) * 3);
  for (int x = 0; x < w; ++x) {
    const Rgba32 c = x < w / 2 ? left : right;
    row[x * 3] = c.r, row[x * 3 + 1] = c.g, row[x * 3 + 2] = c.b;
  }
  // jpeg_write_scanlines advances next_scanline itself, which is what ends this loop.
  while (info.next_scanline < info.image_height) {
    JSAMPROW r = row.data();
    jpeg_write_scanlines(&info, &r, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  // Copied before the free below, since destroying the compressor does not release the output
  // buffer.
  std::vector<uint8_t> bytes(out, out + size);
  std::free(out);
  return bytes;
}

// Colours get some slack because YUV conversion and JPEG both lose precision. Alpha gets none:
// camera pictures have to come out fully opaque.
void ExpectNear(Rgba32 got, Rgba32 want, int tolerance, const char* what) {
  EXPECT_NEAR(got.r, want.r, tolerance) << what;
  EXPECT_NEAR(got.g, want.g, tolerance) << what;
  EXPECT_NEAR(got.b, want.b, tolerance) << what;
  EXPECT_EQ(got.a, 255) << what;
}

// Takes one stream per format through its whole life: open, an empty read, a good picture, a
// broken one, another good one, close.
TEST(V4l2Stream, NegotiatesAFormatAndASensibleSizeAndDecodesItsPictures) {
  struct Case {
    const char* what;
    std::vector<uint32_t> formats;
    uint32_t chosen;
  };
  const Case cases[] = {
      {"YUYV and MJPG: YUYV", {V4L2_PIX_FMT_MJPEG, V4L2_PIX_FMT_YUYV}, V4L2_PIX_FMT_YUYV},
      {"MJPG only", {V4L2_PIX_FMT_MJPEG}, V4L2_PIX_FMT_MJPEG},
  };
  for (const Case& c : cases) {
    FakeV4l2State state;
    state.formats = c.formats;
    // Listed sizes: the 4K one is never asked for; 1280 x 720 is nearest.
    state.sizes = {{3840, 2160}, {640, 480}, {1280, 720}, {1920, 1080}};
    // The device works on `state`, through which the test queues pictures and sees what the stream
    // asked for. It is declared before the stream so that it outlives it.
    V4l2Stream stream(std::make_unique<FakeV4l2Device>(state));
    ASSERT_EQ(stream.Open("/dev/video0", 1280, 720, 15), "") << c.what;
    EXPECT_EQ(state.setFormat, c.chosen) << c.what;
    EXPECT_EQ(stream.pixelFormat(), c.chosen) << c.what;
    EXPECT_EQ(state.setWidth, 1280) << c.what;
    EXPECT_EQ(state.setHeight, 720) << c.what;
    EXPECT_EQ(state.fps, 15) << c.what;
    EXPECT_TRUE(state.streaming);
    // Three buffers are mapped while streaming. The count has to be back at 0 after Close, or a
    // mapping has leaked.
    EXPECT_EQ(state.mapped, 3);

    CameraFrame frame;
    EXPECT_EQ(stream.ReadFrame(frame, -1, 1000), V4l2Stream::Result::NoFrame) << c.what;  // nothing yet
    if (c.chosen == V4L2_PIX_FMT_YUYV) {
      // Y 81, U 90, V 240 in studio range: red is 1.164 * (81 - 16) + 1.596 * (240 - 128), about
      // 254, while green and blue land near or just below 0 and are clamped.
      state.pictures.push_back(Yuyv(1280, 720, 81, 90, 240));  // BT.601 red
    } else {
      state.pictures.push_back(Jpeg(1280, 720, {220, 40, 30, 255}, {20, 60, 200, 255}));
    }
    ASSERT_EQ(stream.ReadFrame(frame, -1, 1000), V4l2Stream::Result::Frame) << c.what;
    EXPECT_EQ(frame.width, 1280);
    EXPECT_EQ(frame.height, 720);
    ASSERT_EQ(frame.pixels.size(), 1280u * 720u);
    if (c.chosen == V4L2_PIX_FMT_YUYV) {
      ExpectNear(frame.pixels[0], {255, 0, 0, 255}, 3, c.what);
    } else {
      ExpectNear(frame.pixels[100], {220, 40, 30, 255}, 6, c.what);
      // Column 1200 of row 640 lies in the right half, pixel 100 above in the left. Both keep well
      // away from the colour edge at column 640, where JPEG smears the two together.
      ExpectNear(frame.pixels[1200 + 640 * 1280], {20, 60, 200, 255}, 6, c.what);
    }
    // A picture that does not decode is skipped, and the stream goes on.
    state.pictures.push_back({0xFF, 0xD8, 0x00, 0x01, 0x02});
    state.pictures.push_back(c.chosen == V4L2_PIX_FMT_YUYV ? Yuyv(1280, 720, 16, 128, 128)
                                                           : Jpeg(1280, 720, {0, 0, 0, 255}, {0, 0, 0, 255}));
    // For MJPG the five bytes begin with a JPEG start marker and then make no sense. For YUYV they
    // are stretched to ten bytes, where 1843200 are needed.
    if (c.chosen == V4L2_PIX_FMT_YUYV) state.pictures.front().resize(10);  // too short for a YUYV picture
    // One read deals with one queued picture: the broken one costs this call a NoFrame and raises
    // the skip count, and the next call delivers the good picture behind it. Failed would be wrong
    // here, since it ends the stream.
    EXPECT_EQ(stream.ReadFrame(frame, -1, 1000), V4l2Stream::Result::NoFrame) << c.what;
    EXPECT_EQ(stream.skippedFrames(), 1);
    ASSERT_EQ(stream.ReadFrame(frame, -1, 1000), V4l2Stream::Result::Frame) << c.what;
    ExpectNear(frame.pixels[7], {0, 0, 0, 255}, 3, c.what);
    stream.Close();
    EXPECT_FALSE(state.streaming);
    EXPECT_FALSE(state.open);
    EXPECT_EQ(state.mapped, 0);
  }
}

// The device disappears after two pictures, so two reads succeed and the third fails. The stream
// must then give up the device and its buffers by itself, as the test never calls Close.
TEST(V4l2Stream, ACameraThatGoesAwayWhileStreamingFailsAndReleasesEverything) {
  FakeV4l2State state;
  state.formats = {V4L2_PIX_FMT_YUYV};
  state.goneAfter = 2;
  V4l2Stream stream(std::make_unique<FakeV4l2Device>(state));
  ASSERT_EQ(stream.Open("/dev/video0", 640, 480, 15), "");
  EXPECT_EQ(state.setWidth, 640);  // no sizes listed: the request itself
  CameraFrame frame;
  for (int i = 0; i < 2; ++i) {
    state.pictures.push_back(Yuyv(640, 480, 128, 128, 128));
    ASSERT_EQ(stream.ReadFrame(frame, -1, 1000), V4l2Stream::Result::Frame);
  }
  EXPECT_EQ(stream.ReadFrame(frame, -1, 1000), V4l2Stream::Result::Failed);
  EXPECT_NE(stream.error().find("not there"), std::string::npos) << stream.error();
  EXPECT_FALSE(state.open);
  EXPECT_EQ(state.mapped, 0);
  EXPECT_EQ(stream.ReadFrame(frame, -1, 1000), V4l2Stream::Result::Failed);  // and stays failed
  EXPECT_EQ(frame.width, 640);  // the last picture stays
}

// Open returns an empty string on success and otherwise the reason. The rows make it fail at
// different stages: opening the device, setting the format, and finding a format it can decode.
TEST(V4l2Stream, ABusyOrUnsuitableCameraSaysWhy) {
  struct Case {
    const char* what;
    int openError, setFormatError;
    std::vector<uint32_t> formats;
    const char* said;
  };
  const Case cases[] = {
      {"busy at open", EBUSY, 0, {V4L2_PIX_FMT_YUYV}, "busy"},
      {"busy when streaming is set up", 0, EBUSY, {V4L2_PIX_FMT_YUYV}, "busy"},
      {"unplugged", ENODEV, 0, {V4L2_PIX_FMT_YUYV}, "not there"},
      {"no rights", EACCES, 0, {V4L2_PIX_FMT_YUYV}, "no access rights"},
      {"other formats only", 0, 0, {V4L2_PIX_FMT_RGB24}, "neither YUYV nor MJPG"},
  };
  for (const Case& c : cases) {
    FakeV4l2State state;
    state.formats = c.formats;
    state.openError = c.openError;
    state.setFormatError = c.setFormatError;
    V4l2Stream stream(std::make_unique<FakeV4l2Device>(state));
    const std::string why = stream.Open("/dev/video0", 1280, 720, 15);
    EXPECT_NE(why.find(c.said), std::string::npos) << c.what << ": " << why;
    // Holds for the rows that fail after the device was opened as well: Open has to undo its own
    // work before it returns the reason.
    EXPECT_FALSE(state.open) << c.what;
    EXPECT_FALSE(state.streaming) << c.what;
    CameraFrame frame;
    // A stream that never opened answers Failed, not NoFrame, so a caller that polls does not wait
    // for pictures that cannot come.
    EXPECT_EQ(stream.ReadFrame(frame, -1, 1000), V4l2Stream::Result::Failed) << c.what;
  }
}

TEST(CameraFormats, YuyvRowsMayBePaddedAndAShortBufferIsRefused) {
  // Two pixels of a 2 x 2 picture per row, rows padded to 8 bytes.
  const std::vector<uint8_t> data = {235, 128, 16, 128, 0, 0, 0, 0, 16, 128, 235, 128};
  CameraFrame f;
  // The second row starts at byte 8. The last row needs no padding, so 8 + 2 * 2 = 12 bytes are
  // just enough and the 11 tried below are one short. With neutral chroma (128), Y 235 is white
  // and Y 16 black.
  ASSERT_TRUE(DecodeYuyv(data.data(), data.size(), 2, 2, 8, f));
  EXPECT_EQ(f.pixels[0], (Rgba32{255, 255, 255, 255}));
  EXPECT_EQ(f.pixels[1], (Rgba32{0, 0, 0, 255}));
  EXPECT_EQ(f.pixels[2], (Rgba32{0, 0, 0, 255}));
  EXPECT_EQ(f.pixels[3], (Rgba32{255, 255, 255, 255}));
  EXPECT_FALSE(DecodeYuyv(data.data(), 11, 2, 2, 8, f));
  std::string why;
  // The same bytes are no JPEG. The decoder has to return with a reason, whereas libjpeg's
  // standard error handler would end the process.
  EXPECT_FALSE(DecodeMjpg(data.data(), data.size(), f, &why));
  EXPECT_FALSE(why.empty());
}

}  // namespace
}  // namespace bq::test
