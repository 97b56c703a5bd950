/*
 * Takes a camera from opening to streaming and hands out decoded pictures. Open runs the steps in
 * the order V4L2 needs: choose format and size, set them, request, map and queue buffers, then
 * start. ReadFrame takes one filled buffer, decodes it and queues it again. Errors that end the
 * stream go through Fail, which closes everything, so the stream must then be opened anew.
 */
#include "platform/capture/v4l2_stream.h"

#include <linux/videodev2.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "platform/capture/camera_formats.h"

namespace bq {

namespace {

constexpr uint32_t kBuffers = 4;

std::string Reason(int err) {
  switch (err) {
    case EBUSY: return "the camera is busy (another program is using it)";
    case ENODEV:
    case ENXIO:
    case ENOENT: return "the camera is not there (unplugged?)";
    case EACCES:
    case EPERM: return "no access rights to the camera";
    default: return std::strerror(err);
  }
}

}  // namespace

V4l2Stream::V4l2Stream(std::unique_ptr<V4l2Device> device) : device_(std::move(device)) {}

V4l2Stream::~V4l2Stream() { Close(); }

// The text stays in error_ after the close, so Open can return it and error() can still report it
// to a reader.
std::string V4l2Stream::Fail(const std::string& why) {
  error_ = why;
  Close();
  return error_;
}

uint32_t V4l2Stream::ChooseFormat() {
  bool yuyv = false, mjpg = false;
  // The driver reports an error past its last format, which ends the loop; the bound stops a
  // device that never does.
  for (uint32_t i = 0; i < 64; ++i) {
    v4l2_fmtdesc desc{};
    desc.index = i;
    desc.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    if (device_->Ioctl(VIDIOC_ENUM_FMT, &desc) != 0) break;
    yuyv = yuyv || desc.pixelformat == V4L2_PIX_FMT_YUYV;
    mjpg = mjpg || desc.pixelformat == V4L2_PIX_FMT_MJPEG;
  }
  // YUYV costs nothing to decode; MJPG is what many cameras send at larger sizes.
  return yuyv ? V4L2_PIX_FMT_YUYV : mjpg ? V4L2_PIX_FMT_MJPEG : 0;
}

void V4l2Stream::ChooseSize(uint32_t format, int& width, int& height) {
  // Of the sizes the camera lists, the one nearest the request that is not
  // larger than needed; a camera that lists none gets the request itself.
  long best = std::numeric_limits<long>::max();
  int bw = 0, bh = 0;
  for (uint32_t i = 0; i < 256; ++i) {
    v4l2_frmsizeenum size{};
    size.index = i;
    size.pixel_format = format;
    // A camera that describes its sizes as a range, not a list, leaves the loop here and keeps the
    // requested size, capped below.
    if (device_->Ioctl(VIDIOC_ENUM_FRAMESIZES, &size) != 0 || size.type != V4L2_FRMSIZE_TYPE_DISCRETE) break;
    const int w = static_cast<int>(size.discrete.width), h = static_cast<int>(size.discrete.height);
    if (w > kMaxWidth || h > kMaxHeight) continue;
    // Distance is the sum of both side differences. For a request of 1280 x 960, a listed 640 x
    // 480 scores 1120 and 1280 x 720 scores 240, so the latter is taken; on a tie the earlier
    // entry stays.
    const long score = std::labs(static_cast<long>(w) - width) + std::labs(static_cast<long>(h) - height);
    if (score < best) best = score, bw = w, bh = h;
  }
  if (bw > 0) width = bw, height = bh;
  width = std::min(width, kMaxWidth);
  height = std::min(height, kMaxHeight);
}

std::string V4l2Stream::Open(const std::string& path, int width, int height, int fps) {
  Close();
  error_.clear();
  skipped_ = 0;
  if (int err = device_->Open(path)) return Fail("cannot open: " + Reason(err));
  open_ = true;
  const uint32_t format = ChooseFormat();
  if (!format) return Fail("the camera sends neither YUYV nor MJPG pictures");
  ChooseSize(format, width, height);

  v4l2_format fmt{};
  fmt.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
  fmt.fmt.pix.width = static_cast<uint32_t>(width);
  fmt.fmt.pix.height = static_cast<uint32_t>(height);
  fmt.fmt.pix.pixelformat = format;
  fmt.fmt.pix.field = V4L2_FIELD_NONE;
  if (int err = device_->Ioctl(VIDIOC_S_FMT, &fmt)) return Fail("cannot set the picture format: " + Reason(err));
  if (fmt.fmt.pix.pixelformat != format) return Fail("the camera refused the picture format");
  format_ = format;
  // The driver may adjust the size it was asked for, so decoding must use the values it wrote
  // back.
  width_ = static_cast<int>(fmt.fmt.pix.width);
  height_ = static_cast<int>(fmt.fmt.pix.height);
  bytesPerLine_ = fmt.fmt.pix.bytesperline;
  if (width_ <= 0 || height_ <= 0) return Fail("the camera reports an empty picture size");

  v4l2_streamparm parm{};
  parm.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
  parm.parm.capture.timeperframe.numerator = 1;
  parm.parm.capture.timeperframe.denominator = static_cast<uint32_t>(fps > 0 ? fps : 15);
  device_->Ioctl(VIDIOC_S_PARM, &parm);  // a camera without frame-rate control keeps its own

  v4l2_requestbuffers req{};
  req.count = kBuffers;
  req.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
  req.memory = V4L2_MEMORY_MMAP;
  if (int err = device_->Ioctl(VIDIOC_REQBUFS, &req)) return Fail("no streaming buffers: " + Reason(err));
  if (req.count < 2) return Fail("no streaming buffers: the camera gives fewer than two");
  // The driver may grant another number than requested, so the granted count sizes the list.
  // Entries start out null, which lets Close skip the ones not yet mapped when a later step fails.
  buffers_.assign(req.count, {});
  for (uint32_t i = 0; i < req.count; ++i) {
    v4l2_buffer buf{};
    buf.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    buf.memory = V4L2_MEMORY_MMAP;
    buf.index = i;
    if (int err = device_->Ioctl(VIDIOC_QUERYBUF, &buf)) return Fail("cannot query a buffer: " + Reason(err));
    buffers_[i].start = device_->Map(buf.length, static_cast<off_t>(buf.m.offset));
    if (!buffers_[i].start) return Fail("cannot map a buffer");
    buffers_[i].length = buf.length;
    if (int err = device_->Ioctl(VIDIOC_QBUF, &buf)) return Fail("cannot queue a buffer: " + Reason(err));
  }
  v4l2_buf_type type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
  if (int err = device_->Ioctl(VIDIOC_STREAMON, &type)) return Fail("cannot start streaming: " + Reason(err));
  streaming_ = true;
  return "";
}

V4l2Stream::Result V4l2Stream::ReadFrame(CameraFrame& out, int wakeFd, int timeoutMs) {
  if (!streaming_) return Result::Failed;
  switch (device_->WaitForFrame(wakeFd, timeoutMs)) {
    case V4l2Device::Wait::Woken: return Result::Stopped;
    case V4l2Device::Wait::Timeout: return Result::NoFrame;
    case V4l2Device::Wait::Failed: Fail("the camera stopped answering: " + Reason(errno)); return Result::Failed;
    case V4l2Device::Wait::Ready: break;
  }
  v4l2_buffer buf{};
  buf.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
  buf.memory = V4L2_MEMORY_MMAP;
  if (int err = device_->Ioctl(VIDIOC_DQBUF, &buf)) {
    // No buffer was filled after all; the stream stays open and the caller may try again.
    if (err == EAGAIN) return Result::NoFrame;
    Fail("cannot read a picture: " + Reason(err));
    return Result::Failed;
  }
  bool decoded = false;
  if (buf.index < buffers_.size()) {
    const auto* data = static_cast<const uint8_t*>(buffers_[buf.index].start);
    // Caps the reported byte count at the mapped length, so the decoder is not told of bytes past
    // the mapping.
    const size_t used = std::min<size_t>(buf.bytesused, buffers_[buf.index].length);
    decoded = format_ == V4L2_PIX_FMT_YUYV ? DecodeYuyv(data, used, width_, height_, bytesPerLine_, out)
                                           : DecodeMjpg(data, used, out);
  }
  if (!decoded) ++skipped_;
  // The buffer goes back even when decoding failed, or the driver would run out of them; it goes
  // back only after decoding because the driver may then overwrite it.
  if (int err = device_->Ioctl(VIDIOC_QBUF, &buf)) {
    Fail("cannot give a buffer back: " + Reason(err));
    return Result::Failed;
  }
  return decoded ? Result::Frame : Result::NoFrame;
}

// Unmapping comes before the request for zero buffers, since a driver may refuse to free buffers
// that are still mapped. The flags and the cleared list make a second call do nothing.
void V4l2Stream::Close() {
  if (streaming_) {
    v4l2_buf_type type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    device_->Ioctl(VIDIOC_STREAMOFF, &type);
    streaming_ = false;
  }
  for (auto& b : buffers_)
    if (b.start) device_->Unmap(b.start, b.length);
  buffers_.clear();
  if (open_) {
    v4l2_requestbuffers req{};
    req.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    req.memory = V4L2_MEMORY_MMAP;
    device_->Ioctl(VIDIOC_REQBUFS, &req);  // count 0: the driver frees its buffers
    device_->Close();
    open_ = false;
  }
}

}  // namespace bq
