/*
 * Composes two pictures of a car above the program's wordmark: a small framed one on a studio
 * backdrop and a wider one on black. Each is built from back to front on its own QImage, so later
 * layers cover earlier ones. PaintCar takes its geometry from CarInBox and draws the car for both,
 * while its glow argument and the painter's opacity make the second one fainter. Positions are
 * fixed pixel values tied to the image sizes.
 */
#include "TitlePictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>

#include "CarShape.h"
#include "Palette.h"
#include "Surfaces.h"

namespace art {
namespace {

// The coupé in graphite with lit edges, an accent swage line, glass and shaded wheels.
void PaintCar(QPainter& painter, const CarDrawing& car, qreal glow) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF bounds = car.body.boundingRect();

  // Shadow on the floor.
  QRadialGradient shadow(QPointF(bounds.center().x(), bounds.bottom()), bounds.width() * 0.55);
  shadow.setColorAt(0, QColor(0, 0, 0, 170));
  shadow.setColorAt(1, QColor(0, 0, 0, 0));
  painter.save();
  // Squashes the circle about the line at bounds.bottom(), which stays in place: a body 200 wide
  // gives a radius of 110 and a shadow reaching 8.8 above and below that line. The inner save
  // keeps the scaling off the car.
  painter.translate(0, bounds.bottom());
  painter.scale(1, 0.08);
  painter.translate(0, -bounds.bottom());
  painter.setPen(Qt::NoPen);
  painter.setBrush(shadow);
  painter.drawEllipse(QPointF(bounds.center().x(), bounds.bottom()), bounds.width() * 0.55,
                      bounds.width() * 0.55);
  painter.restore();

  QLinearGradient paint(bounds.topLeft(), bounds.bottomLeft());
  paint.setColorAt(0, QColor(0x5a, 0x5f, 0x6a));
  paint.setColorAt(0.45, QColor(0x33, 0x37, 0x3f));
  paint.setColorAt(1, QColor(0x16, 0x18, 0x1c));
  painter.setPen(QPen(QColor(255, 255, 255, 60), 1));
  painter.setBrush(paint);
  painter.drawPath(car.body);

  QLinearGradient glass(bounds.topLeft(),
                        QPointF(bounds.left(), bounds.top() + bounds.height() * 0.4));
  glass.setColorAt(0, QColor(0x7d, 0x86, 0x94));
  glass.setColorAt(1, QColor(0x20, 0x24, 0x2b));
  painter.setPen(Qt::NoPen);
  painter.setBrush(glass);
  painter.drawPath(car.windows);

  painter.setBrush(tone::Accent);
  painter.drawPath(car.stripe);

  // Head- and tail-lights.
  const qreal unit = car.unit;
  // The halo's radius: 14 units in the splash, 9.8 in the credits. Its gradient ends at alpha 0
  // there, so the disc has no visible edge.
  const qreal beam = 14 * unit * glow;
  QRadialGradient head(car.headlamp, beam);
  head.setColorAt(0, QColor(255, 244, 220, 230));
  head.setColorAt(0.15, QColor(255, 220, 170, 120));
  head.setColorAt(1, QColor(255, 200, 140, 0));
  painter.setBrush(head);
  painter.drawEllipse(car.headlamp, beam, beam);
  painter.setBrush(QColor(0xe0, 0x30, 0x20));
  painter.drawRoundedRect(QRectF(car.taillamp - QPointF(0.8 * unit, 1.2 * unit),
                                 QSizeF(1.6 * unit, 2.4 * unit)),
                          0.5 * unit, 0.5 * unit);

  for (const QPointF& wheel : {car.rearWheel, car.frontWheel}) {
    const qreal r = car.wheelRadius;
    painter.setBrush(QColor(0x0c, 0x0d, 0x10));
    painter.drawEllipse(wheel, r, r);
    QRadialGradient rim(wheel - QPointF(r * 0.2, r * 0.3), r * 0.75);
    rim.setColorAt(0, QColor(0xd8, 0xdc, 0xe2));
    rim.setColorAt(1, QColor(0x5a, 0x5e, 0x66));
    painter.setBrush(rim);
    painter.drawEllipse(wheel, r * 0.62, r * 0.62);
    painter.setPen(QPen(QColor(0x1a, 0x1c, 0x20), std::max(1.0, r * 0.12)));
    for (int i = 0; i < 5; ++i) {
      // Five spokes 72 degrees apart; y grows downwards, so subtracting a quarter turn points the
      // first one straight up.
      const double angle = i * 2 * M_PI / 5 - M_PI / 2;
      painter.drawLine(wheel + QPointF(std::cos(angle), std::sin(angle)) * r * 0.2,
                       wheel + QPointF(std::cos(angle), std::sin(angle)) * r * 0.58);
    }
    // Otherwise the spokes' pen would outline the hub and, on the next pass, the second wheel's
    // tyre.
    painter.setPen(Qt::NoPen);
    painter.setBrush(tone::Accent);
    painter.drawEllipse(wheel, r * 0.13, r * 0.13);
  }
  painter.restore();
}

void CentredText(QPainter& painter, qreal top, qreal width, const QString& text, const QFont& font,
                 const QColor& ink) {
  painter.setFont(font);
  painter.setPen(ink);
  // font must be sized in pixels, because pixelSize() is -1 for a font sized in points and the box
  // would get a negative height. The painter's font and pen stay changed afterwards.
  painter.drawText(QRectF(0, top, width, font.pixelSize() * 1.5), Qt::AlignHCenter | Qt::AlignTop,
                   text);
}

}  // namespace

QImage SplashPicture() {
  QImage image(350, 256, QImage::Format_RGB32);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  QRadialGradient studio(QPointF(175, 70), 260);
  studio.setColorAt(0, QColor(0x34, 0x38, 0x40));
  studio.setColorAt(0.5, QColor(0x1c, 0x1e, 0x23));
  studio.setColorAt(1, QColor(0x0b, 0x0c, 0x0f));
  // Covers every pixel, which a new QImage leaves uninitialised.
  painter.fillRect(image.rect(), studio);
  // The floor the car stands on: a faint horizon and its reflection.
  QLinearGradient floor(0, 142, 0, 256);
  floor.setColorAt(0, QColor(255, 255, 255, 14));
  floor.setColorAt(1, QColor(255, 255, 255, 0));
  painter.fillRect(QRectF(0, 142, 350, 114), floor);
  DrawAccentRule(painter, QRectF(30, 142, 290, 1));

  const CarDrawing car = CarInBox(QRectF(45, 56, 260, 88));
  PaintCar(painter, car, 1.0);

  const qreal capHeight = 26;
  DrawWordmark(painter, QPointF((350 - WordmarkWidth(capHeight)) / 2, 166), capHeight);
  CentredText(painter, 203, 350, QStringLiteral("Restyle your car, one photo at a time"),
              TextFont(11), tone::InkMuted);
  CentredText(painter, 232, 350, QStringLiteral("STARTING\u2026"), LabelFont(8), tone::InkDim);
  painter.setPen(tone::Void);
  painter.setBrush(Qt::NoBrush);
  // The outline adds the pen's one pixel to the size, so 349 x 255 gives a frame of 350 x 256.
  painter.drawRect(QRect(0, 0, 349, 255));
  return image;
}

QImage CreditsPicture() {
  QImage image(480, 200, QImage::Format_RGB32);
  image.fill(Qt::black);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  // A faint car behind the text, fading into the black around it.
  painter.setOpacity(0.28);
  PaintCar(painter, CarInBox(QRectF(120, 30, 240, 82)), 0.7);
  painter.setOpacity(1);
  // Clear within 110 pixels of its centre and solid black from 200 on. It goes down before the
  // wordmark and the text, so those keep their full colour.
  QRadialGradient fade(QPointF(240, 80), 200);
  fade.setColorAt(0.55, QColor(0, 0, 0, 0));
  fade.setColorAt(1, QColor(0, 0, 0, 255));
  painter.fillRect(image.rect(), fade);

  const qreal capHeight = 24;
  DrawWordmark(painter, QPointF((480 - WordmarkWidth(capHeight)) / 2, 112), capHeight);
  DrawAccentRule(painter, QRectF(140, 146, 200, 1));
  CentredText(painter, 156, 480, QStringLiteral("made with Qt, Mesa, DejaVu fonts, Font Awesome"),
              TextFont(12), tone::InkMuted);
  return image;
}

}  // namespace art
