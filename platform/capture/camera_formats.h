#pragma once
// Pictures in the formats webcams send, decoded to RGBA: YUYV (4:2:2, two
// pixels in four bytes: Y0 U Y1 V) by hand, MJPG (one JPEG picture per
// frame) through libjpeg.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/capture/camera_source.h"

namespace bq {

/// Decodes a w x h YUYV picture whose rows are `bytesPerLine` apart (BT.601
/// studio range, as webcams send it). False when `size` is too small.
bool DecodeYuyv(const uint8_t* data, size_t size, int w, int h, size_t bytesPerLine, CameraFrame& out);

/// Decodes one MJPG frame. The picture keeps the size the JPEG data declares
/// (normally the negotiated one). False, with the reason in `error`, for data
/// that does not decode.
bool DecodeMjpg(const uint8_t* data, size_t size, CameraFrame& out, std::string* error = nullptr);

}  // namespace bq
