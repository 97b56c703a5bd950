/*
 * Converts raw webcam data into the RGBA pixels of a CameraFrame. The YUYV path checks the sizes
 * first and then computes every pixel itself, while the MJPG path hands the data to libjpeg and
 * turns its fatal errors into a false return by way of longjmp. Both resize the caller's frame, so
 * its buffer can be reused from one picture to the next.
 */
#include "platform/capture/camera_formats.h"

#include <csetjmp>
#include <cstdio>
// jpeglib.h needs size_t and FILE declared first.
#include <jpeglib.h>

#include <algorithm>

namespace bq {

namespace {

uint8_t Clamp(int v) { return static_cast<uint8_t>(std::clamp(v, 0, 255)); }

// BT.601 studio range in 8.8 fixed point.
Rgba32 YuvToRgba(int y, int u, int v) {
  // Adding 128 before the shift rounds to nearest. With u = v = 128, y = 16 gives 0 and y = 235
  // gives (298 * 219 + 128) >> 8 = 255; a brighter y goes past 255 and is clamped.
  const int c = 298 * (y - 16), d = u - 128, e = v - 128;
  return {Clamp((c + 409 * e + 128) >> 8), Clamp((c - 100 * d - 208 * e + 128) >> 8), Clamp((c + 516 * d + 128) >> 8), 255};
}

struct JpegError {
  // Must stay the first member: OnJpegError casts libjpeg's pointer to mgr back to the whole
  // JpegError.
  jpeg_error_mgr mgr;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

// libjpeg requires that error_exit never returns, and its default ends the process. The text is
// formatted before the jump, while info is still intact.
[[noreturn]] void OnJpegError(j_common_ptr info) {
  auto* err = reinterpret_cast<JpegError*>(info->err);
  info->err->format_message(info, err->message);
  std::longjmp(err->jump, 1);
}

void IgnoreJpegMessage(j_common_ptr, int) {}

}  // namespace

bool DecodeYuyv(const uint8_t* data, size_t size, int w, int h, size_t bytesPerLine, CameraFrame& out) {
  if (!data || w <= 0 || h <= 0 || (w & 1)) return false;
  const size_t rowBytes = static_cast<size_t>(w) * 2;
  if (bytesPerLine < rowBytes) bytesPerLine = rowBytes;
  // The last row needs no padding: w = 4, h = 2 and 10 bytes per line take 10 + 8 = 18 bytes.
  if (size < bytesPerLine * static_cast<size_t>(h - 1) + rowBytes) return false;
  out.width = w;
  out.height = h;
  out.pixels.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
  for (int y = 0; y < h; ++y) {
    const uint8_t* in = data + static_cast<size_t>(y) * bytesPerLine;
    Rgba32* row = out.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(w);
    for (int x = 0; x < w; x += 2, in += 4) {
      row[x] = YuvToRgba(in[0], in[1], in[3]);
      row[x + 1] = YuvToRgba(in[2], in[1], in[3]);
    }
  }
  return true;
}

bool DecodeMjpg(const uint8_t* data, size_t size, CameraFrame& out, std::string* error) {
  if (!data || size < 4) {
    if (error) *error = "an empty picture";
    return false;
  }
  jpeg_decompress_struct info{};
  JpegError err{};
  // The error handler is in place before jpeg_create_decompress, which can already report a
  // failure through it.
  info.err = jpeg_std_error(&err.mgr);
  err.mgr.error_exit = OnJpegError;
  err.mgr.emit_message = IgnoreJpegMessage;
  // Everything the jump may skip is set up before it, so nothing leaks.
  if (setjmp(err.jump)) {
    if (error) *error = err.message;
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
  jpeg_read_header(&info, TRUE);
  // Goes between reading the header, which picks a default, and starting. Four bytes per pixel let
  // libjpeg write straight into the Rgba32 rows.
  info.out_color_space = JCS_EXT_RGBA;
  jpeg_start_decompress(&info);
  const int w = static_cast<int>(info.output_width), h = static_cast<int>(info.output_height);
  // From here on a decoding error returns false with the frame already resized and perhaps partly
  // filled.
  out.width = w;
  out.height = h;
  out.pixels.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = reinterpret_cast<JSAMPROW>(out.pixels.data() + static_cast<size_t>(info.output_scanline) * static_cast<size_t>(w));
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return true;
}

}  // namespace bq
