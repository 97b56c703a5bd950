#include "platform/capture/png_codec.h"

#include <png.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

namespace bq {

std::optional<PngPixels> DecodePng(std::span<const uint8_t> bytes, std::string* error) {
  // The simplified libpng API converts every colour type and bit depth to
  // 8-bit RGBA and reports errors without longjmp reaching our frames.
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
    if (error) *error = image.message;
    png_image_free(&image);
    return std::nullopt;
  }
  image.format = PNG_FORMAT_RGBA;
  PngPixels out;
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  out.pixels.resize(static_cast<size_t>(image.width) * image.height);
  if (!png_image_finish_read(&image, nullptr, out.pixels.data(), 0, nullptr)) {
    if (error) *error = image.message;
    png_image_free(&image);
    return std::nullopt;
  }
  return out;
}

std::optional<PngPixels> LoadPngFile(const std::filesystem::path& file, std::string* error, int* errnoOut) {
  if (errnoOut) *errnoOut = 0;
  errno = 0;
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    int why = errno;
    if (errnoOut) *errnoOut = why;
    if (error) *error = file.string() + ": " + (why ? std::strerror(why) : "cannot be opened");
    return std::nullopt;
  }
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string why;
  auto decoded = DecodePng(bytes, &why);
  if (!decoded && error) *error = file.string() + ": " + why;
  return decoded;
}

namespace {

struct WriteState {
  std::vector<uint8_t> bytes;
  std::string error;
};

void WriteBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* state = static_cast<WriteState*>(png_get_io_ptr(png));
  state->bytes.insert(state->bytes.end(), data, data + length);
}

void Flush(png_structp) {}

void OnError(png_structp png, png_const_charp message) {
  auto* state = static_cast<WriteState*>(png_get_error_ptr(png));
  state->error = message;
  png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

int FilterFlags(PngOptions::Filter filter) {
  switch (filter) {
    case PngOptions::Filter::None: return PNG_FILTER_NONE;
    case PngOptions::Filter::Sub: return PNG_FILTER_SUB;
    case PngOptions::Filter::Up: return PNG_FILTER_UP;
    case PngOptions::Filter::Paeth: return PNG_FILTER_PAETH;
    case PngOptions::Filter::Adaptive: return PNG_ALL_FILTERS;
  }
  return PNG_ALL_FILTERS;
}

// Everything libpng may longjmp out of lives here, with no C++ object whose
// destructor would be skipped: the state is owned by the caller.
bool EncodeInto(WriteState* state, const Rgba32* pixels, int width, int height, PngRowOrder order,
                PngOptions options) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, state, OnError, OnWarning);
  if (!png) {
    state->error = "out of memory";
    return false;
  }
  png_infop info = png_create_info_struct(png);
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, info ? &info : nullptr);
    if (state->error.empty()) state->error = "out of memory";
    return false;
  }
  png_set_write_fn(png, state, WriteBytes, Flush);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_set_compression_level(png, options.level < 0 ? 0 : options.level > 9 ? 9 : options.level);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, FilterFlags(options.filter));
  png_write_info(png, info);
  for (int row = 0; row < height; ++row) {
    int source = order == PngRowOrder::FirstRowFirst ? row : height - 1 - row;
    const Rgba32* line = pixels + static_cast<size_t>(source) * static_cast<size_t>(width);
    png_write_row(png, reinterpret_cast<png_const_bytep>(line));
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

std::vector<uint8_t> EncodePng(const Rgba32* pixels, int width, int height, PngRowOrder order,
                               PngOptions options, std::string* error) {
  if (width <= 0 || height <= 0 || !pixels) {
    if (error) *error = "empty image";
    return {};
  }
  WriteState state;
  // Compressed camera pictures are roughly half the raw size; reserving that
  // avoids most regrowth of the output.
  state.bytes.reserve(static_cast<size_t>(width) * static_cast<size_t>(height) * 2);
  if (!EncodeInto(&state, pixels, width, height, order, options)) {
    if (error) *error = state.error;
    return {};
  }
  return std::move(state.bytes);
}

}  // namespace bq
