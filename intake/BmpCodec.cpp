// Windows bitmaps through Qt's own BMP reader and writer. The reader is held to the BMP
// format: the file's extension chose it, and its content must not pick another decoder.
#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>

#include "PictureFormats.h"

namespace {

unsigned Le16(const uchar* p) { return p[0] | p[1] << 8; }
uint32_t Le32(const uchar* p) { return Le16(p) | static_cast<uint32_t>(Le16(p + 2)) << 16; }

// Qt's reader is lenient where an editor should not be: it makes up what a truncated file
// lacks, clips RLE runs that overrun the picture, and maps palette indices beyond the
// palette to black. So the file's own structure is checked first: paletted pixels must
// name palette entries, uncompressed pixels must all be present, and an RLE stream must
// stay inside the picture and end with its end-of-bitmap code. Other layouts (bit
// fields, embedded JPEG or PNG) are left to Qt.
class BmpStructure {
 public:
  BmpStructure(const uchar* data, qint64 size) : data_(data), size_(size) {}

  // The size the header states (a top-down bitmap states a negative height); false when
  // there is no readable header.
  bool StatedSize(int64_t& width, int64_t& height) const {
    if (size_ < 26 || data_[0] != 'B' || data_[1] != 'M') return false;
    const uint32_t header = Le32(data_ + 14);
    if (header == 12) {
      width = Le16(data_ + 18);
      height = Le16(data_ + 20);
      return true;
    }
    if (header < 16 || size_ < 14 + int64_t(header)) return false;
    width = static_cast<int32_t>(Le32(data_ + 18));
    height = static_cast<int32_t>(Le32(data_ + 22));
    return true;
  }

  bool Whole() const {
    int64_t width, height;
    if (!StatedSize(width, height)) return false;
    const uint32_t offset = Le32(data_ + 10), header = Le32(data_ + 14);
    unsigned bits;
    uint32_t compression = 0, used = 0;
    if (header == 12) {
      bits = Le16(data_ + 24);
    } else {
      bits = Le16(data_ + 28);
      if (header >= 20) compression = Le32(data_ + 30);
      if (header >= 36) used = Le32(data_ + 46);
    }
    if (width <= 0 || height == 0 || !PictureSizeAllowed(width, height < 0 ? -height : height))
      return false;
    const int64_t rows = height < 0 ? -height : height;
    const int64_t colours = bits <= 8 ? (used ? used : int64_t{1} << bits) : 0;
    if (compression == 1 || compression == 2) {
      if (height < 0 || bits != (compression == 1 ? 8u : 4u)) return false;
      return RleWhole(offset, width, rows, compression == 2, colours);
    }
    if (compression != 0) return true;
    // Without bits per pixel no pixel is stored, and the checks below would visit every
    // pixel the header claims for nothing: a few bytes must not cost seconds.
    if (bits == 0) return false;
    const int64_t rowBytes = (width * bits + 31) / 32 * 4;
    if (offset + rowBytes * rows > size_) return false;
    if (bits > 8) return true;
    // Indexed rows hold 1, 2, 4 or 8 bits a pixel; any other depth packs no index whole.
    if (bits != 1 && bits != 2 && bits != 4 && bits != 8) return false;
    for (int64_t y = 0; y < rows; ++y)
      for (int64_t x = 0; x < width; ++x)
        if (IndexAt(data_ + offset + y * rowBytes, x, bits) >= colours) return false;
    return true;
  }

 private:
  static unsigned IndexAt(const uchar* row, int64_t x, unsigned bits) {
    const int64_t bit = x * bits;
    return (row[bit / 8] >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
  }

  bool RleWhole(int64_t at, int64_t width, int64_t rows, bool fourBits, int64_t colours) const {
    int64_t x = 0, y = 0;
    const auto fits = [&](int64_t count) { return y < rows && x + count <= width; };
    const auto indexOk = [&](unsigned index) { return index < colours; };
    while (at + 2 <= size_) {
      const unsigned count = data_[at], value = data_[at + 1];
      at += 2;
      if (count > 0) {  // a run of one index (two alternating ones in RLE4)
        if (!fits(count) || !indexOk(fourBits ? value >> 4 : value)) return false;
        if (fourBits && count > 1 && !indexOk(value & 15)) return false;
        x += count;
      } else if (value == 0) {  // end of line
        x = 0;
        ++y;
      } else if (value == 1) {  // end of bitmap
        return true;
      } else if (value == 2) {  // delta
        if (at + 2 > size_) return false;
        x += data_[at];
        y += data_[at + 1];
        at += 2;
        if (x > width || y > rows) return false;
      } else {  // `value` literal indices, padded to a whole word
        const int64_t bytes = fourBits ? (value + 1) / 2 : value;
        if (!fits(value) || at + bytes > size_) return false;
        for (unsigned i = 0; i < value; ++i)
          if (!indexOk(fourBits ? (data_[at + i / 2] >> (i % 2 ? 0 : 4)) & 15 : data_[at + i]))
            return false;
        at += bytes + (bytes & 1);
        x += value;
      }
    }
    return false;  // the stream ended without its end-of-bitmap code
  }

  const uchar* data_;
  qint64 size_;
};

// What the file's own structure says: a format error, a refusal for its size, or None
// when the pixels may be handed to Qt.
LoadedPicture CheckBmpFile(const QString& path) {
  LoadedPicture verdict;
  verdict.Error = PictureError::Format;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return verdict;
  const qint64 size = file.size();
  const uchar* data = size > 0 ? file.map(0, size) : nullptr;
  if (!data) return verdict;
  const BmpStructure bmp(data, size);
  int64_t width = 0, height = 0;
  if (!bmp.StatedSize(width, height)) return verdict;
  if (height < 0) height = -height;
  if (!PictureSizeAllowed(width, height)) return RefusedForSize(width, height);
  if (bmp.Whole()) verdict.Error = PictureError::None;
  return verdict;
}

// Qt's own ceiling on one decoded picture, in megabytes; the pixel limit is enforced
// from the header before this matters (Qt reads 32 bits per pixel).
constexpr int ReaderAllocationLimitMB = 4 * MaxPicturePixels / (1024 * 1024) + 16;
}  // namespace

LoadedPicture DecodeBmp(const QString& path) {
  LoadedPicture result;
  result.Error = PictureError::Format;
  QImageReader reader(path, "bmp");
  reader.setDecideFormatFromContent(false);
  reader.setAutoDetectImageFormat(false);
  reader.setAllocationLimit(ReaderAllocationLimitMB);
  const LoadedPicture checked = CheckBmpFile(path);
  if (checked.Error != PictureError::None) return checked;
  // Qt's reading of the header must agree; a top-down bitmap states a negative height.
  const QSize size = reader.size();
  if (!PictureSizeAllowed(size.width(), qAbs(size.height()))) return result;
  QImage picture;
  if (!reader.read(&picture) || picture.isNull()) return result;
  result.Picture = FlattenOntoWhite(picture);
  if (!result.Picture.isNull()) result.Error = PictureError::None;
  return result;
}

EncodedPicture EncodeBmp(const QImage& rgb888) {
  EncodedPicture result;
  if (rgb888.isNull()) {
    result.Message = QStringLiteral("No picture to write.");
    return result;
  }
  QBuffer buffer(&result.Bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "bmp");
  // Qt writes an opaque RGB picture with 24 bits per pixel.
  if (!writer.write(rgb888)) {
    result.Message = writer.errorString();
    result.Bytes.clear();
  }
  return result;
}
