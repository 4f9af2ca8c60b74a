// JPEG through libjpeg. libjpeg reports errors by calling error_exit, which by default
// prints and exits; here it jumps back to the call that started the work, so a damaged
// file only ever becomes a format error. The frames that set the jump point hold no
// objects with destructors, and row buffers come from libjpeg's own pools, so a jump
// leaks nothing: jpeg_destroy_* frees the pools afterwards.
#include <QFile>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "HugePages.h"
#include "PictureFormats.h"

// jpeglib.h expects size_t and FILE to be declared before it.
#include <jpeglib.h>
#include <jerror.h>

namespace {

// A progressive file can repeat scans over the whole coefficient buffer without end;
// real encoders write a dozen or so.
constexpr int MaxProgressiveScans = 1000;
// The decoder's own working memory (coefficient buffers of progressive files) on top of
// the output picture.
constexpr long MaxWorkingMemory = 1L << 30;

struct JpegErrors {
  jpeg_error_mgr Manager;  // first, so a j_common_ptr's err can be cast to JpegErrors
  std::jmp_buf Jump;
  bool Truncated;
  char Message[JMSG_LENGTH_MAX];
};

JpegErrors& ErrorsOf(j_common_ptr codec) { return *reinterpret_cast<JpegErrors*>(codec->err); }

[[noreturn]] void JumpOnError(j_common_ptr codec) {
  JpegErrors& errors = ErrorsOf(codec);
  (*codec->err->format_message)(codec, errors.Message);
  std::longjmp(errors.Jump, 1);
}

// Warnings (level -1) are recoverable damage; only a premature end of the data matters,
// because libjpeg then fills the missing part with grey and calls it a success.
void NoteWarning(j_common_ptr codec, int level) {
  if (level < 0) {
    codec->err->num_warnings++;
    if (codec->err->msg_code == JWRN_JPEG_EOF) ErrorsOf(codec).Truncated = true;
  }
}

void Silent(j_common_ptr) {}

void LimitScans(j_common_ptr codec) {
  if (!codec->is_decompressor) return;
  auto* decoder = reinterpret_cast<j_decompress_ptr>(codec);
  if (decoder->input_scan_number > MaxProgressiveScans) {
    std::snprintf(ErrorsOf(codec).Message, JMSG_LENGTH_MAX, "too many scans");
    std::longjmp(ErrorsOf(codec).Jump, 1);
  }
}

void InstallErrors(JpegErrors& errors) {
  jpeg_std_error(&errors.Manager);
  errors.Manager.error_exit = JumpOnError;
  errors.Manager.emit_message = NoteWarning;
  errors.Manager.output_message = Silent;
  errors.Truncated = false;
  errors.Message[0] = '\0';
}

// Adobe writes CMYK and YCCK with every channel inverted (255 = no ink); files without
// the Adobe marker store plain ink amounts.
inline uint8_t FromInk(unsigned channel, unsigned black, bool inverted) {
  if (!inverted) {
    channel = 255 - channel;
    black = 255 - black;
  }
  return static_cast<uint8_t>((channel * black + 127) / 255);
}

void CmykRowToRgb(const JSAMPLE* cmyk, uint8_t* rgb, JDIMENSION width, bool inverted) {
  for (JDIMENSION x = 0; x < width; ++x, cmyk += 4, rgb += 3) {
    rgb[0] = FromInk(cmyk[0], cmyk[3], inverted);
    rgb[1] = FromInk(cmyk[1], cmyk[3], inverted);
    rgb[2] = FromInk(cmyk[2], cmyk[3], inverted);
  }
}

// The decoding proper. Returns false on any error; `picture` is then to be discarded.
// A size beyond the limits is left in `refusedWidth` and `refusedHeight`.
bool DecodeStream(jpeg_decompress_struct& decoder, JpegErrors& errors, jpeg_progress_mgr& progress,
                  std::FILE* file, QImage& picture, int64_t& refusedWidth, int64_t& refusedHeight) {
  if (setjmp(errors.Jump)) return false;
  jpeg_create_decompress(&decoder);
  decoder.mem->max_memory_to_use = MaxWorkingMemory;
  jpeg_stdio_src(&decoder, file);
  jpeg_read_header(&decoder, TRUE);
  if (!PictureSizeAllowed(decoder.image_width, decoder.image_height)) {
    refusedWidth = decoder.image_width;
    refusedHeight = decoder.image_height;
    return false;
  }

  bool cmyk = false;
  switch (decoder.jpeg_color_space) {
    case JCS_GRAYSCALE:
    case JCS_YCbCr:
    case JCS_RGB:
      decoder.out_color_space = JCS_RGB;
      break;
    case JCS_CMYK:
    case JCS_YCCK:
      decoder.out_color_space = JCS_CMYK;
      cmyk = true;
      break;
    default:
      return false;
  }
  progress.progress_monitor = LimitScans;
  decoder.progress = &progress;

  jpeg_start_decompress(&decoder);
  const JDIMENSION width = decoder.output_width, height = decoder.output_height;
  if (!PictureSizeAllowed(width, height)) return false;
  picture = huge_pages::Picture(static_cast<int>(width), static_cast<int>(height), QImage::Format_RGB888);
  if (picture.isNull()) return false;

  JSAMPARRAY inkRow = nullptr;
  if (cmyk)
    inkRow = (*decoder.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&decoder), JPOOL_IMAGE,
                                          width * 4, 1);
  while (decoder.output_scanline < height) {
    const JDIMENSION y = decoder.output_scanline;
    uint8_t* target = picture.scanLine(static_cast<int>(y));
    JSAMPROW row = cmyk ? inkRow[0] : target;
    if (jpeg_read_scanlines(&decoder, &row, 1) != 1) return false;
    if (cmyk) CmykRowToRgb(inkRow[0], target, width, decoder.saw_Adobe_marker);
  }
  // The whole picture is there; what follows the last scan does not matter.
  return !errors.Truncated;
}

bool EncodeStream(jpeg_compress_struct& encoder, JpegErrors& errors, const QImage& rgb888,
                  unsigned char** buffer, unsigned long* size) {
  if (setjmp(errors.Jump)) return false;
  jpeg_create_compress(&encoder);
  jpeg_mem_dest(&encoder, buffer, size);
  encoder.image_width = static_cast<JDIMENSION>(rgb888.width());
  encoder.image_height = static_cast<JDIMENSION>(rgb888.height());
  encoder.input_components = 3;
  encoder.in_color_space = JCS_RGB;
  jpeg_set_defaults(&encoder);  // baseline Huffman, YCbCr 4:2:0
  jpeg_set_quality(&encoder, 90, TRUE);
  jpeg_start_compress(&encoder, TRUE);
  while (encoder.next_scanline < encoder.image_height) {
    // libjpeg's row type is not const, but compression only reads it.
    JSAMPROW row = const_cast<JSAMPROW>(rgb888.constScanLine(static_cast<int>(encoder.next_scanline)));
    jpeg_write_scanlines(&encoder, &row, 1);
  }
  jpeg_finish_compress(&encoder);
  return true;
}

}  // namespace

LoadedPicture DecodeJpeg(const QString& path) {
  LoadedPicture result;
  result.Error = PictureError::Format;
  std::FILE* file = std::fopen(QFile::encodeName(path).constData(), "rb");
  if (!file) return result;
  jpeg_decompress_struct decoder;
  std::memset(&decoder, 0, sizeof decoder);
  JpegErrors errors;
  InstallErrors(errors);
  decoder.err = &errors.Manager;
  jpeg_progress_mgr progress{};
  int64_t refusedWidth = 0, refusedHeight = 0;
  if (DecodeStream(decoder, errors, progress, file, result.Picture, refusedWidth, refusedHeight))
    result.Error = PictureError::None;
  else
    result.Picture = QImage();
  jpeg_destroy_decompress(&decoder);
  std::fclose(file);
  if (refusedWidth || refusedHeight) return RefusedForSize(refusedWidth, refusedHeight);
  return result;
}

EncodedPicture EncodeJpeg(const QImage& rgb888) {
  EncodedPicture result;
  if (rgb888.isNull() || rgb888.format() != QImage::Format_RGB888) {
    result.Message = QStringLiteral("No picture to write.");
    return result;
  }
  if (rgb888.width() > JPEG_MAX_DIMENSION || rgb888.height() > JPEG_MAX_DIMENSION) {
    result.Message = QStringLiteral("The picture is too large for a JPEG file.");
    return result;
  }
  jpeg_compress_struct encoder;
  std::memset(&encoder, 0, sizeof encoder);
  JpegErrors errors;
  InstallErrors(errors);
  encoder.err = &errors.Manager;
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  if (EncodeStream(encoder, errors, rgb888, &buffer, &size)) {
    result.Bytes = QByteArray(reinterpret_cast<const char*>(buffer), static_cast<qsizetype>(size));
    std::free(buffer);
  } else {
    // After a failed compression `buffer` may name memory that libjpeg has already
    // replaced while growing it, so it is left alone. With the picture checked above the
    // only failure left is running out of memory.
    result.Message = QString::fromLocal8Bit(errors.Message);
  }
  jpeg_destroy_compress(&encoder);
  return result;
}
