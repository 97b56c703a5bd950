#include "platform/render/png_io.h"

#include <png.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/engine/preferences.h"

namespace bq {
namespace {

struct ReadCursor {
  const uint8_t* data;
  size_t size;
  size_t at = 0;
};

void WriteToVector(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

void FlushNothing(png_structp) {}

void ReadFromCursor(png_structp png, png_bytep data, png_size_t length) {
  auto* c = static_cast<ReadCursor*>(png_get_io_ptr(png));
  if (c->at + length > c->size) png_error(png, "unexpected end of data");
  std::memcpy(data, c->data + c->at, length);
  c->at += length;
}

void ErrorToMessage(png_structp png, png_const_charp message) {
  auto* err = static_cast<std::string*>(png_get_error_ptr(png));
  if (err) *err = message;
  png_longjmp(png, 1);
}

void IgnoreWarning(png_structp, png_const_charp) {}

}  // namespace

std::vector<uint8_t> EncodePng(const uint8_t* rgba, int width, int height) {
  std::vector<uint8_t> out;
  if (!rgba || width <= 0 || height <= 0) return out;
  std::string err;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &err, ErrorToMessage, IgnoreWarning);
  if (!png) return out;
  png_infop info = png_create_info_struct(png);
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    out.clear();
    return out;
  }
  out.reserve(static_cast<size_t>(width) * height);
  png_set_write_fn(png, &out, WriteToVector, FlushNothing);
  // Speed over size: these files are written while the game runs.
  png_set_compression_level(png, 1);
  png_set_filter(png, 0, PNG_FILTER_SUB);
  png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y)
    png_write_row(png, const_cast<png_bytep>(rgba + static_cast<size_t>(y) * width * 4));
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return out;
}

std::string WritePng(const std::filesystem::path& file, const uint8_t* rgba, int width, int height) {
  std::vector<uint8_t> bytes = EncodePng(rgba, width, height);
  if (bytes.empty()) return "could not encode a " + std::to_string(width) + "x" + std::to_string(height) + " image";
  return WriteFileAtomically(file, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

namespace {

// Everything that libpng may jump out of lives here, apart from the setjmp
// frame, so no local of that frame changes between setjmp and longjmp.
__attribute__((noinline)) void ReadBody(png_structp png, png_infop info, DecodedImage* img) {
  png_set_user_limits(png, 16384, 16384);
  png_read_info(png, info);
  // Any colour type and depth becomes 8-bit RGBA.
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  int w = static_cast<int>(png_get_image_width(png, info));
  int h = static_cast<int>(png_get_image_height(png, info));
  if (png_get_rowbytes(png, info) != static_cast<size_t>(w) * 4) png_error(png, "unexpected row layout");
  img->rgba.resize(static_cast<size_t>(w) * h * 4);
  std::vector<png_bytep> rows(h);
  for (int y = 0; y < h; ++y) rows[y] = img->rgba.data() + static_cast<size_t>(y) * w * 4;
  png_read_image(png, rows.data());
  png_read_end(png, nullptr);
  img->width = w;
  img->height = h;
}

}  // namespace

DecodedImage DecodePng(const uint8_t* bytes, size_t size) {
  DecodedImage img;
  if (!bytes || size < 8 || png_sig_cmp(bytes, 0, 8) != 0) {
    img.error = "not a PNG image";
    return img;
  }
  std::string err;
  ReadCursor cursor{bytes, size};
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &err, ErrorToMessage, IgnoreWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    img.error = "out of memory";
    return img;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    DecodedImage failed;
    failed.error = err.empty() ? "bad PNG data" : err;
    return failed;
  }
  png_set_read_fn(png, &cursor, ReadFromCursor);
  ReadBody(png, info, &img);
  png_destroy_read_struct(&png, &info, nullptr);
  return img;
}

DecodedImage ReadPngFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    DecodedImage img;
    img.error = "cannot open " + file.string();
    return img;
  }
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  DecodedImage img = DecodePng(bytes);
  if (!img.ok()) img.error = file.string() + ": " + img.error;
  return img;
}

}  // namespace bq
