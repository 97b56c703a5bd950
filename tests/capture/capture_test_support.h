#pragma once
// Helpers for the camera tests: a temporary folder for picture files and a
// reset of the camera setting around each test.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/capture/camera_permission.h"
#include "platform/capture/capture_devices.h"
#include "platform/capture/png_codec.h"

namespace bq::test {

class CaptureTest : public ::testing::Test {
 protected:
  CaptureTest() {
    unsetenv("BRISQUEL_CAMERA");
    CaptureDevices::UseTestCamera("");
    CaptureDevices::SetTestCameraFirstFrameDelay(0);
    CameraPermission::Reset();
    dir = std::filesystem::temp_directory_path() /
          ("bq_capture_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir);
  }
  ~CaptureTest() override {
    CaptureDevices::UseTestCamera("");
    CaptureDevices::SetTestCameraFirstFrameDelay(0);
    CameraPermission::Reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }

  /// A w x h picture whose pixel (x, row) encodes its position, offset by `seed`.
  static std::vector<Rgba32> Picture(int w, int h, int seed = 0) {
    std::vector<Rgba32> p(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        p[static_cast<size_t>(y) * w + x] = {static_cast<uint8_t>(x * 7 + seed), static_cast<uint8_t>(y * 5),
                                             static_cast<uint8_t>(seed * 40), 255};
    return p;
  }
  /// Writes `pixels` as a PNG file (row 0 first) and returns its path.
  std::string WritePng(const std::string& name, const std::vector<Rgba32>& pixels, int w, int h) {
    auto bytes = EncodePng(pixels.data(), w, h, PngRowOrder::FirstRowFirst);
    std::filesystem::path file = dir / name;
    FILE* f = std::fopen(file.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    return file.string();
  }

  std::filesystem::path dir;
};

}  // namespace bq::test
