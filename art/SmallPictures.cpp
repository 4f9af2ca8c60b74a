/*
 * Paints the small interface pictures, one function per picture, each on a fresh image of fixed
 * size. Those with see-through surroundings start from Clear, the opaque ones are filled or
 * written completely. Knobs and thumbs get their body from PaintCap first and their accent or
 * grooves on top. Coordinates are written for the exact pixel size, so resizing a picture means
 * changing them as well.
 */
#include "SmallPictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

#include "Glyphs.h"
#include "Palette.h"

namespace art {
namespace {

QImage Clear(int width, int height) {
  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  // A new QImage holds undefined pixels, so without this fill rubbish would show around the
  // shapes.
  image.fill(Qt::transparent);
  return image;
}

// Works on its own copy, so the palette's colour is left as it was.
QColor WithAlpha(QColor colour, int alpha) {
  colour.setAlpha(alpha);
  return colour;
}

// A metal cap with a dark rim, lit from above; shared by the knobs and thumbs.
void PaintCap(QPainter& painter, const QRectF& rect, qreal radius) {
  // Antialiasing and the missing pen stay set on the painter afterwards; RoundKnob relies on both
  // for its dot.
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0, 0, 0, 90));  // drop shadow
  // The shadow lies one pixel lower, so the caller's rect must leave a pixel free below. The
  // horizontal thumb ends at 11 in a picture 12 high.
  painter.drawRoundedRect(rect.translated(0, 1), radius, radius);
  painter.setBrush(tone::Void);
  painter.drawRoundedRect(rect, radius, radius);
  QLinearGradient face(rect.topLeft(), rect.bottomLeft());
  face.setColorAt(0, QColor(0x8a, 0x90, 0x9b));
  face.setColorAt(0.5, QColor(0x5b, 0x60, 0x6a));
  face.setColorAt(1, QColor(0x3c, 0x40, 0x48));
  painter.setBrush(face);
  // One pixel in from each side, which leaves the dark shape beneath visible as the rim. The
  // radius shrinks by the same pixel to keep the rim even round the corners, so it must be above
  // 1.
  painter.drawRoundedRect(rect.adjusted(1, 1, -1, -1), radius - 1, radius - 1);
}

// Short grooves across a thumb, lying across the direction the thumb runs in.
void PaintGrip(QPainter& painter, const QPointF& centre, bool runsVertically, int count,
               qreal length) {
  const QPointF along = runsVertically ? QPointF(length / 2, 0) : QPointF(0, length / 2);
  // Points the way the thumb runs. It spaces the grooves and also shifts the bright line one pixel
  // off the dark one, which makes a groove look cut in.
  const QPointF lit = runsVertically ? QPointF(0, 1) : QPointF(1, 0);
  for (int i = 0; i < count; ++i) {
    // Centres the set with 3 pixels between grooves: three fall at -3, 0 and 3, two at -1.5 and
    // 1.5.
    const qreal offset = (i - (count - 1) / 2.0) * 3;
    const QPointF middle = centre + lit * offset;
    painter.setPen(QPen(QColor(0, 0, 0, 120), 1));
    painter.drawLine(middle - along, middle + along);
    painter.setPen(QPen(QColor(255, 255, 255, 60), 1));
    painter.drawLine(middle - along + lit, middle + along + lit);
  }
}

}  // namespace

QImage VolumeRamp() {
  QImage image(106, 10, QImage::Format_RGB32);
  image.fill(tone::Tray);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  // A wedge that grows with the volume, warming from grey to the accent.
  QPolygonF wedge;
  // One pixel high at the left and seven at the right. The coloured polygon drawn later is
  // slightly smaller, so this dark one remains as its edge.
  wedge << QPointF(4, 7.5) << QPointF(102, 1.5) << QPointF(102, 8.5) << QPointF(4, 8.5);
  painter.setBrush(tone::Void);
  painter.drawPolygon(wedge.translated(0, -0.5));
  QLinearGradient warm(QPointF(4, 0), QPointF(102, 0));
  warm.setColorAt(0, QColor(0x4a, 0x4e, 0x57));
  warm.setColorAt(0.6, QColor(0x8a, 0x6a, 0x50));
  warm.setColorAt(1, tone::Accent);
  painter.setBrush(warm);
  QPolygonF inner;
  inner << QPointF(5, 7.7) << QPointF(101, 2.5) << QPointF(101, 7.8) << QPointF(5, 7.8);
  painter.drawPolygon(inner);
  return image;
}

QImage RoundKnob() {
  QImage image = Clear(17, 15);
  QPainter painter(&image);
  PaintCap(painter, QRectF(1.5, 0.5, 14, 13), 6.5);
  painter.setBrush(tone::Accent);
  painter.drawEllipse(QPointF(8.5, 7), 2.2, 2.2);
  return image;
}

QImage GripKnob() {
  QImage image = Clear(17, 15);
  QPainter painter(&image);
  PaintCap(painter, QRectF(1.5, 0.5, 14, 13), 3.5);
  painter.fillRect(QRectF(4, 6, 9, 2), tone::Accent);
  return image;
}

QImage ScrollKnob() {
  QImage image = Clear(17, 15);
  QPainter painter(&image);
  PaintCap(painter, QRectF(0.5, 1.5, 16, 12), 4);
  PaintGrip(painter, QPointF(8.5, 7.5), true, 3, 8);
  return image;
}

QImage SelectionRing() {
  QImage image = Clear(96, 96);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setBrush(Qt::NoBrush);
  const QPointF centre(48, 48);
  // Strokes 9, 7 and 5 wide lie over each other, widest first. At alpha 40 the glow is faintest at
  // its outer edge, where one stroke reaches, and strongest beside the ring, where three overlap.
  for (int halo = 3; halo >= 1; --halo) {
    painter.setPen(QPen(WithAlpha(tone::Accent, 40), 3 + 2 * halo));
    painter.drawEllipse(centre, 44, 44);
  }
  painter.setPen(QPen(tone::Accent, 3));
  painter.drawEllipse(centre, 44, 44);
  painter.setPen(QPen(WithAlpha(tone::AccentHigh, 200), 1));
  painter.drawEllipse(centre, 44, 44);
  return image;
}

QImage SelectionSquare() {
  QImage image = Clear(96, 96);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setBrush(Qt::NoBrush);
  const QRectF frame(3.5, 3.5, 89, 89);
  for (int halo = 3; halo >= 1; --halo) {
    painter.setPen(QPen(WithAlpha(tone::Accent, 40), 3 + 2 * halo));
    painter.drawRoundedRect(frame, 5, 5);
  }
  painter.setPen(QPen(tone::Accent, 3));
  painter.drawRoundedRect(frame, 5, 5);
  // Heavier corners, like the marks of a viewfinder.
  painter.setPen(QPen(tone::AccentHigh, 4, Qt::SolidLine, Qt::SquareCap));
  const qreal arm = 14;
  for (const QPointF& corner :
       {frame.topLeft(), frame.topRight(), frame.bottomLeft(), frame.bottomRight()}) {
    // Both arms point inwards from their corner: at the top left, 3.5 is below 48 and gives +14,
    // while at the right, 92.5 gives -14.
    const qreal dx = corner.x() < 48 ? arm : -arm, dy = corner.y() < 48 ? arm : -arm;
    painter.drawLine(corner, corner + QPointF(dx, 0));
    painter.drawLine(corner, corner + QPointF(0, dy));
  }
  return image;
}

QImage HorizontalThumb() {
  QImage image = Clear(77, 12);
  QPainter painter(&image);
  PaintCap(painter, QRectF(0.5, 0.5, 76, 10.5), 5);
  PaintGrip(painter, QPointF(38.5, 5.5), false, 3, 5);
  return image;
}

QImage VerticalThumb() {
  QImage image = Clear(12, 77);
  QPainter painter(&image);
  PaintCap(painter, QRectF(0.5, 0.5, 11, 75.5), 5);
  PaintGrip(painter, QPointF(6, 38.5), true, 3, 5);
  return image;
}

QImage HueMarker() {
  // Arrows at both ends point at the chosen row; a hairline joins them across the strip.
  QImage image = Clear(37, 11);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  // The wide dark line goes under the thin white one, so the marker shows on light and dark hues
  // alike.
  painter.setPen(QPen(QColor(0, 0, 0, 200), 3));
  painter.drawLine(QPointF(6, 5.5), QPointF(31, 5.5));
  painter.setPen(QPen(Qt::white, 1));
  painter.drawLine(QPointF(6, 5.5), QPointF(31, 5.5));
  QPolygonF left;
  left << QPointF(0.8, 1) << QPointF(7.5, 5.5) << QPointF(0.8, 10);
  QPolygonF right;
  right << QPointF(36.2, 1) << QPointF(29.5, 5.5) << QPointF(36.2, 10);
  painter.setPen(QPen(QColor(0, 0, 0, 220), 1.2));
  painter.setBrush(Qt::white);
  painter.drawPolygon(left);
  painter.drawPolygon(right);
  return image;
}

QImage FieldMarker() {
  // A cross whose arms stop short of the centre, so the picked colour stays visible.
  QImage image = Clear(11, 11);
  QPainter painter(&image);
  // Draws the same four arms with a given pen; it is called twice, the dark outline first and the
  // white line over it.
  auto arms = [&](const QPen& pen) {
    painter.setPen(pen);
    painter.drawLine(QPointF(5.5, 0.5), QPointF(5.5, 3.5));
    painter.drawLine(QPointF(5.5, 7.5), QPointF(5.5, 10.5));
    painter.drawLine(QPointF(0.5, 5.5), QPointF(3.5, 5.5));
    painter.drawLine(QPointF(7.5, 5.5), QPointF(10.5, 5.5));
  };
  // Flat caps keep the gap from 3.5 to 7.5 open. A square cap on this 3-wide pen would reach 1.5
  // into it from either side and leave a single pixel.
  arms(QPen(QColor(0, 0, 0, 190), 3, Qt::SolidLine, Qt::FlatCap));
  arms(QPen(Qt::white, 1, Qt::SolidLine, Qt::FlatCap));
  return image;
}

// Linear over 250 rows, dividing by 249 so that both ends are hit exactly: row 83 gives 360 * 166
// / 249 = 240, blue. Rows outside 0 to 249 are not clamped and give hues outside 0 to 360.
double HueOfRow(int y) { return 360.0 * (249 - y) / 249.0; }

QImage HueStrip() {
  QImage image(29, 250, QImage::Format_RGB32);
  for (int y = 0; y < image.height(); ++y) {
    double hue = HueOfRow(y);
    // 360 and 0 are the same red. Wrapping keeps the fraction below 1, and the first and last rows
    // get the same colour.
    if (hue >= 360.0) hue -= 360.0;
    const QRgb colour = QColor::fromHsvF(float(hue / 360.0), 1.0f, 1.0f).rgb();
    for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, colour);
  }
  return image;
}

QImage BusyPicture() {
  QImage image(91, 22, QImage::Format_RGB32);
  image.fill(tone::Tray);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF pill(0.5, 0.5, 90, 21);
  painter.setPen(QPen(tone::Accent, 1));
  QLinearGradient fill(pill.topLeft(), pill.bottomLeft());
  fill.setColorAt(0, QColor(0x3a, 0x24, 0x12));
  fill.setColorAt(1, QColor(0x22, 0x16, 0x0c));
  painter.setBrush(fill);
  painter.drawRoundedRect(pill, 10, 10);
  // A spinner: an arc of dots fading round the circle.
  const QPointF centre(13, 11);
  painter.setPen(Qt::NoPen);
  for (int i = 0; i < 8; ++i) {
    const double angle = i * M_PI / 4;
    QColor dot = tone::AccentHigh;
    // Alpha climbs from 60 to 249 over the eight dots, so it stays within 255. A ninth dot would
    // need a smaller step.
    dot.setAlpha(60 + i * 27);
    painter.setBrush(dot);
    painter.drawEllipse(centre + QPointF(5.5 * std::cos(angle), 5.5 * std::sin(angle)), 1.4, 1.4);
  }
  painter.setFont(LabelFont(10));
  painter.setPen(tone::Ink);
  // The text starts at 24, clear of the spinner, whose dots end just before x 20.
  painter.drawText(QRectF(24, 0, 63, 22), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("WORKING\u2026"));
  return image;
}

}  // namespace art
