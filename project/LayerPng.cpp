#include "LayerPng.h"

#include <png.h>
#include <zlib.h>

#include <csetjmp>
#include <cstring>

namespace project {

namespace {

void WriteToArray(png_structp png, png_bytep data, png_size_t length) {
  static_cast<QByteArray*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data),
                                                        static_cast<qsizetype>(length));
}

struct ArrayReader {
  const QByteArray* Bytes;
  qsizetype At = 0;
};

void ReadFromArray(png_structp png, png_bytep data, png_size_t length) {
  auto* reader = static_cast<ArrayReader*>(png_get_io_ptr(png));
  if (reader->At + static_cast<qsizetype>(length) > reader->Bytes->size())
    png_error(png, "truncated");
  std::memcpy(data, reader->Bytes->constData() + reader->At, length);
  reader->At += static_cast<qsizetype>(length);
}

// Every chunk must lie wholly inside the bytes and the chunks must end with IEND:
// libpng allocates a chunk's stated length before it finds the data too short, so a
// damaged length field would cost a gigabyte.
bool ChunksInside(const QByteArray& bytes) {
  const auto* data = reinterpret_cast<png_const_bytep>(bytes.constData());
  const qsizetype size = bytes.size();
  for (qsizetype at = 8; at + 12 <= size;) {
    const png_uint_32 length = png_get_uint_32(data + at);
    if (length > PNG_UINT_31_MAX || length > static_cast<png_uint_32>(size - at - 12)) return false;
    if (std::memcmp(data + at + 4, "IEND", 4) == 0) return true;
    at += 12 + static_cast<qsizetype>(length);
  }
  return false;
}

// libpng reports through longjmp; warnings are of no use to the user.
void Silent(png_structp, png_const_charp) {}
[[noreturn]] void Fail(png_structp png, png_const_charp) { png_longjmp(png, 1); }

}  // namespace

QByteArray EncodePng(const std::function<const uint8_t*(int32_t)>& row, int32_t width,
                     int32_t height, int32_t channels) {
  QByteArray out;
  // Room for a picture that packs to half its size, so that appending rarely moves it.
  out.reserve(static_cast<qsizetype>(width) * height * channels / 2 + 1024);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, Fail, Silent);
  if (!png) return {};
  png_infop info = png_create_info_struct(png);
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return {};
  }
  png_set_write_fn(png, &out, WriteToArray, nullptr);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               channels == 4 ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  // The "up" filter and the quickest deflate: masks and paint are long runs, and the
  // photo gains little from slower settings for much more time.
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
  png_set_compression_level(png, 1);
  // Runs only: a third of the time of the quickest full deflate, and masks, paint and
  // the "up" differences of a photo are mostly runs anyway.
  png_set_compression_strategy(png, Z_RLE);
  png_write_info(png, info);
  for (int32_t y = 0; y < height; ++y)
    png_write_row(png, const_cast<png_bytep>(row(y)));
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return out;
}

PngDecode DecodeRgbaPng(const QByteArray& bytes, int32_t width, int32_t height,
                        std::vector<uint8_t>& rgba) {
  if (bytes.size() < 8 || png_sig_cmp(reinterpret_cast<png_const_bytep>(bytes.constData()), 0, 8) ||
      !ChunksInside(bytes))
    return PngDecode::Damaged;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, Fail, Silent);
  if (!png) return PngDecode::Damaged;
  png_infop info = png_create_info_struct(png);
  ArrayReader reader{&bytes};
  // Kept outside the setjmp frame: a longjmp must not leave locals in doubt.
  volatile PngDecode result = PngDecode::Damaged;
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return result;
  }
  png_set_read_fn(png, &reader, ReadFromArray);
  png_read_info(png, info);
  if (png_get_image_width(png, info) != static_cast<png_uint_32>(width) ||
      png_get_image_height(png, info) != static_cast<png_uint_32>(height)) {
    result = PngDecode::WrongSize;
    png_longjmp(png, 1);
  }
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  const int passes = png_set_interlace_handling(png);
  png_read_update_info(png, info);
  if (png_get_rowbytes(png, info) != static_cast<size_t>(width) * 4) png_longjmp(png, 1);
  rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  // Row by row straight into the layer: nothing made in this frame may need a destructor
  // when libpng jumps back out of damaged data.
  for (int pass = 0; pass < passes; ++pass)
    for (int32_t y = 0; y < height; ++y)
      png_read_row(png, rgba.data() + static_cast<size_t>(width) * 4 * static_cast<size_t>(y), nullptr);
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return PngDecode::Ok;
}

}  // namespace project
