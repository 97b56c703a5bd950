#pragma once
// Hand-made PNG files for decoder tests: a header that declares any size,
// followed by image data that may be short, corrupt or missing.
#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

namespace bq::test {

inline void PutChunk(std::vector<uint8_t>& out, const char type[4], const std::vector<uint8_t>& data) {
  auto be32 = [&](uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<uint8_t>(v >> s));
  };
  be32(static_cast<uint32_t>(data.size()));
  size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  be32(static_cast<uint32_t>(crc32(0, out.data() + start, static_cast<uInt>(out.size() - start))));
}

/// A PNG whose header says width x height (8-bit, `colorType` 6 = RGBA), whose
/// single IDAT chunk holds `raw` deflated (or `idat` as is when given).
inline std::vector<uint8_t> CraftPng(uint32_t width, uint32_t height, const std::vector<uint8_t>& raw,
                                     uint8_t colorType = 6, const std::vector<uint8_t>* idat = nullptr) {
  std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  std::vector<uint8_t> ihdr;
  for (uint32_t v : {width, height})
    for (int s = 24; s >= 0; s -= 8) ihdr.push_back(static_cast<uint8_t>(v >> s));
  ihdr.insert(ihdr.end(), {8, colorType, 0, 0, 0});
  PutChunk(out, "IHDR", ihdr);
  std::vector<uint8_t> packed;
  if (idat) {
    packed = *idat;
  } else {
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    packed.resize(size);
    compress(packed.data(), &size, raw.data(), static_cast<uLong>(raw.size()));
    packed.resize(size);
  }
  PutChunk(out, "IDAT", packed);
  PutChunk(out, "IEND", {});
  return out;
}

}  // namespace bq::test
