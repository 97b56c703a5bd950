/*
 * Holds RGBA pictures bottom row first and converts them to and from PNG, whose rows run the other
 * way. Both decoding functions flip rows through FromFileRows, while encoding has the codec walk
 * the rows backwards. DecodeAhead parks a worker's result in a map by resource path, and the
 * registered loader collects it or decodes on the spot. That map has no lock, so DecodeAhead and
 * these loads must not run at the same time on different threads.
 */
#include "faceroom/face_image/face_image.h"

#include <algorithm>
#include <cstdio>
#include <future>
#include <map>
#include <memory>

#include "platform/engine/background_task.h"
#include "platform/engine/log.h"
#include "platform/engine/resources.h"

// Negative sizes become 0. The pixel count uses the clamped members, which works because width and
// height are declared before pixels.
FaceImage::FaceImage(int w, int h, bq::Rgba32 fill)
    : width(std::max(0, w)), height(std::max(0, h)),
      pixels(static_cast<size_t>(width) * static_cast<size_t>(height), fill) {}

bq::Rgba32 FaceImage::GetPixel(int x, int y) const {
  // Must come before the clamps: with a width of 0 the upper bound would be -1, below the lower
  // one, which std::clamp does not allow.
  if (empty()) return {};
  x = std::clamp(x, 0, width - 1);
  y = std::clamp(y, 0, height - 1);
  return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
}

void FaceImage::SetPixel(int x, int y, bq::Rgba32 p) {
  if (x < 0 || y < 0 || x >= width || y >= height) return;
  pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] = p;
}

namespace {

// A decoded file holds its top row first; the image wants its bottom row first.
FaceImage FromFileRows(bq::PngPixels&& decoded) {
  FaceImage image;
  image.width = decoded.width;
  image.height = decoded.height;
  image.pixels = std::move(decoded.pixels);
  const auto w = static_cast<ptrdiff_t>(image.width);
  auto row = [&](int y) { return image.pixels.begin() + y * w; };
  // Swaps rows in place from both ends: for 960 rows, 0 with 959 up to 479 with 480. An odd height
  // leaves the middle row alone.
  for (int top = 0, bottom = image.height - 1; top < bottom; ++top, --bottom)
    std::swap_ranges(row(top), row(top + 1), row(bottom));
  return image;
}

// Carries the reason along with the picture, since a future hands over a single value.
struct Decoded {
  std::optional<FaceImage> image;
  std::string error;
};

struct AheadDecoding {
  std::filesystem::path file;
  std::future<Decoded> result;
};

// Decodings started by DecodeAhead, by resource path, until the resource loads.
std::map<std::string, AheadDecoding, std::less<>>& Ahead() {
  // std::less<> lets the map be searched by string_view without building a string.
  static std::map<std::string, AheadDecoding, std::less<>> ahead;
  return ahead;
}

Decoded Decode(const std::filesystem::path& file) {
  Decoded d;
  d.image = FaceImage::LoadPng(file, &d.error);
  return d;
}

}  // namespace

std::optional<FaceImage> FaceImage::FromPng(std::span<const uint8_t> bytes, std::string* error) {
  auto decoded = bq::DecodePng(bytes, error);
  if (!decoded) return std::nullopt;
  return FromFileRows(std::move(*decoded));
}

std::optional<FaceImage> FaceImage::LoadPng(const std::filesystem::path& file, std::string* error) {
  auto decoded = bq::LoadPngFile(file, error);
  if (!decoded) return std::nullopt;
  return FromFileRows(std::move(*decoded));
}

std::vector<uint8_t> FaceImage::EncodePng(bq::PngOptions options) const {
  return bq::EncodePng(pixels.data(), width, height, bq::PngRowOrder::LastRowFirst, options);
}

void FaceImage::RegisterResourceLoader() {
  bq::Resources::RegisterLoader<FaceImage>({".png"}, [](const std::filesystem::path& file, std::string_view path) {
    Decoded d;
    auto ahead = Ahead().find(path);
    // The same resource path may by now resolve to another file, so the early result counts only
    // if its file matches. The get() below waits for whatever decoding is left.
    if (ahead != Ahead().end() && ahead->second.file == file) {
      d = ahead->second.result.get();
    } else {
      d = Decode(file);
    }
    // Dropped whether used or not: a future gives its result only once, and a leftover entry would
    // make DecodeAhead skip this path.
    if (ahead != Ahead().end()) Ahead().erase(ahead);
    if (!d.image) {
      bq::Log::Error("FACE IMAGE: cannot read " + std::string(path) + ": " + d.error);
      return std::shared_ptr<FaceImage>();
    }
    return std::make_shared<FaceImage>(std::move(*d.image));
  });
}

void FaceImage::DecodeAhead(std::string_view resourcePath) {
  if (Ahead().count(resourcePath)) return;  // under way
  auto file = bq::Resources::Resolve(resourcePath, {".png"});
  if (!file) return;
  // The worker gets its own copy of the path, as the local one ends with this call.
  Ahead()[std::string(resourcePath)] = {*file, bq::RunInBackground([file = *file] { return Decode(file); })};
}

std::string PixelText(bq::Rgba32 p) {
  // Channels lie between 0.000 and 1.000, so the text is always 32 characters and fits.
  char text[64];
  std::snprintf(text, sizeof text, "RGBA(%.3f, %.3f, %.3f, %.3f)", p.r / 255.0, p.g / 255.0, p.b / 255.0, p.a / 255.0);
  return text;
}
