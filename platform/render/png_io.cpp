/*
 * Encodes and decodes PNG images in memory through libpng, with thin wrappers for whole files.
 * Encoding goes from WritePng through EncodePng to EncodePngRgba, where WriteRows drives libpng
 * and a write callback appends to a vector. Decoding goes from ReadPngFile through DecodePng to
 * DecodePngInto, which checks the signature, reads the header, applies the limits, asks the caller
 * for memory and only then reads the rows. The Encoding and Decoding structs carry the stream and
 * the error text between libpng's callbacks and the C++ code, so they must outlive the libpng
 * calls that use them.
 */
#include "platform/render/png_io.h"

#include <png.h>

#include <cstdio>
#include <cstring>

#include "platform/engine/file_read.h"
#include "platform/engine/preferences.h"

namespace bq {
namespace {

void IgnoreWarning(png_structp, png_const_charp) {}

// libpng reports errors by longjmp. The functions that call setjmp below hold
// only plain data (pointers, numbers, the C structs `Encoding` and `Decoding`)
// so the jump skips no destructor; every C++ object lives in the frames of
// their callers, which the jump never crosses.
struct Encoding {
  std::vector<uint8_t>* out;
  char error[160];
};

// Copies the message, cut to 159 characters, and then jumps, because libpng requires that an error
// callback never returns; during WriteRows control resumes at its setjmp.
void EncodingError(png_structp png, png_const_charp message) {
  auto* e = static_cast<Encoding*>(png_get_error_ptr(png));
  std::snprintf(e->error, sizeof e->error, "%s", message);
  png_longjmp(png, 1);
}

void WriteToEncoding(png_structp png, png_bytep data, png_size_t length) {
  auto* e = static_cast<Encoding*>(png_get_io_ptr(png));
  // The error is raised after the catch block, since png_error jumps away and would leave the
  // handler without ending the caught exception.
  bool grown = true;
  try {
    e->out->insert(e->out->end(), data, data + length);
  } catch (...) {  // no exception may cross libpng's C frames
    grown = false;
  }
  if (!grown) png_error(png, "out of memory");
}

void FlushNothing(png_structp) {}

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

__attribute__((noinline)) bool WriteRows(png_structp png, png_infop info, const uint8_t* rgba, int width, int height,
                                         PngRowOrder order, int level, int filters) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGBA,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_compression_level(png, level);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, filters);
  png_write_info(png, info);
  for (int row = 0; row < height; ++row) {
    // For LastRowFirst and a height of 3 the source rows are 2, 1, 0.
    int source = order == PngRowOrder::FirstRowFirst ? row : height - 1 - row;
    png_write_row(png, rgba + static_cast<size_t>(source) * static_cast<size_t>(width) * 4);
  }
  png_write_end(png, nullptr);
  return true;
}

struct WriteStruct {
  png_structp png = nullptr;
  png_infop info = nullptr;
  // Runs on each return path of the encoder; info is passed as null when only png could be
  // created.
  ~WriteStruct() { png_destroy_write_struct(&png, info ? &info : nullptr); }
};

}  // namespace

std::vector<uint8_t> EncodePngRgba(const uint8_t* rgba, int width, int height, PngRowOrder order,
                                   PngOptions options, std::string* error) {
  std::vector<uint8_t> out;
  auto fail = [&](std::string why) {
    if (error) *error = std::move(why);
    return std::vector<uint8_t>();
  };
  if (!rgba || width <= 0 || height <= 0) return fail("empty image");
  Encoding e{&out, {}};
  WriteStruct ws;
  ws.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &e, EncodingError, IgnoreWarning);
  if (ws.png) ws.info = png_create_info_struct(ws.png);
  // info stays null when png could not be created, so one test covers both.
  if (!ws.info) return fail("out of memory");
  png_set_write_fn(ws.png, &e, WriteToEncoding, FlushNothing);
  // Pictures compress to roughly half their raw size; reserving that avoids
  // most regrowth of the output.
  out.reserve(static_cast<size_t>(width) * static_cast<size_t>(height) * 2);
  // Clamps to zlib's 0 to 9, so 12 becomes 9, and -1 becomes 0 instead of selecting zlib's default
  // level.
  int level = options.level < 0 ? 0 : options.level > 9 ? 9 : options.level;
  if (!WriteRows(ws.png, ws.info, rgba, width, height, order, level, FilterFlags(options.filter)))
    return fail(e.error[0] ? e.error : "could not encode");
  return out;
}

std::vector<uint8_t> EncodePng(const uint8_t* rgba, int width, int height) {
  // Speed over size: these files are written while the game runs.
  return EncodePngRgba(rgba, width, height, PngRowOrder::FirstRowFirst, {1, PngOptions::Filter::Sub}, nullptr);
}

std::string WritePng(const std::filesystem::path& file, const uint8_t* rgba, int width, int height) {
  std::vector<uint8_t> bytes = EncodePng(rgba, width, height);
  // EncodePng passes on no reason, so an empty result is the only sign of failure and the message
  // names the size instead.
  if (bytes.empty()) return "could not encode a " + std::to_string(width) + "x" + std::to_string(height) + " image";
  return WriteFileAtomically(file, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

namespace {

struct Decoding {
  const uint8_t* data;
  size_t size;
  size_t at;
  char error[160];
};

void ReadFromDecoding(png_structp png, png_bytep out, png_size_t length) {
  auto* d = static_cast<Decoding*>(png_get_io_ptr(png));
  // at never passes size, so the subtraction cannot wrap, while at + length could overflow.
  if (length > d->size - d->at) png_error(png, "unexpected end of data");
  std::memcpy(out, d->data + d->at, length);
  d->at += length;
}

void DecodingError(png_structp png, png_const_charp message) {
  auto* d = static_cast<Decoding*>(png_get_error_ptr(png));
  std::snprintf(d->error, sizeof d->error, "%s", message);
  png_longjmp(png, 1);
}

// Reads the header and sets up the conversion to 8-bit RGBA. Fills the
// declared size and the least number of bytes its pixel data can take.
__attribute__((noinline)) bool ReadHeader(png_structp png, png_infop info, const PngLimits* limits,
                                          png_uint_32* width, png_uint_32* height, uint64_t* leastBytes) {
  if (setjmp(png_jmpbuf(png))) return false;
  // Set before the header is read, so that libpng itself rejects a side over the limit.
  png_set_user_limits(png, static_cast<png_uint_32>(limits->maxSide), static_cast<png_uint_32>(limits->maxSide));
  png_read_info(png, info);
  *width = png_get_image_width(png, info);
  *height = png_get_image_height(png, info);
  // Taken before the conversions below change the row layout, so it counts the bits stored in the
  // file. A 100 x 10 image with one 1-bit channel needs 1000 bits, or 125 bytes; filter bytes and
  // row padding are left out, which keeps this a lower bound.
  uint64_t bits = uint64_t(png_get_channels(png, info)) * png_get_bit_depth(png, info);
  *leastBytes = (uint64_t(*width) * *height * bits) / 8;
  // Palettes become RGB, small grey depths become 8 bits and transparency chunks become alpha. The
  // calls after it bring 16-bit, grey and alpha-less images to the same four bytes per pixel, with
  // 0xff as opaque alpha.
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  // DecodePngInto spaces its row pointers w * 4 bytes apart, so a longer row would write past the
  // caller's buffer.
  if (png_get_rowbytes(png, info) != size_t(*width) * 4) png_error(png, "unexpected row layout");
  return true;
}

__attribute__((noinline)) bool ReadRows(png_structp png, png_bytepp rows) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_read_image(png, rows);
  png_read_end(png, nullptr);
  return true;
}

struct ReadStruct {
  png_structp png = nullptr;
  png_infop info = nullptr;
  ~ReadStruct() { png_destroy_read_struct(&png, info ? &info : nullptr, nullptr); }
};

}  // namespace

std::string DecodePngInto(const uint8_t* bytes, size_t size, const std::function<uint8_t*(int, int)>& allocate,
                          const PngLimits& limits) {
  if (!bytes || size < 8 || png_sig_cmp(bytes, 0, 8) != 0) return "not a PNG image";
  Decoding d{bytes, size, 0, {}};
  ReadStruct rs;
  rs.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &d, DecodingError, IgnoreWarning);
  if (rs.png) rs.info = png_create_info_struct(rs.png);
  if (!rs.info) return "out of memory";
  // png_sig_cmp consumed nothing and at is still 0, so libpng reads the signature again itself.
  png_set_read_fn(rs.png, &d, ReadFromDecoding);
  png_uint_32 w = 0, h = 0;
  uint64_t leastBytes = 0;
  if (!ReadHeader(rs.png, rs.info, &limits, &w, &h, &leastBytes)) return d.error[0] ? d.error : "bad PNG header";
  std::string size_text = std::to_string(w) + "x" + std::to_string(h);
  if (w == 0 || h == 0) return "empty image";
  if (uint64_t(w) * h > uint64_t(limits.maxPixels)) return "image of " + size_text + " pixels is larger than allowed";
  // A 100-byte input may declare at most 104232 bytes of pixels, so a 200 x 200 RGBA image of
  // 160000 bytes is refused here, before allocate is called.
  if (leastBytes > uint64_t(size) * 1032 + 1032)
    return "header declares " + size_text + " pixels, more than " + std::to_string(size) + " bytes can hold";
  uint8_t* pixels = allocate(static_cast<int>(w), static_cast<int>(h));
  if (!pixels) return "no room for an image of " + size_text + " pixels";
  std::vector<png_bytep> rows(h);
  for (png_uint_32 y = 0; y < h; ++y) rows[y] = pixels + size_t(y) * w * 4;
  if (!ReadRows(rs.png, rows.data())) return d.error[0] ? d.error : "bad PNG data";
  return "";
}

DecodedImage DecodePng(const uint8_t* bytes, size_t size, const PngLimits& limits) {
  DecodedImage img;
  img.error = DecodePngInto(
      bytes, size,
      [&](int w, int h) {
        img.rgba.resize(size_t(w) * size_t(h) * 4);
        img.width = w;
        img.height = h;
        return img.rgba.data();
      },
      limits);
  // Reading rows can fail after the buffer was sized, so a failed image gives up its partial
  // pixels and its size.
  if (!img.ok()) {
    img.rgba = {};
    img.width = img.height = 0;
  }
  return img;
}

DecodedImage ReadPngFile(const std::filesystem::path& file) {
  std::string bytes;
  if (FileReadResult read = ReadWholeFile(file, bytes); !read.ok()) {
    DecodedImage img;
    img.error = read.error;
    return img;
  }
  DecodedImage img = DecodePng(bytes);
  if (!img.ok()) img.error = file.string() + ": " + img.error;
  return img;
}

}  // namespace bq
