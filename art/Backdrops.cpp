#include "Backdrops.h"

#include <QLinearGradient>
#include <QPainter>

#include "Palette.h"
#include "Surfaces.h"

namespace art {
namespace {

// Where the main window puts its controls (window pixels).
namespace mainwin {
const QRect GroupKeys(102, 32, 504, 87);   // seven columns of two 72 x 43 keys
const QRect ViewKeys(616, 54, 157, 43);    // 1:1 at 616, help at 701
const QRect ToolKeys(12, 36, 72, 563);     // nine slots, then ZOOM and MOVE
const QRect SizeSlider(24, 601, 10, 100);
const QRect SoftSlider(58, 601, 10, 100);
const QRect Panel(106, 146, 895, 581);
const QRect PlayerKeys(818, 101, 176, 21);
const QRect TrackNumber(820, 75, 53, 22);
const QRect Volume(884, 82, 106, 10);
const QRect TitleKeys(990, 0, 34, 14);     // minimise and close
const QRect Busy(476, 3, 91, 22);
constexpr int TopBand = 27;
}  // namespace mainwin

namespace retouch {
const QRect Keys(17, 0, 281, 33);        // zoom in, zoom out, undo, done
const QRect ShapeKey(448, 0, 62, 33);
const QRect TextureKey(522, 0, 84, 33);
const QRect SizeTrack(308, 12, 105, 12);
const QRect Panel(20, 44, 980, 702);
const QRect HorizontalTrack(20, 752, 980, 17);
const QRect VerticalTrack(1008, 44, 17, 702);
}  // namespace retouch

QRectF Around(const QRect& rect, qreal margin) {
  return QRectF(rect).adjusted(-margin, -margin, margin, margin);
}

QImage Ground(int width, int height, quint32 seed) {
  QImage image(width, height, QImage::Format_RGB32);
  FillBrushed(image, image.rect(), QColor(0x24, 0x27, 0x2d), QColor(0x15, 0x17, 0x1b), seed);
  return image;
}

// The rim of a borderless window: a dark line all round and a lit inner top edge.
void DrawWindowRim(QPainter& painter, const QSize& size) {
  painter.save();
  painter.setPen(tone::Void);
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(QRect(QPoint(0, 0), size - QSize(1, 1)));
  painter.setPen(QColor(255, 255, 255, 26));
  painter.drawLine(1, 1, size.width() - 2, 1);
  painter.restore();
}

void DrawTopBand(QPainter& painter, int width, int height) {
  QLinearGradient band(0, 0, 0, height);
  band.setColorAt(0, QColor(0x2c, 0x2f, 0x36));
  band.setColorAt(1, QColor(0x1f, 0x22, 0x27));
  painter.fillRect(QRect(0, 0, width, height), band);
  painter.fillRect(QRect(0, height, width, 1), tone::Void);
  painter.fillRect(QRect(0, height + 1, width, 1), QColor(255, 255, 255, 14));
  DrawAccentRule(painter, QRectF(0, 0, width, 1));
}

}  // namespace

QImage MainBackdrop() {
  using namespace mainwin;
  QImage image = Ground(1024, 768, 11);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  DrawTopBand(painter, 1024, TopBand);

  // A status window in the top band: the busy picture lights it up during long jobs.
  DrawTray(painter, Around(Busy, 1), 5);
  DrawEngraved(painter, QRectF(Busy), QStringLiteral("READY"), LabelFont(9),
               Qt::AlignCenter, QColor(0x4a, 0x4f, 0x58));
  DrawEngraved(painter, QRectF(14, 0, 300, TopBand), QStringLiteral("CAR PHOTO STUDIO"),
               LabelFont(9), Qt::AlignLeft | Qt::AlignVCenter);
  DrawTray(painter, QRectF(TitleKeys).adjusted(-2, -3, 3, 2), 3);

  // The key trays.
  DrawTray(painter, Around(GroupKeys, 3), 6);
  DrawTray(painter, Around(ViewKeys, 3), 6);
  DrawTray(painter, QRectF(ToolKeys.left() - 3, ToolKeys.top() - 3, ToolKeys.width() + 6,
                           SizeSlider.bottom() + 18 - ToolKeys.top()),
           6);

  // The brush sliders under the tool column, shown while painting.
  const qreal step = 10;
  DrawSliderSlot(painter, QRectF(SizeSlider.center().x() - 1.5, SizeSlider.top() + 4, 4,
                                 SizeSlider.height() - 8),
                 true, step);
  DrawSliderSlot(painter, QRectF(SoftSlider.center().x() - 1.5, SoftSlider.top() + 4, 4,
                                 SoftSlider.height() - 8),
                 true, step);
  DrawEngraved(painter, QRectF(SizeSlider.center().x() - 18, SizeSlider.bottom() + 3, 36, 12),
               QStringLiteral("SIZE"), LabelFont(8), Qt::AlignCenter);
  DrawEngraved(painter, QRectF(SoftSlider.center().x() - 18, SoftSlider.bottom() + 3, 36, 12),
               QStringLiteral("SOFT"), LabelFont(8), Qt::AlignCenter);

  // The music player: read-out, volume ramp and transport keys in one module.
  DrawTray(painter, QRectF(812, 70, 188, 57), 6);
  DrawReadout(painter, QRectF(TrackNumber));
  DrawEngraved(painter, QRectF(Volume.left(), Volume.bottom() + 1, Volume.width(), 8),
               QStringLiteral("VOLUME"), LabelFont(7), Qt::AlignLeft | Qt::AlignVCenter,
               QColor(0x4a, 0x4f, 0x58));
  const qreal capHeight = 19;
  DrawWordmark(painter, QPointF(1000 - WordmarkWidth(capHeight), 36), capHeight);

  // The picture panel: the GL view draws the document over this ground, so only what
  // lies around the photo shows.
  DrawTray(painter, Around(Panel, 3), 4);
  FillStudioGround(painter, QRectF(Panel));
  return image;
}

QImage RetouchBackdrop() {
  using namespace retouch;
  QImage image = Ground(1024, 768, 23);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);

  // The keys hang from the top edge; the brush-size slider sits beside them.
  DrawTray(painter, QRectF(Keys.left() - 4, -6, SizeTrack.right() + 8 - (Keys.left() - 4), 42), 6);
  for (const QRect& key : {ShapeKey, TextureKey}) DrawTray(painter, QRectF(key.left() - 4, -6, key.width() + 8, 42), 6);
  DrawSliderSlot(painter, QRectF(SizeTrack.left() + 4, SizeTrack.center().y() - 1.5,
                                 SizeTrack.width() - 8, 4),
                 false, 10);
  DrawEngraved(painter, QRectF(SizeTrack.left(), SizeTrack.bottom() + 4, SizeTrack.width(), 10),
               QStringLiteral("BRUSH SIZE"), LabelFont(8), Qt::AlignCenter);

  const qreal capHeight = 15;
  const qreal wordmarkLeft = 1000 - WordmarkWidth(capHeight);
  DrawWordmark(painter, QPointF(wordmarkLeft, 12), capHeight);
  DrawEngraved(painter, QRectF(wordmarkLeft - 220, 8, 208, 22), QStringLiteral("PHOTO RETOUCH"),
               LabelFont(11), Qt::AlignRight | Qt::AlignVCenter, tone::InkMuted);

  DrawTray(painter, Around(Panel, 3), 4);
  FillStudioGround(painter, QRectF(Panel));

  // Scroll tracks under and beside the panel; the thumbs run along their middle.
  DrawTray(painter, QRectF(HorizontalTrack.left(), 755, HorizontalTrack.width(), 12.5), 6);
  DrawTray(painter, QRectF(1011, VerticalTrack.top(), 12.5, VerticalTrack.height()), 6);
  return image;
}

QImage ColourChooserBackdrop() {
  QImage image = Ground(300, 300, 37);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  DrawTray(painter, QRectF(5, 5, 255, 255), 4);        // colour field 8,8 249 x 249
  DrawTray(painter, QRectF(261, 4, 33, 256), 4);       // hue strip 263,7 29 x 250
  DrawTray(painter, QRectF(208, 266, 47, 26), 4);      // swatch 211,269 41 x 20
  DrawTray(painter, QRectF(0, 267, 147, 32), 5);       // OK and CANCEL
  DrawEngraved(painter, QRectF(150, 266, 54, 26), QStringLiteral("COLOUR"), LabelFont(9),
               Qt::AlignRight | Qt::AlignVCenter);
  DrawEngraved(painter, QRectF(258, 266, 40, 26), QStringLiteral("HUE"), LabelFont(9),
               Qt::AlignCenter);
  DrawWindowRim(painter, image.size());
  return image;
}

QImage ElementsChooserBackdrop() {
  QImage image = Ground(350, 240, 41);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  DrawTray(painter, QRectF(5, 5, 294, 202), 5);
  // Six display cells, each lit from above so thumbnails stand out.
  const QPoint cells[] = {{8, 8}, {104, 8}, {200, 8}, {8, 108}, {104, 108}, {200, 108}};
  for (const QPoint& cell : cells) {
    const QRectF rect(cell, QSizeF(96, 96));
    QLinearGradient floor(rect.topLeft(), rect.bottomLeft());
    floor.setColorAt(0, QColor(0x34, 0x38, 0x40));
    floor.setColorAt(1, QColor(0x22, 0x25, 0x2b));
    painter.fillRect(rect.adjusted(1, 1, -1, -1), floor);
    DrawLightPool(painter, rect, rect.center() - QPointF(0, 14), 56, 20);
  }
  // Scroll column: UP at 313,4, the track 322,32 12 x 145, DOWN at 313,181.
  DrawTray(painter, QRectF(310, 2, 37, 209), 5);
  DrawSliderSlot(painter, QRectF(326, 34, 4, 141), true, 12);
  DrawTray(painter, QRectF(0, 206, 147, 34), 5);       // OK and CANCEL
  DrawEngraved(painter, QRectF(150, 212, 104, 21), QStringLiteral("PART No."), LabelFont(9),
               Qt::AlignRight | Qt::AlignVCenter);
  DrawReadout(painter, QRectF(259, 214, 41, 17));
  DrawWindowRim(painter, image.size());
  return image;
}

QImage CaptionEditorBackdrop() {
  QImage image = Ground(400, 160, 53);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  DrawEngraved(painter, QRectF(200, 3, 193, 18), QStringLiteral("CAPTION TEXT"), LabelFont(9),
               Qt::AlignRight | Qt::AlignVCenter);
  DrawTray(painter, QRectF(5, 21, 391, 38), 4);        // text box 8,24 385 x 32
  DrawEngraved(painter, QRectF(60, 100, 92, 32), QStringLiteral("FONT"), LabelFont(9),
               Qt::AlignRight | Qt::AlignVCenter);
  DrawTray(painter, QRectF(157, 97, 239, 38), 4);      // font list 160,100 233 x 32
  DrawTray(painter, QRectF(0, 127, 147, 33), 5);       // OK and CANCEL
  const qreal capHeight = 9;
  DrawWordmark(painter, QPointF(393 - WordmarkWidth(capHeight), 144), capHeight);
  DrawWindowRim(painter, image.size());
  return image;
}

}  // namespace art
