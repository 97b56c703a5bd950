/*
 * Plays pictures from PNG files or draws a moving pattern, paced by the game time handed to Poll.
 * Start resets the per-start counters and, for file devices, loads the pictures the first time;
 * Poll then counts its calls through the start delay and fills a frame whenever an interval has
 * passed. The running picture number survives Stop and Start, so a sequence or pattern goes on
 * where it left off.
 */
#include "platform/capture/test_camera.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace bq {

namespace {

constexpr int kMaxSequenceFrames = 1000;

}  // namespace

// The pattern comes from the command line or the environment, so it is
// parsed here instead of being handed to printf.
std::string NumberedFileName(const std::string& pattern, int number) {
  // `at` and `end` bracket the field that gets replaced. For "shot_%03d.png" and 7 they are 5 and
  // 9 with a width of 3, which gives "shot_007.png".
  size_t at = std::string::npos;
  size_t end = 0;
  int widthDigits = 0;
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] != '%') continue;
    size_t j = i + 1;
    int w = 0;
    if (j < pattern.size() && pattern[j] == '0') {
      ++j;
      while (j < pattern.size() && std::isdigit(static_cast<unsigned char>(pattern[j]))) w = w * 10 + (pattern[j++] - '0');
    }
    // A width counts only after a leading zero, so "%3d" is rejected here, as are "%%", a second
    // field and a width above 9.
    if (j >= pattern.size() || pattern[j] != 'd' || at != std::string::npos || w > 9) return "";
    at = i;
    end = j + 1;
    widthDigits = w;
    i = j;
  }
  if (at == std::string::npos) return "";
  std::string digits = std::to_string(number);
  if (static_cast<int>(digits.size()) < widthDigits) digits.insert(0, static_cast<size_t>(widthDigits) - digits.size(), '0');
  return pattern.substr(0, at) + digits + pattern.substr(end);
}

namespace {

bool ParseSize(const std::string& text, int& w, int& h) {
  size_t x = text.find('x');
  if (x == std::string::npos) return false;
  // atoi yields 0 for text that does not start with a number, so "axb" fails the range check
  // below.
  w = std::atoi(text.substr(0, x).c_str());
  h = std::atoi(text.substr(x + 1).c_str());
  return w > 0 && h > 0 && w <= 8192 && h <= 8192;
}

}  // namespace

TestCamera::TestCamera(const CameraDevice& device, int width, int height, int fps)
    : device_(device),
      width_(std::clamp(width, 1, 8192)),
      height_(std::clamp(height, 1, 8192)),
      frameMicros_(1000000 / std::clamp(fps, 1, 1000)) {
  if (device_.kind == CameraDevice::Kind::TestPattern && device_.path.size() > 8) {
    int w = 0, h = 0;
    // A size written after the first eight characters of a pattern's path overrides the requested
    // one; text that does not parse leaves it alone.
    if (ParseSize(device_.path.substr(8), w, h)) {
      width_ = w;
      height_ = h;
    }
  }
}

PngPixels TestCamera::ShrinkToCover(PngPixels picture) {
  const int w = picture.width, h = picture.height;
  if (w <= 0 || h <= 0) return picture;
  // The larger ratio wins so that both sides still cover the target: 4000 x 2000 has ratios 0.32
  // and 0.48, and 0.48 gives 1920 x 960.
  const double scale = std::max(static_cast<double>(kStillCoverWidth) / w, static_cast<double>(kStillCoverHeight) / h);
  if (scale >= 1) return picture;
  const int tw = std::max(1, static_cast<int>(std::lround(w * scale)));
  const int th = std::max(1, static_cast<int>(std::lround(h * scale)));
  PngPixels out;
  out.width = tw;
  out.height = th;
  out.pixels.resize(static_cast<size_t>(tw) * static_cast<size_t>(th));
  // Each result pixel averages the source pixels it covers (whole pixels, so
  // every source pixel counts once); the column spans are shared by all rows.
  std::vector<int> x0(static_cast<size_t>(tw) + 1);
  // Shrinking 2000 columns to 1280 puts the first boundaries at 0, 1, 3 and 4, so the spans are 1,
  // 2 and 1 wide. The result is never wider than the source, so no span is empty and the average
  // below never divides by zero.
  for (int x = 0; x <= tw; ++x) x0[static_cast<size_t>(x)] = static_cast<int>(static_cast<int64_t>(x) * w / tw);
  std::vector<uint32_t> sums(static_cast<size_t>(tw) * 4);
  for (int y = 0; y < th; ++y) {
    const int ya = static_cast<int>(static_cast<int64_t>(y) * h / th), yb = static_cast<int>(static_cast<int64_t>(y + 1) * h / th);
    std::fill(sums.begin(), sums.end(), 0u);
    for (int sy = ya; sy < yb; ++sy) {
      const Rgba32* row = picture.pixels.data() + static_cast<size_t>(sy) * static_cast<size_t>(w);
      for (int x = 0; x < tw; ++x) {
        uint32_t* s = &sums[static_cast<size_t>(x) * 4];
        for (int sx = x0[static_cast<size_t>(x)]; sx < x0[static_cast<size_t>(x) + 1]; ++sx) {
          s[0] += row[sx].r;
          s[1] += row[sx].g;
          s[2] += row[sx].b;
          s[3] += row[sx].a;
        }
      }
    }
    for (int x = 0; x < tw; ++x) {
      const uint32_t n = static_cast<uint32_t>((yb - ya) * (x0[static_cast<size_t>(x) + 1] - x0[static_cast<size_t>(x)]));
      const uint32_t* s = &sums[static_cast<size_t>(x) * 4];
      // Adding half the count rounds to nearest: a sum of 7 over 4 pixels gives (7 + 2) / 4 = 2.
      auto avg = [n](uint32_t v) { return static_cast<uint8_t>((v + n / 2) / n); };
      out.pixels[static_cast<size_t>(y) * static_cast<size_t>(tw) + static_cast<size_t>(x)] = {avg(s[0]), avg(s[1]), avg(s[2]), avg(s[3])};
    }
  }
  return out;
}

// Loads once per camera, and a failure is remembered too. TakeError empties error_, so loadError_
// keeps the text for later starts.
bool TestCamera::LoadFiles() {
  if (loaded_) {
    if (files_.empty()) error_ = loadError_;  // reported again on every start
    return !files_.empty();
  }
  loaded_ = true;
  std::string error;
  if (device_.path.find('%') == std::string::npos) {
    auto still = LoadPngFile(device_.path, &error);
    if (still) files_.push_back(ShrinkToCover(std::move(*still)));
  } else {
    // Numbering may begin at 0 or 1. The first missing or undecodable file ends the sequence, and
    // the pictures before it are kept.
    int first = std::filesystem::exists(NumberedFileName(device_.path, 0)) ? 0 : 1;
    for (int n = first; n < first + kMaxSequenceFrames; ++n) {
      std::string name = NumberedFileName(device_.path, n);
      if (name.empty() || !std::filesystem::exists(name)) break;
      auto frame = LoadPngFile(name, &error);
      if (!frame) break;
      files_.push_back(std::move(*frame));
    }
    if (files_.empty() && error.empty()) error = device_.path + ": no numbered PNG files found";
  }
  if (files_.empty()) error_ = loadError_ = "CAPTURE: test camera has no picture: " + error;
  return !files_.empty();
}

void TestCamera::Start() {
  running_ = true;
  updatesSinceStart_ = 0;
  deliveredSinceStart_ = 0;
  delay_ = CaptureDevices::TestCameraFirstFrameDelay();
  if (device_.kind == CameraDevice::Kind::TestFile) LoadFiles();
}

void TestCamera::Stop() { running_ = false; }

bool TestCamera::Poll(int64_t gameMicros, CameraFrame& frame) {
  if (!running_) return false;
  int update = updatesSinceStart_++;
  if (update < delay_) return false;
  bool first = update == delay_;
  // The first picture skips this check since lastFrameMicros_ may stem from an earlier start.
  // Missed pictures are dropped: with an interval of 33333, a mark at 0 and a poll at 70000, one
  // picture goes out and the mark moves to 66666, making the next due at 99999.
  if (!first && gameMicros - lastFrameMicros_ < frameMicros_) return false;
  if (device_.kind == CameraDevice::Kind::TestFile) {
    if (files_.empty()) return false;
    // A still never changes: it is handed over once per start, not copied
    // again for every frame.
    if (files_.size() == 1 && deliveredSinceStart_ > 0) return false;
    const PngPixels& picture = files_[static_cast<size_t>(delivered_) % files_.size()];
    frame.width = picture.width;
    frame.height = picture.height;
    frame.pixels = picture.pixels;
  } else {
    DrawPattern(delivered_, width_, height_, frame);
  }
  // Keep to the frame rate's grid so a late update does not slow the camera down.
  lastFrameMicros_ = first ? gameMicros : lastFrameMicros_ + frameMicros_ * ((gameMicros - lastFrameMicros_) / frameMicros_);
  ++delivered_;
  ++deliveredSinceStart_;
  return true;
}

std::string TestCamera::TakeError() {
  std::string e;
  e.swap(error_);
  return e;
}

void TestCamera::DrawPattern(int index, int width, int height, CameraFrame& frame) {
  frame.width = width;
  frame.height = height;
  frame.pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
  const float cx = width * 0.5f, cy = height * 0.5f;
  const float rx = width * 0.2f, ry = height * 0.36f;
  // The red ramp moves by 8 levels per picture and wraps at 256, so the pictures repeat after 32.
  const int shift = index * 8;
  for (int y = 0; y < height; ++y) {
    Rgba32* row = frame.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(width);
    const float dy = (y - cy) / ry;
    const uint8_t g = static_cast<uint8_t>(y * 255 / std::max(1, height - 1));
    for (int x = 0; x < width; ++x) {
      const float dx = (x - cx) / rx;
      Rgba32 p{static_cast<uint8_t>((x * 255 / std::max(1, width - 1) + shift) & 255), g, 160, 255};
      if (dx * dx + dy * dy <= 1.f) {
        p = {224, 172, 140, 255};
        // Two eyes and a mouth, so the picture has a top and a bottom.
        const float ex = std::abs(dx) - 0.4f, ey = dy + 0.3f;
        // The absolute value of dx folds the two halves together, so one test draws both eyes;
        // they lie at negative dy, towards row 0.
        if (ex * ex + ey * ey < 0.02f) p = {40, 30, 30, 255};
        if (dy > 0.45f && dy < 0.55f && std::abs(dx) < 0.35f) p = {150, 60, 60, 255};
      }
      row[x] = p;
    }
  }
}

}  // namespace bq
