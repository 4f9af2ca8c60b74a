// PNG through libpng. Every colour type and bit depth is expanded to 8-bit RGB, with an
// alpha channel when the file has transparency (an alpha channel or a tRNS chunk); the
// file's gamma is not applied. libpng's errors jump back here instead of aborting, and
// its warnings are dropped. The frame that sets the jump point holds no objects with
// destructors; the picture it fills belongs to the caller.
#include <QFile>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <png.h>

#include "HugePages.h"
#include "PictureFormats.h"

namespace {

// Ancillary chunks (text, profiles) are never needed this large; a damaged length field
// must not become an allocation of a gigabyte.
constexpr png_alloc_size_t MaxChunkBytes = 8'000'000;

// Every chunk must lie wholly inside the file and the chunks must end with IEND. libpng
// allocates and clears a chunk's claimed length before it finds the file too short,
// which for a damaged length field costs a gigabyte and seconds.
bool ChunksInsideFile(std::FILE* file) {
  if (std::fseek(file, 0, SEEK_END) != 0) return false;
  const long size = std::ftell(file);
  for (long at = 8; at + 12 <= size;) {
    unsigned char header[8];
    if (std::fseek(file, at, SEEK_SET) != 0 || std::fread(header, 1, 8, file) != 8) return false;
    const uint32_t length = png_get_uint_32(header);
    if (length > PNG_UINT_31_MAX || length > size - at - 12) return false;
    if (std::memcmp(header + 4, "IEND", 4) == 0) return true;
    at += 12 + static_cast<long>(length);
  }
  return false;
}

[[noreturn]] void JumpOnError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void IgnoreWarning(png_structp, png_const_charp) {}

// A size beyond the limits is left in `refusedWidth` and `refusedHeight`.
bool DecodeStream(png_structp png, png_infop info, QImage& picture, int64_t& refusedWidth,
                  int64_t& refusedHeight) {
  if (setjmp(png_jmpbuf(png))) return false;
  // libpng's own side limit would refuse a large picture without telling its size; the
  // limits are checked below, still before any pixel memory is taken.
  png_set_user_limits(png, PNG_UINT_31_MAX, PNG_UINT_31_MAX);
  png_set_chunk_malloc_max(png, MaxChunkBytes);
  png_read_info(png, info);
  const png_uint_32 width = png_get_image_width(png, info), height = png_get_image_height(png, info);
  // Only the header and the chunks before the pixels have been read so far.
  if (!PictureSizeAllowed(width, height)) {
    refusedWidth = width;
    refusedHeight = height;
    return false;
  }

  const int colourType = png_get_color_type(png, info);
  const bool transparent =
      (colourType & PNG_COLOR_MASK_ALPHA) || png_get_valid(png, info, PNG_INFO_tRNS);
  png_set_expand(png);  // palette to RGB, low depths to 8 bits, tRNS to alpha
  png_set_strip_16(png);
  if (!(colourType & PNG_COLOR_MASK_COLOR)) png_set_gray_to_rgb(png);
  const int passes = png_set_interlace_handling(png);
  png_read_update_info(png, info);
  if (png_get_rowbytes(png, info) != width * (transparent ? 4u : 3u)) return false;

  picture = huge_pages::Picture(static_cast<int>(width), static_cast<int>(height),
                                transparent ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
  if (picture.isNull()) return false;
  // Rows straight into the picture; each interlace pass refines the rows in place.
  for (int pass = 0; pass < passes; ++pass)
    for (png_uint_32 y = 0; y < height; ++y)
      png_read_row(png, picture.scanLine(static_cast<int>(y)), nullptr);
  png_read_end(png, nullptr);
  return true;
}

}  // namespace

LoadedPicture DecodePng(const QString& path, bool keepAlpha) {
  LoadedPicture result;
  result.Error = PictureError::Format;
  std::FILE* file = std::fopen(QFile::encodeName(path).constData(), "rb");
  if (!file) return result;
  if (!ChunksInsideFile(file) || std::fseek(file, 0, SEEK_SET) != 0) {
    std::fclose(file);
    return result;
  }
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, JumpOnError, IgnoreWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  int64_t refusedWidth = 0, refusedHeight = 0;
  if (info) {
    png_init_io(png, file);
    QImage picture;
    if (DecodeStream(png, info, picture, refusedWidth, refusedHeight)) {
      result.Picture = keepAlpha ? picture : FlattenOntoWhite(picture);
      if (!result.Picture.isNull()) result.Error = PictureError::None;
    }
  }
  png_destroy_read_struct(png ? &png : nullptr, info ? &info : nullptr, nullptr);
  std::fclose(file);
  if (refusedWidth || refusedHeight) return RefusedForSize(refusedWidth, refusedHeight);
  return result;
}

namespace {

struct PngWriteErrors {
  char Message[200];
};

[[noreturn]] void JumpWithMessage(png_structp png, png_const_charp message) {
  auto* errors = static_cast<PngWriteErrors*>(png_get_error_ptr(png));
  std::snprintf(errors->Message, sizeof errors->Message, "%s", message);
  png_longjmp(png, 1);
}

void AppendBytes(png_structp png, png_bytep data, size_t length) {
  static_cast<QByteArray*>(png_get_io_ptr(png))
      ->append(reinterpret_cast<const char*>(data), static_cast<qsizetype>(length));
}
void NoFlush(png_structp) {}

bool EncodeStream(png_structp png, png_infop info, const QImage& rgb888, QByteArray& bytes) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_write_fn(png, &bytes, AppendBytes, NoFlush);
  png_set_IHDR(png, info, static_cast<png_uint_32>(rgb888.width()),
               static_cast<png_uint_32>(rgb888.height()), 8, PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < rgb888.height(); ++y)
    png_write_row(png, rgb888.constScanLine(y));
  png_write_end(png, nullptr);
  return true;
}

}  // namespace

EncodedPicture EncodePng(const QImage& rgb888) {
  EncodedPicture result;
  if (rgb888.isNull() || rgb888.format() != QImage::Format_RGB888) {
    result.Message = QStringLiteral("No picture to write.");
    return result;
  }
  PngWriteErrors errors{};
  png_structp png =
      png_create_write_struct(PNG_LIBPNG_VER_STRING, &errors, JumpWithMessage, IgnoreWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info || !EncodeStream(png, info, rgb888, result.Bytes)) {
    result.Bytes.clear();
    result.Message = errors.Message[0] ? QString::fromLocal8Bit(errors.Message)
                                       : QStringLiteral("Out of memory.");
  }
  png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
  return result;
}
