// Choosing the decoder by extension, and writing files so that a failed write never
// damages the file it was meant to replace.
#include "PictureCodecs.h"

#include <QFileInfo>
#include <QSaveFile>

#include "PictureFormats.h"

QString ExtensionOf(const QString& name) {
  const qsizetype dot = name.lastIndexOf(u'.');
  const qsizetype separator = std::max(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\'));
  if (dot < 0 || dot < separator) return {};
  return name.mid(dot);
}

LoadedPicture LoadPicture(const QString& path) {
  const QFileInfo file(path);
  if (!file.exists()) return {{}, PictureError::Missing};
  if (!file.isFile()) return {{}, PictureError::Format};
  const QString extension = ExtensionOf(path).toLower();
  if (extension == u".bmp") return DecodeBmp(path);
  if (extension == u".jpg" || extension == u".jpeg") return DecodeJpeg(path);
  if (extension == u".png") return DecodePng(path);
  return {{}, PictureError::Format};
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

namespace {

// QSaveFile writes beside the target and renames over it only once everything is on
// disk; on any failure the temporary file is removed and the target stays as it was.
WriteResult WriteFileAtomically(const QString& path, const QByteArray& bytes) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return {false, file.errorString()};
  if (file.write(bytes) != bytes.size()) {
    const QString message = file.errorString();
    file.cancelWriting();
    return {false, message};
  }
  if (!file.commit()) return {false, file.errorString()};
  return {true, {}};
}

WriteResult WriteEncoded(const EncodedPicture& encoded, const QString& path) {
  if (encoded.Bytes.isEmpty()) return {false, encoded.Message};
  return WriteFileAtomically(path, encoded.Bytes);
}

}  // namespace

WriteResult WriteJpeg(const QImage& picture, const QString& path) {
  return WriteEncoded(EncodeJpeg(FlattenOntoWhite(picture)), path);
}

WriteResult WriteBmp(const QImage& picture, const QString& path) {
  return WriteEncoded(EncodeBmp(FlattenOntoWhite(picture)), path);
}

QString WithDefaultExtension(const QString& name, int filterIndex) {
  if (!ExtensionOf(name).isEmpty()) return name;
  return name + (filterIndex == 1 ? QStringLiteral(".jpg") : QStringLiteral(".bmp"));
}

WriteResult WritePictureByName(const QImage& picture, const QString& path) {
  if (ExtensionOf(path).compare(u".bmp", Qt::CaseInsensitive) == 0) return WriteBmp(picture, path);
  return WriteJpeg(picture, path);
}
