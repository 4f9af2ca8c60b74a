// Choosing the decoder by extension, and writing files so that a failed write never
// damages the file it was meant to replace.
#include "PictureCodecs.h"

#include <QFileInfo>
#include <QSaveFile>

#include "PhotoOrientation.h"
#include "PictureFormats.h"

QString ExtensionOf(const QString& name) {
  const qsizetype dot = name.lastIndexOf(u'.');
  const qsizetype separator = std::max(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\'));
  if (dot < 0 || dot < separator) return {};
  return name.mid(dot);
}

std::optional<PictureKind> KindOfName(const QString& name) {
  const QString extension = ExtensionOf(name).toLower();
  if (extension == u".bmp") return PictureKind::Bmp;
  if (extension == u".jpg" || extension == u".jpeg") return PictureKind::Jpeg;
  if (extension == u".png") return PictureKind::Png;
  return std::nullopt;
}

namespace {

LoadedPicture Load(const QString& path, bool keepAlpha) {
  const QFileInfo file(path);
  if (!file.exists()) return {{}, PictureError::Missing};
  const std::optional<PictureKind> kind = KindOfName(path);
  if (!file.isFile() || !kind) return {{}, PictureError::Format};
  switch (*kind) {
    case PictureKind::Bmp: return DecodeBmp(path);
    case PictureKind::Png: return DecodePng(path, keepAlpha);
    case PictureKind::Jpeg: break;
  }
  LoadedPicture loaded = DecodeJpeg(path);
  if (loaded.Error != PictureError::None) return loaded;
  loaded.Picture = TurnedUpright(loaded.Picture, ExifOrientationOf(path));
  if (loaded.Picture.isNull()) return {{}, PictureError::Format};
  return loaded;
}

}  // namespace

LoadedPicture LoadPicture(const QString& path) { return Load(path, false); }
LoadedPicture LoadPictureKeepingAlpha(const QString& path) { return Load(path, true); }

namespace {

// QSaveFile writes beside the target and renames over it only once everything is on
// disk; on any failure the temporary file is removed and the target stays as it was.
WriteResult WriteFileAtomically(const QString& path, const QByteArray& bytes) {
  QSaveFile file(path);
  // Unbuffered: a small file kept in Qt's buffer meets a full disk only when it is
  // closed, where the failure is lost and commit puts an empty file in the old one's
  // place. Written straight through, the failure comes back here.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return {false, file.errorString()};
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

WriteResult WritePng(const QImage& picture, const QString& path) {
  return WriteEncoded(EncodePng(FlattenOntoWhite(picture)), path);
}

SaveTarget SaveTargetFor(const QString& typed, int filterIndex) {
  if (const std::optional<PictureKind> kind = KindOfName(typed)) return {typed, *kind};
  // "car." already ends in the dot the appended extension brings.
  const QString stem = typed.endsWith(u'.') ? typed.chopped(1) : typed;
  switch (filterIndex) {
    case 2: return {stem + QStringLiteral(".bmp"), PictureKind::Bmp};
    case 3: return {stem + QStringLiteral(".png"), PictureKind::Png};
    default: return {stem + QStringLiteral(".jpg"), PictureKind::Jpeg};
  }
}

WriteResult WritePicture(const QImage& picture, const SaveTarget& target) {
  switch (target.Kind) {
    case PictureKind::Bmp: return WriteBmp(picture, target.FileName);
    case PictureKind::Png: return WritePng(picture, target.FileName);
    case PictureKind::Jpeg: break;
  }
  return WriteJpeg(picture, target.FileName);
}
