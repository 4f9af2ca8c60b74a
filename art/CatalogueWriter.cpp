/*
 * Renders the element groups to PNG and writes the index files that name them. WriteCatalogue goes
 * through CatalogueGroups and hands each group to WriteGroup, which renders a picture once and
 * derives its thumbnail and, where asked, its grey variant from that render. Messages gather in
 * the caller's error list while a bool is carried along, so one unwritable picture does not stop
 * the rest. Numbering in the index files follows vector order and starts at 1.
 */
#include <QFile>
#include <QImage>
#include <QTextStream>
#include <algorithm>
#include <cmath>

#include "CatalogueArt.h"

namespace art {
namespace {

constexpr int kThumbSide = 96;
constexpr int kThumbMargin = 3;

// Centres the useful area by integer division: a canvas 256 wide with a useful width of 200 gives
// a left edge of 28. Render and the thumbnail both rely on this same rectangle.
QRect UsefulRect(const ElementArt& art) {
  return QRect(QPoint((art.canvas.width() - art.useful.width()) / 2,
                      (art.canvas.height() - art.useful.height()) / 2),
               art.useful);
}

QImage Render(const ElementArt& art) {
  QImage image(art.canvas, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
  painter.setPen(Qt::NoPen);
  const QRect useful = UsefulRect(art);
  // Clipping keeps strokes and shadows inside the useful area, the only part the thumbnail copies
  // and whose size the group's list records.
  painter.setClipRect(useful);
  art.draw(painter, QRectF(useful));
  return image;
}

// The useful area, shrunk to fit the cell with a small margin and centred in it.
QImage Thumbnail(const QImage& picture, const QRect& useful) {
  // This leaves 90 pixels a side. A useful area of 200 x 100 becomes 90 x 45 and is drawn at 3,25;
  // areas smaller than the cell are enlarged.
  const int room = kThumbSide - 2 * kThumbMargin;
  const QImage scaled = picture.copy(useful).scaled(room, room, Qt::KeepAspectRatio,
                                                    Qt::SmoothTransformation);
  QImage thumb(kThumbSide, kThumbSide, QImage::Format_ARGB32_Premultiplied);
  thumb.fill(Qt::transparent);
  QPainter painter(&thumb);
  painter.drawImage((kThumbSide - scaled.width()) / 2, (kThumbSide - scaled.height()) / 2, scaled);
  return thumb;
}

// The program multiplies a sticker's grey variant by the colour the user picks, so the
// variant keeps the design's light and dark as brightness only, its brightest part white:
// the main colour of the decal then comes out as the picked colour itself.
QImage GreyVariant(const QImage& picture) {
  // Straight alpha is needed here: in premultiplied form a half-transparent white would measure as
  // mid grey.
  QImage straight = picture.convertToFormat(QImage::Format_ARGB32);
  auto luma = [](QRgb p) { return 0.299 * qRed(p) + 0.587 * qGreen(p) + 0.114 * qBlue(p); };
  // Starting at 1 keeps the later division valid for a black or empty picture. Pixels with alpha
  // of 64 or less are not measured, so a faint edge cannot set the white point.
  double brightest = 1;
  for (int y = 0; y < straight.height(); ++y) {
    const QRgb* row = reinterpret_cast<const QRgb*>(straight.constScanLine(y));
    for (int x = 0; x < straight.width(); ++x)
      if (qAlpha(row[x]) > 64) brightest = std::max(brightest, luma(row[x]));
  }
  for (int y = 0; y < straight.height(); ++y) {
    QRgb* row = reinterpret_cast<QRgb*>(straight.scanLine(y));
    for (int x = 0; x < straight.width(); ++x) {
      // The exponent 0.6 lifts the darker tones: with a brightest luma of 200, a pixel of 100
      // gives 0.5, then about 0.66, and is stored as 168. The cap at 1 covers faint pixels
      // brighter than the measured maximum.
      const int g = int(std::lround(255 * std::pow(std::min(1.0, luma(row[x]) / brightest), 0.6)));
      row[x] = qRgba(g, g, g, qAlpha(row[x]));
    }
  }
  return straight;
}

bool WriteText(const QString& path, const QString& text, QStringList& errors) {
  QFile file(path);
  // Opened without the Text flag, so the \r\n already in the text is written unchanged on every
  // platform.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    errors << QStringLiteral("cannot write %1").arg(path);
    return false;
  }
  file.write(text.toUtf8());
  return true;
}

bool Save(const QImage& image, const QString& path, QStringList& errors) {
  if (image.convertToFormat(QImage::Format_ARGB32).save(path, "PNG")) return true;
  errors << QStringLiteral("cannot write %1").arg(path);
  return false;
}

// Missing folders abandon the group, but a picture that fails to save only clears the result. It
// still keeps its number and its entry in the list.
bool WriteGroup(const QDir& data, const ElementGroupArt& group, QStringList& errors) {
  if (!data.mkpath(group.folder + "/big") || !data.mkpath(group.folder + "/small") ||
      (group.greyVariants && !data.mkpath(group.folder + "/gray"))) {
    errors << QStringLiteral("cannot create the folders of %1").arg(group.folder);
    return false;
  }
  const QDir dir(data.filePath(group.folder));
  QString list = QStringLiteral("[data]\r\nNbPics=%1\r\n\r\n[pics]\r\n").arg(group.pictures.size());
  bool ok = true;
  int j = 0;
  for (const ElementArt& art : group.pictures) {
    ++j;
    list += QStringLiteral("pic%1=%2\r\npic%1w=%3\r\npic%1h=%4\r\n")
                .arg(j).arg(art.name).arg(art.useful.width()).arg(art.useful.height());
    if (art.rimDiameter > 0) list += QStringLiteral("pic%1rim=%2\r\n").arg(j).arg(art.rimDiameter);
    const QImage picture = Render(art);
    ok &= Save(picture, dir.filePath("big/" + art.name + ".png"), errors);
    ok &= Save(Thumbnail(picture, UsefulRect(art)), dir.filePath("small/" + art.name + "m.png"), errors);
    if (group.greyVariants)
      ok &= Save(GreyVariant(picture), dir.filePath("gray/" + art.name + ".png"), errors);
  }
  // WriteText stands first so that the list is written even when a picture failed; the other way
  // round, && would skip it.
  return WriteText(dir.filePath("data.ini"), list, errors) && ok;
}

}  // namespace

std::vector<ElementGroupArt> CatalogueGroups() {
  // Position decides the number in data.ini: rims become group1 and archtrims group7, so inserting
  // or moving an entry renumbers those behind it.
  return {
      {"rims", false, RimArt()},
      {"stickers", true, StickerArt()},
      {"foglamps", false, FogLampArt()},
      {"lamptrims", false, LampTrimArt()},
      {"fuelcaps", false, FuelCapArt()},
      {"doorhandles", false, DoorHandleArt()},
      {"archtrims", false, ArchTrimArt()},
  };
}

bool WriteCatalogue(const QDir& data, QStringList& errors) {
  const std::vector<ElementGroupArt> groups = CatalogueGroups();
  QString list = QStringLiteral("[data]\r\nNbGroups=%1\r\n\r\n[groups]\r\n").arg(groups.size());
  bool ok = true;
  int i = 0;
  for (const ElementGroupArt& group : groups) {
    list += QStringLiteral("group%1=%2\r\n").arg(++i).arg(group.folder);
    ok &= WriteGroup(data, group, errors);
  }
  return WriteText(data.filePath("data.ini"), list, errors) && ok;
}

}  // namespace art
