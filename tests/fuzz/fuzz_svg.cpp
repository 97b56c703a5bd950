// SVG text as the texture loader reads it: the size scan, then the whole
// texture (rasterized at the declared size, which is bounded).
#include <cstdlib>
#include <string>

#include "platform/render/svg_header.h"
#include "platform/render/texture.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  bq::fuzz::QuietLog();
  std::string svg(reinterpret_cast<const char*>(data), size);
  std::string_view tag = bq::FindSvgTag(svg);
  if (!tag.empty() && (tag.substr(0, 4) != "<svg" || tag.back() != '>')) std::abort();
  double w = 0, h = 0;
  bq::ReadSvgSize(svg, w, h);
  auto t = bq::Texture::FromSvgText(std::move(svg), "fuzz.svg");
  if (!t) return 0;
  if (t->width() <= 0 || t->height() <= 0 || t->width() > 4096 || t->height() > 4096) std::abort();
  // Vector textures rasterize when their pixels are first read.
  if (t->rgba().size() != size_t(t->width()) * size_t(t->height()) * 4) std::abort();
  return 0;
}
