#include "ProgramIcon.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "Glyphs.h"
#include "Palette.h"

namespace art {

QImage ProgramIcon(int side) {
  QImage icon(side, side, QImage::Format_ARGB32_Premultiplied);
  icon.fill(Qt::transparent);
  QPainter painter(&icon);
  painter.setRenderHint(QPainter::Antialiasing);

  // The plate fills the square less a hair, so its rim is not cut at small sizes.
  const qreal s = side;
  const QRectF plate(s * 0.03, s * 0.03, s * 0.94, s * 0.94);
  const qreal radius = s * 0.2;
  QLinearGradient ground(plate.topLeft(), plate.bottomLeft());
  ground.setColorAt(0, tone::MetalTop);
  ground.setColorAt(1, tone::Tray);
  painter.setPen(QPen(tone::Void, std::max(1.0, s / 48)));
  painter.setBrush(ground);
  painter.drawRoundedRect(plate, radius, radius);
  // A lit top edge, left out where it would be a smudge.
  if (side >= 32) {
    painter.setPen(QPen(QColor(255, 255, 255, 50), s / 64));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(plate.adjusted(s / 48, s / 48, -s / 48, -s / 48), radius, radius);
  }

  // Three slanted speed bars, as in the wordmark, over the car's roof.
  painter.setPen(Qt::NoPen);
  painter.setBrush(tone::Accent);
  const qreal barHeight = std::max(1.0, s * 0.07), slant = s * 0.06;
  for (int i = 0; i < 3; ++i) {
    const qreal top = s * 0.2 + i * barHeight * 1.6;
    const qreal left = s * (0.16 + 0.07 * i), right = s * (0.5 + 0.07 * i);
    QPainterPath bar;
    bar.moveTo(left + slant, top);
    bar.lineTo(right + slant, top);
    bar.lineTo(right, top + barHeight);
    bar.lineTo(left, top + barHeight);
    bar.closeSubpath();
    painter.drawPath(bar);
  }

  // The coupé across the lower part, in the accent with a lighter roof line.
  const QRectF carBox(s * 0.1, s * 0.46, s * 0.8, s * 0.4);
  QLinearGradient paint(carBox.topLeft(), carBox.bottomLeft());
  paint.setColorAt(0, tone::AccentHigh);
  paint.setColorAt(1, tone::AccentLow);
  painter.setBrush(paint);
  painter.drawPath(GlyphPath(Drawn(Shape::Car), carBox));
  painter.end();
  return icon;
}

}  // namespace art
