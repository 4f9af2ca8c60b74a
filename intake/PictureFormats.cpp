// The rules every codec shares: how a refused size is reported, and how a picture with
// transparency becomes the plain RGB every encoder and the photo layer take.
#include "PictureFormats.h"

LoadedPicture RefusedForSize(int64_t width, int64_t height) {
  if (width < 1 || height < 1 || width > INT32_MAX || height > INT32_MAX)
    return {{}, PictureError::Format};
  return {{}, PictureError::TooLarge, QSize(static_cast<int>(width), static_cast<int>(height))};
}

QImage FlattenOntoWhite(const QImage& picture) {
  if (!picture.hasAlphaChannel()) return picture.convertToFormat(QImage::Format_RGB888);
  const QImage straight = picture.convertToFormat(QImage::Format_ARGB32);
  QImage flat(straight.size(), QImage::Format_RGB888);
  if (straight.isNull() || flat.isNull()) return {};
  for (int y = 0; y < straight.height(); ++y) {
    const auto* from = reinterpret_cast<const QRgb*>(straight.constScanLine(y));
    uchar* to = flat.scanLine(y);
    for (int x = 0; x < straight.width(); ++x) {
      const unsigned alpha = qAlpha(from[x]), white = 255 * (255 - alpha);
      *to++ = static_cast<uchar>((qRed(from[x]) * alpha + white + 127) / 255);
      *to++ = static_cast<uchar>((qGreen(from[x]) * alpha + white + 127) / 255);
      *to++ = static_cast<uchar>((qBlue(from[x]) * alpha + white + 127) / 255);
    }
  }
  return flat;
}
