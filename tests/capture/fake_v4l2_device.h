#pragma once
// A V4L2 device in memory for the stream tests: it lists the formats and
// sizes it is given, hands out mmap buffers from its own storage and fills
// them with the pictures a test queues. It can be busy (at open or when the
// format is set) and can disappear after a number of pictures.
#include <linux/videodev2.h>

#include <cerrno>
#include <cstring>
#include <deque>
#include <utility>
#include <vector>

#include "platform/capture/v4l2_device.h"

namespace bq::test {

struct FakeV4l2State {
  std::vector<uint32_t> formats;                 ///< what VIDIOC_ENUM_FMT lists
  std::vector<std::pair<int, int>> sizes;        ///< discrete sizes, for every format
  std::deque<std::vector<uint8_t>> pictures;     ///< what the next DQBUFs deliver
  int openError = 0;                             ///< errno of Open (EBUSY: busy)
  int setFormatError = 0;                        ///< errno of VIDIOC_S_FMT
  int goneAfter = -1;                            ///< DQBUF fails with ENODEV after this many pictures
  // Seen by the test:
  uint32_t setFormat = 0;
  int setWidth = 0, setHeight = 0, fps = 0;
  bool streaming = false, open = false;
  int mapped = 0, delivered = 0;
};

class FakeV4l2Device : public V4l2Device {
 public:
  explicit FakeV4l2Device(FakeV4l2State& state) : s_(state) {}
  int Open(const std::string&) override {
    if (s_.openError) return s_.openError;
    s_.open = true;
    return 0;
  }
  void Close() override { s_.open = false; }
  void* Map(size_t length, off_t offset) override {
    const size_t i = static_cast<size_t>(offset) / kPage;
    if (i >= buffers_.size() || length > buffers_[i].size()) return nullptr;
    ++s_.mapped;
    return buffers_[i].data();
  }
  void Unmap(void*, size_t) override { --s_.mapped; }
  Wait WaitForFrame(int, int) override {
    // Never waits: a queued picture (or the disappearance) is ready at once.
    return s_.pictures.empty() && s_.delivered != s_.goneAfter ? Wait::Timeout : Wait::Ready;
  }
  int Ioctl(unsigned long request, void* arg) override {
    switch (request) {
      case VIDIOC_ENUM_FMT: {
        auto* d = static_cast<v4l2_fmtdesc*>(arg);
        if (d->index >= s_.formats.size()) return EINVAL;
        d->pixelformat = s_.formats[d->index];
        return 0;
      }
      case VIDIOC_ENUM_FRAMESIZES: {
        auto* f = static_cast<v4l2_frmsizeenum*>(arg);
        if (f->index >= s_.sizes.size()) return EINVAL;
        f->type = V4L2_FRMSIZE_TYPE_DISCRETE;
        f->discrete.width = static_cast<uint32_t>(s_.sizes[f->index].first);
        f->discrete.height = static_cast<uint32_t>(s_.sizes[f->index].second);
        return 0;
      }
      case VIDIOC_S_FMT: {
        if (s_.setFormatError) return s_.setFormatError;
        auto* f = static_cast<v4l2_format*>(arg);
        s_.setFormat = f->fmt.pix.pixelformat;
        s_.setWidth = static_cast<int>(f->fmt.pix.width);
        s_.setHeight = static_cast<int>(f->fmt.pix.height);
        f->fmt.pix.bytesperline = f->fmt.pix.pixelformat == V4L2_PIX_FMT_YUYV ? f->fmt.pix.width * 2 : 0;
        return 0;
      }
      case VIDIOC_S_PARM:
        s_.fps = static_cast<int>(static_cast<v4l2_streamparm*>(arg)->parm.capture.timeperframe.denominator);
        return 0;
      case VIDIOC_REQBUFS: {
        auto* r = static_cast<v4l2_requestbuffers*>(arg);
        if (r->count == 0) {
          buffers_.clear();
          return 0;
        }
        r->count = 3;
        buffers_.assign(r->count, std::vector<uint8_t>(static_cast<size_t>(s_.setWidth) * s_.setHeight * 2 + 4096));
        queued_.assign(r->count, false);
        return 0;
      }
      case VIDIOC_QUERYBUF: {
        auto* b = static_cast<v4l2_buffer*>(arg);
        if (b->index >= buffers_.size()) return EINVAL;
        b->length = static_cast<uint32_t>(buffers_[b->index].size());
        b->m.offset = b->index * static_cast<uint32_t>(kPage);
        return 0;
      }
      case VIDIOC_QBUF: {
        auto* b = static_cast<v4l2_buffer*>(arg);
        if (b->index >= buffers_.size()) return EINVAL;
        queued_[b->index] = true;
        return 0;
      }
      case VIDIOC_DQBUF: {
        if (s_.delivered == s_.goneAfter) return ENODEV;
        if (s_.pictures.empty()) return EAGAIN;
        auto* b = static_cast<v4l2_buffer*>(arg);
        for (uint32_t i = 0; i < queued_.size(); ++i) {
          if (!queued_[i]) continue;
          std::vector<uint8_t>& picture = s_.pictures.front();
          const size_t n = std::min(picture.size(), buffers_[i].size());
          std::memcpy(buffers_[i].data(), picture.data(), n);
          s_.pictures.pop_front();
          queued_[i] = false;
          b->index = i;
          b->bytesused = static_cast<uint32_t>(n);
          ++s_.delivered;
          return 0;
        }
        return EAGAIN;
      }
      case VIDIOC_STREAMON: s_.streaming = true; return 0;
      case VIDIOC_STREAMOFF: s_.streaming = false; return 0;
      default: return ENOTTY;
    }
  }

 private:
  static constexpr size_t kPage = 4096;
  FakeV4l2State& s_;
  std::vector<std::vector<uint8_t>> buffers_;
  std::vector<bool> queued_;
};

}  // namespace bq::test
