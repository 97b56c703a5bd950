/*
 * Checks which pictures a CameraImage delivers and when, using test cameras that draw a pattern or
 * read PNG files. A test first chooses the camera with CaptureDevices::UseTestCamera, then opens
 * it by the name the device list gives, because that name depends on the setting. Pictures arrive
 * only after Play and only during an update. Some tests call Update themselves with a time in
 * microseconds; others install a CaptureSystem and let Engine::Tick drive the image. The setting
 * is shared by the whole process, and the fixture clears it around each test.
 */
#include "platform/capture/camera_image.h"

#include "platform/capture/capture_system.h"
#include "platform/capture/test_camera.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "tests/capture/capture_test_support.h"

namespace bq::test {
namespace {

using CameraImageTest = CaptureTest;
// One frame at 60 per second, in microseconds, rounded up.
constexpr int64_t kFrame = 16667;

// Until a picture arrives the image reports a small placeholder, not the size asked for, and
// playing alone does not change that. The pixel count matches the reported size in both states. A
// size in the setting wins over the requested 1280 x 720.
TEST_F(CameraImageTest, PlaceholderSizeUntilTheFirstPictureThenTheDeliveredSize) {
  struct Case {
    std::string setting;
    int wantW, wantH;
  } cases[] = {{"pattern", 1280, 720}, {"pattern:640x480", 640, 480}};
  for (const Case& c : cases) {
    CaptureDevices::UseTestCamera(c.setting);
    CameraImage cam(CaptureDevices::List().at(0).name, 1280, 720, 15);
    EXPECT_LE(cam.width(), 100);
    EXPECT_LE(cam.height(), 100);
    EXPECT_EQ(cam.pixels().size(), static_cast<size_t>(cam.width() * cam.height()));
    cam.Update(0);  // not playing: nothing arrives
    EXPECT_LE(cam.width(), 100);
    cam.Play();
    EXPECT_TRUE(cam.isPlaying());
    EXPECT_LE(cam.width(), 100);
    cam.Update(kFrame);
    EXPECT_TRUE(cam.didUpdateThisFrame());
    EXPECT_EQ(cam.width(), c.wantW) << c.setting;
    EXPECT_EQ(cam.height(), c.wantH);
    EXPECT_EQ(cam.pixels().size(), static_cast<size_t>(c.wantW * c.wantH));
  }
}

// The delay counts updates, not time: with 3, the first three updates bring nothing and the fourth
// brings the first picture.
TEST_F(CameraImageTest, FirstPictureCanBeDelayedByUpdates) {
  CaptureDevices::UseTestCamera("pattern:200x150");
  CaptureDevices::SetTestCameraFirstFrameDelay(3);
  CameraImage cam(CaptureDevices::List().at(0).name, 1280, 720, 15);
  cam.Play();
  for (int i = 1; i <= 3; ++i) {
    cam.Update(i * kFrame);
    EXPECT_LE(cam.width(), 100) << "update " << i;
    EXPECT_FALSE(cam.didUpdateThisFrame());
  }
  cam.Update(4 * kFrame);
  EXPECT_EQ(cam.width(), 200);
  EXPECT_EQ(cam.frameCount(), 1);
}

TEST_F(CameraImageTest, DeliversThePixelsOfAPngFileInFileRowOrder) {
  auto picture = Picture(20, 12);
  CaptureDevices::UseTestCamera(WritePng("face.png", picture, 20, 12));
  CameraImage cam(CaptureDevices::List().at(0).name, 1280, 720, 15);
  cam.Play();
  cam.Update(kFrame);
  ASSERT_EQ(cam.width(), 20);
  ASSERT_EQ(cam.height(), 12);
  std::vector<Rgba32> copy;
  cam.GetPixels(copy);
  EXPECT_EQ(copy, picture);
  // Green grows by 5 per row in this picture, so a flipped image would start with 55 here instead
  // of 0.
  EXPECT_EQ(cam.pixels()[0], picture[0]);  // the file's first row comes first

  std::vector<Rgba32> buffer(20 * 12);
  EXPECT_TRUE(cam.CopyPixels(buffer.data(), buffer.size()));
  EXPECT_EQ(buffer, picture);
  // A buffer one pixel short, 239 for 240, is refused.
  EXPECT_FALSE(cam.CopyPixels(buffer.data(), buffer.size() - 1));
}

TEST_F(CameraImageTest, NumberedSequencePlaysInALoopAtTheFrameRateInGameTime) {
  // The seed is stored in the blue channel as seed × 40, so dividing blue by 40 tells which file a
  // picture came from.
  for (int n = 1; n <= 3; ++n) WritePng("seq_0" + std::to_string(n) + ".png", Picture(8, 8, n), 8, 8);
  CaptureDevices::UseTestCamera((dir / "seq_%02d.png").string());
  Engine engine;
  CaptureSystem::Install(engine);
  // Installing again returns the system already there.
  EXPECT_EQ(CaptureSystem::Install(engine), engine.GetSystem<CaptureSystem>());
  CameraImage cam(CaptureDevices::List().at(0).name, 1280, 720, 15);
  cam.Play();
  std::vector<int> seeds;
  for (int i = 0; i < 60; ++i) {  // one second at 60 frames per second
    // The test never hands the image to the system, yet Tick must update it.
    engine.Tick(kFrame);
    if (cam.didUpdateThisFrame()) seeds.push_back(cam.pixels()[0].b / 40);
  }
  // At 15 pictures per second, 60 ticks bring a picture on about every fourth tick, 15 in all, and
  // after the third file the first comes round again.
  EXPECT_EQ(cam.frameCount(), 15);
  ASSERT_EQ(seeds.size(), 15u);
  EXPECT_EQ(seeds[0], 1);
  EXPECT_EQ(seeds[1], 2);
  EXPECT_EQ(seeds[2], 3);
  EXPECT_EQ(seeds[3], 1);
}

TEST_F(CameraImageTest, StopKeepsTheLastPictureAndDeliversNoMore) {
  CaptureDevices::UseTestCamera("pattern:160x120");
  CameraImage cam(CaptureDevices::List().at(0).name, 1280, 720, 15);
  cam.Play();
  cam.Update(kFrame);
  cam.Stop();
  EXPECT_FALSE(cam.isPlaying());
  // Ten frames are about 167 ms, longer than the 67 ms between pictures at 15 per second, so one
  // would be due if the camera still ran.
  cam.Update(10 * kFrame);
  EXPECT_FALSE(cam.didUpdateThisFrame());
  EXPECT_EQ(cam.width(), 160);
  EXPECT_EQ(cam.frameCount(), 1);
  cam.Play();  // started again, the camera delivers at once
  cam.Update(11 * kFrame);
  // The count goes on across Stop and Play; it does not start again at 1.
  EXPECT_EQ(cam.frameCount(), 2);
}

TEST_F(CameraImageTest, PatternMovesBetweenPictures) {
  CameraFrame a, b;
  TestCamera::DrawPattern(0, 64, 48, a);
  TestCamera::DrawPattern(1, 64, 48, b);
  EXPECT_NE(a.pixels, b.pixels);
  // Column 32 of row 24, the centre of a 64 x 48 picture.
  EXPECT_EQ(a.pixels[32 + 24 * 64], (Rgba32{224, 172, 140, 255}));  // the oval in the middle
}

TEST_F(CameraImageTest, FilesThatAreNoPictureAreNotOfferedAndOneThatDoesNotDecodeSaysWhy) {
  auto write = [&](const std::string& name, const std::string& bytes) {
    std::FILE* f = std::fopen((dir / name).c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    return (dir / name).string();
  };
  // The content decides, not the extension, so text in a .png file is not offered. Of the last two
  // names, one holds conversions other than a number and the other is well formed but matches no
  // file.
  for (const std::string& setting : {(dir / "missing.png").string(), write("text.png", "plain words\n"),
                                     write("photo.png", "\xFF\xD8\xFF\xE0\x00\x10JFIF"), (dir / "seq_%s%n.png").string(),
                                     (dir / "none_%03d.png").string()}) {
    CaptureDevices::UseTestCamera(setting);
    EXPECT_TRUE(CaptureDevices::List().empty()) << setting;
  }
  // A file that starts like a PNG file is offered; its camera never delivers.
  const auto png = EncodePng(Picture(64, 64).data(), 64, 64, PngRowOrder::FirstRowFirst);
  // Forty bytes cover the 8-byte PNG signature and the 25-byte header chunk but no complete image
  // data, so the file is recognised and then fails to decode.
  const std::string cut = write("cut.png", std::string(png.begin(), png.begin() + 40));
  CaptureDevices::UseTestCamera(cut);
  ASSERT_EQ(CaptureDevices::List().size(), 1u);
  for (int start = 0; start < 2; ++start) {  // said again on every start
    // A new capture for each round, so the second start has to log the message itself.
    LogCapture log;
    CameraImage cam(CaptureDevices::List().at(0).name, 1280, 720, 15);
    cam.Play();
    cam.Update(kFrame);
    cam.Update(20 * kFrame);
    EXPECT_FALSE(cam.hasPicture());
    EXPECT_LE(cam.width(), 100);
    EXPECT_TRUE(log.Contains("test camera has no picture"));
    EXPECT_NE(cam.failure().find("test camera has no picture"), std::string::npos);
  }
}

// Shrinking uses the larger of 1280/width and 960/height, so both sides still cover 1280 x 960,
// and a factor above 1 leaves the picture alone. For 2600 x 1950 both ratios are about 0.492.
TEST_F(CameraImageTest, ALargeStillIsScaledOnceAtLoadAndHandedOverOnce) {
  // 2600 x 1950: scaled to just cover 1280 x 960; its colours survive the averaging.
  std::vector<Rgba32> big(2600u * 1950u);
  for (int y = 0; y < 1950; ++y)
    for (int x = 0; x < 2600; ++x) big[static_cast<size_t>(y) * 2600 + x] = x < 1300 ? Rgba32{250, 0, 0, 255} : Rgba32{0, 0, 250, 255};
  CaptureDevices::UseTestCamera(WritePng("big.png", big, 2600, 1950));
  Engine engine;
  CaptureSystem::Install(engine);
  CameraImage cam(CaptureDevices::List().at(0).name, 1280, 720, 15);
  cam.Play();
  for (int i = 0; i < 60; ++i) engine.Tick(kFrame);
  EXPECT_EQ(cam.width(), 1280);
  EXPECT_EQ(cam.height(), 960);
  EXPECT_EQ(cam.frameCount(), 1);  // a still is not copied again for every frame
  // Columns 5 and 1275 lie far from the colour edge at column 640, so averaging must not mix the
  // two halves there.
  EXPECT_EQ(cam.pixels()[5], (Rgba32{250, 0, 0, 255}));
  EXPECT_EQ(cam.pixels()[1275], (Rgba32{0, 0, 250, 255}));
  cam.Stop();
  cam.Play();
  engine.Tick(kFrame);
  EXPECT_EQ(cam.frameCount(), 2);  // once per start

  // Small pictures and odd shapes: never enlarged, shrunk to cover.
  struct Case {
    int w, h, outW, outH;
  };
  // 4000 x 1000 shrinks by 0.96, as its height needs, and 2000 x 8000 by 0.64, as its width needs.
  // 1000 x 4000 stays as it is because its width is already below 1280.
  for (const Case& c : {Case{640, 480, 640, 480}, Case{1280, 960, 1280, 960}, Case{4000, 1000, 3840, 960},
                        Case{1000, 4000, 1000, 4000}, Case{2000, 8000, 1280, 5120}}) {
    PngPixels p;
    p.width = c.w;
    p.height = c.h;
    p.pixels.assign(static_cast<size_t>(c.w) * c.h, Rgba32{9, 8, 7, 255});
    PngPixels out = TestCamera::ShrinkToCover(std::move(p));
    EXPECT_EQ(out.width, c.outW) << c.w << "x" << c.h;
    EXPECT_EQ(out.height, c.outH) << c.w << "x" << c.h;
    EXPECT_EQ(out.pixels.size(), static_cast<size_t>(c.outW) * c.outH);
    // The last pixel shows that averaging reaches the bottom right corner without changing a
    // uniform colour.
    EXPECT_EQ(out.pixels.back(), (Rgba32{9, 8, 7, 255}));
  }
}

TEST_F(CameraImageTest, UnknownDeviceNameIsLoggedAndNeverDelivers) {
  // Capturing starts before the image is built, so the error is found whether the constructor or
  // Play logs it.
  LogCapture log;
  CameraImage cam("No Such Camera", 1280, 720, 15);
  cam.Play();
  cam.Update(kFrame);
  EXPECT_LE(cam.width(), 100);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "no camera named \"No Such Camera\""));
}

}  // namespace
}  // namespace bq::test
