/*
 * Checks how a camera frame becomes a 1280 x 960 face: the centre 4:3 part is cut out, scaled,
 * given the mask's alpha and encoded as PNG. Most tests feed made-up frames whose pixel values are
 * known, and one uses the test camera. The face can be read straight after Capture, while the
 * bytes are fetched through WaitForBytes, which the tests call before they look at them. Row 0 of
 * the face is the frame's first row, but the PNG stores the last row first.
 */
#include "faceroom/face_image/face_capture.h"

#include <gtest/gtest.h>

#include "faceroom/face_image/alpha_mask.h"
#include "faceroom/face_image/centre_crop.h"
#include "platform/capture/capture_devices.h"
#include "platform/engine/log.h"
#include "platform/engine/resources.h"

namespace {

using bq::Rgba32;

std::vector<Rgba32> Frame(int w, int h, Rgba32 fill) { return std::vector<Rgba32>(static_cast<size_t>(w) * h, fill); }

// Alpha changes with both column and row, so a shifted or transposed mask shows: (640, 480) gives
// 1600 & 255 = 64. The colour 9, 9, 9 appears in no test frame, so mask colour leaking into a face
// would show too.
FaceImage Mask(int w, int h) {
  FaceImage m(w, h, {255, 255, 255, 0});
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) m.SetPixel(x, y, {9, 9, 9, static_cast<uint8_t>((x + 2 * y) & 255)});
  return m;
}

const char* kRefused = "The texture and the horizontal mask were not the same size (or horizontalMask was not set)!";

TEST(FaceCaptureTest, MaskGivesTheAlphaAndTheFrameTheColours) {
  FaceImage mask = Mask(1280, 960);
  FaceCapture capture;
  bq::LogCapture log;
  // The mask has the face's size, not the frame's, because alpha is applied after the frame has
  // been scaled to 1280 x 960.
  capture.Capture(Frame(1280, 720, {10, 20, 30, 255}), 1280, 720, &mask);
  EXPECT_TRUE(log.Contains("Applying alpha from horizontal mask ..."));
  EXPECT_FALSE(log.Contains(kRefused));
  ASSERT_TRUE(capture.hasCapture());
  const FaceImage& face = capture.face();
  ASSERT_EQ(face.width, 1280);
  ASSERT_EQ(face.height, 960);
  for (auto [x, y] : {std::pair{0, 0}, {1279, 0}, {0, 959}, {640, 480}, {1279, 959}}) {
    Rgba32 p = face.GetPixel(x, y);
    EXPECT_EQ(p, (Rgba32{10, 20, 30, mask.GetPixel(x, y).a})) << x << "," << y;
  }
}

TEST(FaceCaptureTest, MaskOfAnotherSizeOrNoneKeepsTheFramesAlpha) {
  // This is exactly the frame's size and is still refused: the mask is compared with the finished
  // face, which is 960 rows high.
  FaceImage wrongSize = Mask(1280, 720);
  for (const FaceImage* mask : {static_cast<const FaceImage*>(&wrongSize), static_cast<const FaceImage*>(nullptr)}) {
    FaceCapture capture;
    bq::LogCapture log;
    capture.Capture(Frame(1280, 720, {10, 20, 30, 200}), 1280, 720, mask);
    EXPECT_TRUE(log.Contains(kRefused));
    EXPECT_FALSE(log.Contains("Applying alpha from horizontal mask"));
    // The frame's alpha of 200 tells a kept alpha from one that was reset to opaque.
    EXPECT_EQ(capture.face().GetPixel(5, 700), (Rgba32{10, 20, 30, 200}));
  }
  FaceImage face(1280, 960, {1, 2, 3, 4});
  EXPECT_FALSE(ApplyAlphaMask(face, &wrongSize));
  EXPECT_EQ(face.GetPixel(0, 0).a, 4);
  FaceImage fitting = Mask(1280, 960);
  EXPECT_TRUE(ApplyAlphaMask(face, &fitting));
  // Column 3, row 1 of the mask holds 3 + 2 * 1 = 5; the face's own colours stay.
  EXPECT_EQ(face.GetPixel(3, 1), (Rgba32{1, 2, 3, 5}));
}

TEST(FaceCaptureTest, PngBytesDecodeBackToTheFace) {
  FaceImage mask = Mask(1280, 960);
  std::vector<Rgba32> frame(640 * 480);
  // The casts wrap at 256, which is harmless here: the pixels only need to differ across rows and
  // columns. At 640 x 480 the frame is already 4:3, so nothing is cut.
  for (size_t i = 0; i < frame.size(); ++i)
    frame[i] = {static_cast<uint8_t>(i % 640), static_cast<uint8_t>(i / 640), static_cast<uint8_t>(i * 7), 255};
  FaceCapture capture;
  capture.Capture(frame, 640, 480, &mask);
  const std::vector<uint8_t>& bytes = capture.WaitForBytes();
  EXPECT_TRUE(capture.bytesReady());
  ASSERT_GT(bytes.size(), 8u);
  auto decoded = FaceImage::FromPng(bytes);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->width, 1280);
  EXPECT_EQ(decoded->height, 960);
  // The comparison includes colours under alpha 0, so the encoder must not drop the colour of
  // fully transparent pixels.
  EXPECT_EQ(decoded->pixels, capture.face().pixels);
  // The file stores its top row (y = 959) first.
  auto fileRows = bq::DecodePng(bytes);
  ASSERT_TRUE(fileRows);
  // DecodePng keeps the file's row order, whereas FromPng above turns the rows back so that row 0
  // is the face's first.
  EXPECT_EQ(fileRows->pixels[0], capture.face().GetPixel(0, 959));
}

TEST(FaceCaptureTest, SecondCaptureReplacesTheFirst) {
  FaceCapture capture;
  capture.Capture(Frame(1280, 720, {255, 0, 0, 255}), 1280, 720, nullptr);
  // A copy, so the first picture's bytes are still there to compare after the second Capture.
  auto firstBytes = capture.WaitForBytes();
  capture.Capture(Frame(640, 480, {0, 0, 255, 255}), 640, 480, nullptr);
  // The frozen size follows the incoming frame, not the 1280 x 960 face.
  EXPECT_EQ(capture.frozenWidth(), 640);
  EXPECT_EQ(capture.frozenHeight(), 480);
  EXPECT_EQ(capture.face().GetPixel(100, 100), (Rgba32{0, 0, 255, 255}));
  auto second = FaceImage::FromPng(capture.WaitForBytes());
  ASSERT_TRUE(second);
  EXPECT_NE(capture.WaitForBytes(), firstBytes);
  EXPECT_EQ(second->GetPixel(100, 100), (Rgba32{0, 0, 255, 255}));
}

TEST(FaceCaptureTest, NoBytesBeforeACaptureOrAfterClear) {
  FaceCapture capture;
  EXPECT_FALSE(capture.hasCapture());
  EXPECT_FALSE(capture.bytesReady());
  EXPECT_TRUE(capture.WaitForBytes().empty());
  capture.Capture(Frame(1280, 720, {1, 1, 1, 255}), 1280, 720, nullptr);
  // Clear comes without a wait for the bytes, so it must also drop a picture whose encoding may
  // not have finished.
  capture.Clear();
  EXPECT_FALSE(capture.hasCapture());
  EXPECT_TRUE(capture.WaitForBytes().empty());
  EXPECT_TRUE(capture.face().empty());
}

TEST(FaceCaptureTest, CapturesTheCameraImageAndLogsEachStep) {
  bq::CaptureDevices::UseTestCamera("pattern");
  bq::CameraImage camera(bq::CaptureDevices::List().at(0).name, 1280, 720, 15);
  camera.Play();
  camera.Update(16667);
  ASSERT_EQ(camera.width(), 1280);
  FaceCapture capture;
  bq::LogCapture log;
  capture.Capture(camera, nullptr);
  std::vector<std::string> want = {"Creating New Texture - Sized At: 1280 x 720",
                                   "Copying Pixels From Webcam texture To tex Variable .. ",
                                   "Testing Pixel At 128x128: " + PixelText(camera.pixels()[128 * 1280 + 128]),
                                   "Resizing Texture to: 1280 x 960", kRefused, "Applying Changes to Texture"};
  // Sizes are compared first, since the loop indexes both lists; the order counts too, with the
  // refusal of the null mask between resizing and applying.
  ASSERT_EQ(log.Lines().size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) EXPECT_EQ(log.Lines()[i].text, want[i]);
  // The camera's first scan line is the face's row 0, cut to the centre 4:3
  // part (960 of the 1280 columns, from column 160).
  EXPECT_EQ(capture.face().GetPixel(0, 0), camera.pixels()[160]);
  bq::CaptureDevices::UseTestCamera("");
}

TEST(FaceCaptureTest, TheCentre4By3PartBecomesTheFaceUnstretched) {
  struct Case {
    int w, h;
    PixelRect crop;
  };
  // The shorter side by ratio is kept whole and the rest is split evenly: 1080 * 4 / 3 = 1440
  // columns, starting at (1920 - 1440) / 2 = 240; for 480 x 640, 480 * 3 / 4 = 360 rows, starting
  // at 140.
  const Case cases[] = {
      {1920, 1080, {240, 0, 1440, 1080}},  // 16:9 loses its sides
      {1920, 960, {320, 0, 1280, 960}},    // 2:1
      {960, 960, {0, 120, 960, 720}},      // square loses top and bottom
      {480, 640, {0, 140, 480, 360}},      // portrait
      {640, 480, {0, 0, 640, 480}},        // already 4:3
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CentreCrop4x3(c.w, c.h), c.crop) << c.w << "x" << c.h;
    // Red outside the part that should be kept; inside, blue counts the
    // columns and green the rows of the kept part from 0 to 255.
    std::vector<Rgba32> frame(static_cast<size_t>(c.w) * c.h, Rgba32{255, 0, 0, 255});
    for (int y = 0; y < c.crop.height; ++y)
      for (int x = 0; x < c.crop.width; ++x)
        frame[static_cast<size_t>(c.crop.y + y) * c.w + c.crop.x + x] = {
            0, static_cast<uint8_t>(y * 255 / (c.crop.height - 1)), static_cast<uint8_t>(x * 255 / (c.crop.width - 1)), 255};
    FaceCapture capture;
    capture.Capture(frame, c.w, c.h, nullptr);
    const FaceImage& face = capture.face();
    ASSERT_EQ(face.width, 1280);
    ASSERT_EQ(face.height, 960);
    int red = 0;
    // Any trace of red counts, so blending at the border of the kept part must not reach into the
    // pixels outside it.
    for (const Rgba32& p : face.pixels) red += p.r > 0;
    EXPECT_EQ(red, 0) << c.w << "x" << c.h;
    // Undistorted: the kept part spans the face evenly in both directions.
    for (int i : {0, 320, 640, 960}) {
      EXPECT_NEAR(face.GetPixel(i, 0).b, i * 255.0 / 1280, 3) << c.w << "x" << c.h << " column " << i;
      // i * 3 / 4 turns the column into the row at the same fraction of the face (640 of 1280, 480
      // of 960), so both checks expect the same value, here 127.5.
      EXPECT_NEAR(face.GetPixel(0, i * 3 / 4).g, i * 255.0 / 1280, 3) << c.w << "x" << c.h << " row " << i * 3 / 4;
    }
  }
  EXPECT_EQ(CentreCrop4x3(0, 10), PixelRect{});
  const bq::Rect uv = CentreCrop4x3Uv(1920, 1080);
  // The same crop as fractions of the frame: 240 / 1920 = 0.125 and 1440 / 1920 = 0.75.
  EXPECT_FLOAT_EQ(uv.x, 0.125f);
  EXPECT_FLOAT_EQ(uv.width, 0.75f);
  EXPECT_FLOAT_EQ(uv.height, 1.f);
}

TEST(FaceCaptureTest, ProbeTextAndTheShippedMask) {
  EXPECT_EQ(PixelText({255, 128, 0, 255}), "RGBA(1.000, 0.502, 0.000, 1.000)");
  bq::Resources::SetAssetsRoot(BRISQUEL_SOURCE_ASSETS);
  FaceImage::RegisterResourceLoader();
  auto mask = bq::Resources::Load<FaceImage>("FaceRoom/FaceMask");
  ASSERT_TRUE(mask);
  EXPECT_EQ(mask->width, 1280);
  EXPECT_EQ(mask->height, 960);
  EXPECT_EQ(mask->GetPixel(640, 480).a, 255);  // inside the oval
  EXPECT_EQ(mask->GetPixel(0, 0).a, 0);        // a corner
}

// The mask decoded ahead on a worker is the same picture as one decoded as it
// loads; asking ahead for a resource that does not exist changes nothing.
TEST(FaceCaptureTest, TheMaskDecodedAheadIsTheSamePicture) {
  bq::Resources::SetAssetsRoot(BRISQUEL_SOURCE_ASSETS);
  FaceImage::RegisterResourceLoader();
  bq::Resources::ClearCache();
  auto now = bq::Resources::Load<FaceImage>("FaceRoom/FaceMask");
  // Without emptying the cache the second Load could hand back the first picture, and the
  // comparison would prove nothing; EXPECT_NE checks that the two are separate objects.
  bq::Resources::ClearCache();
  FaceImage::DecodeAhead("FaceRoom/FaceMask");
  FaceImage::DecodeAhead("FaceRoom/FaceMask");  // already under way
  auto ahead = bq::Resources::Load<FaceImage>("FaceRoom/FaceMask");
  ASSERT_TRUE(now && ahead);
  EXPECT_NE(now, ahead);
  EXPECT_EQ(ahead->width, now->width);
  EXPECT_EQ(ahead->height, now->height);
  EXPECT_TRUE(ahead->pixels == now->pixels);
  FaceImage::DecodeAhead("FaceRoom/NoSuchMask");
  EXPECT_FALSE(bq::Resources::TryLoad<FaceImage>("FaceRoom/NoSuchMask"));
}

}  // namespace
