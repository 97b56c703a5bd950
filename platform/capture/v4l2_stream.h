#pragma once
// One V4L2 webcam's stream, driven step by step through a V4l2Device:
// Open negotiates the picture format (YUYV, else MJPG), a size near the one
// asked for and the frame rate, maps the driver's buffers and starts
// streaming; each ReadFrame waits for one filled buffer, decodes it to RGBA
// and gives the buffer back. V4l2Camera runs it on its own thread; tests run
// it directly with a device of their own.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/capture/camera_source.h"
#include "platform/capture/v4l2_device.h"

namespace bq {

class V4l2Stream {
 public:
  /// Sizes larger than this are never asked for: a face needs 1280 x 960.
  static constexpr int kMaxWidth = 1920, kMaxHeight = 1080;

  explicit V4l2Stream(std::unique_ptr<V4l2Device> device);
  ~V4l2Stream();
  V4l2Stream(const V4l2Stream&) = delete;
  V4l2Stream& operator=(const V4l2Stream&) = delete;

  /// Opens `path` and starts streaming at about width x height and fps.
  /// "" on success, else the reason (a busy camera says so).
  std::string Open(const std::string& path, int width, int height, int fps);

  enum class Result { Frame, NoFrame, Stopped, Failed };
  /// Waits up to `timeoutMs` for a picture and decodes it into `out`:
  /// Frame when one arrived; NoFrame on a timeout or a picture that did not
  /// decode (skipped); Stopped when `wakeFd` woke the wait; Failed when the
  /// camera went away or broke (error() says why).
  Result ReadFrame(CameraFrame& out, int wakeFd, int timeoutMs);

  /// Stops streaming and releases the buffers and the device.
  void Close();

  const std::string& error() const { return error_; }
  /// The negotiated picture: a V4L2 fourcc, width and height.
  uint32_t pixelFormat() const { return format_; }
  int width() const { return width_; }
  int height() const { return height_; }
  /// Pictures that arrived but did not decode.
  int skippedFrames() const { return skipped_; }

 private:
  std::string Fail(const std::string& why);
  uint32_t ChooseFormat();
  void ChooseSize(uint32_t format, int& width, int& height);

  std::unique_ptr<V4l2Device> device_;
  struct Buffer {
    void* start = nullptr;
    size_t length = 0;
  };
  std::vector<Buffer> buffers_;
  bool open_ = false, streaming_ = false;
  uint32_t format_ = 0;
  int width_ = 0, height_ = 0;
  uint32_t bytesPerLine_ = 0;
  int skipped_ = 0;
  std::string error_;
};

}  // namespace bq
