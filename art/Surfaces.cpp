/*
 * Paints the shared surfaces of the artwork from gradients, translucent overlays and slightly
 * inset shapes. FillBrushed works row by row on a QImage through a painter of its own, while the
 * other drawing functions take the caller's painter and leave its pen, brush and clip as they
 * found them. Larger pieces are built from smaller ones: the studio ground lays a light pool over
 * its wall, and slots and read-outs contain a tray. The wordmark's width and its drawing measure
 * the same text path, so a caller can centre the name first.
 */
#include "Surfaces.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>


namespace art {
namespace {

// A small integer hash: the streaks must look random but stay the same in every build.
quint32 Hash(quint32 value) {
  value ^= value >> 16;
  value *= 0x7feb352dU;
  value ^= value >> 15;
  value *= 0x846ca68bU;
  value ^= value >> 16;
  return value;
}

int Mix(int a, int b, qreal t) { return qRound(a + (b - a) * t); }

QPainterPath NamePath(qreal capHeight) {
  // DejaVu's capitals are 0.73 em high.
  QFont font = TitleFont(capHeight / 0.73);
  font.setLetterSpacing(QFont::AbsoluteSpacing, capHeight * 0.06);
  QPainterPath path;
  // The baseline is at y = 0, so the capitals lie at negative y; DrawWordmark relies on this when
  // it leans and places the path.
  path.addText(0, 0, font, QStringLiteral("RESTYLER"));
  return path;
}

// Negative because y grows downwards: a point 26 above the baseline, at y = -26, moves 5.2 to the
// right.
constexpr qreal kLean = -0.2;  // horizontal shift per unit of height

}  // namespace

void FillBrushed(QImage& image, const QRect& area, const QColor& top, const QColor& bottom,
                 quint32 seed, int streak) {
  // Rows outside the image are dropped before the gradient is spread, so top and bottom colour the
  // first and last rows actually drawn. No other painter may be active on the image during the
  // call.
  const QRect rect = area.intersected(image.rect());
  if (rect.isEmpty()) return;
  QPainter painter(&image);
  for (int y = rect.top(); y <= rect.bottom(); ++y) {
    const qreal t = rect.height() > 1 ? qreal(y - rect.top()) / (rect.height() - 1) : 0.0;
    // y counts from the image's top, so areas with the same seed and streak share one pattern of
    // rows. With streak 3 the remainder is 0 to 6 and jitter -3 to 3; streak must not be negative.
    const int jitter = int(Hash(seed * 7919U + quint32(y)) % quint32(2 * streak + 1)) - streak;
    const int fine = (Hash(seed + quint32(y) * 31U) & 3U) == 0 ? 1 : 0;
    // Halving truncates towards zero: jitter -3 to 3 becomes -1, -1, 0, 0, 0, 1, 1, and fine then
    // adds 1 in about a quarter of the rows.
    auto channel = [&](int a, int b) { return qBound(0, Mix(a, b, t) + jitter / 2 + fine, 255); };
    painter.setPen(QColor(channel(top.red(), bottom.red()), channel(top.green(), bottom.green()),
                          channel(top.blue(), bottom.blue())));
    painter.drawLine(rect.left(), y, rect.right(), y);
  }
}

void DrawLightPool(QPainter& painter, const QRectF& area, const QPointF& centre, qreal radius,
                   int alpha) {
  painter.save();
  // Narrows a clip the caller has set instead of replacing it.
  painter.setClipRect(area, Qt::IntersectClip);
  QRadialGradient pool(centre, radius);
  pool.setColorAt(0.0, QColor(255, 255, 255, alpha));
  pool.setColorAt(0.55, QColor(255, 255, 255, alpha / 3));
  pool.setColorAt(1.0, QColor(255, 255, 255, 0));
  painter.fillRect(area, pool);
  painter.restore();
}

void FillStudioGround(QPainter& painter, const QRectF& rect) {
  painter.save();
  QLinearGradient wall(rect.topLeft(), rect.bottomLeft());
  wall.setColorAt(0, QColor(0x25, 0x28, 0x2e));
  wall.setColorAt(0.62, QColor(0x1a, 0x1c, 0x21));
  wall.setColorAt(1, QColor(0x10, 0x11, 0x14));
  painter.fillRect(rect, wall);
  DrawLightPool(painter, rect, QPointF(rect.center().x(), rect.top() + rect.height() * 0.28),
                rect.width() * 0.55, 16);
  // Darker corners keep the eye on the middle.
  QRadialGradient vignette(rect.center(), std::hypot(rect.width(), rect.height()) / 2);
  // The radius is half the diagonal, so the darkest value lands on the corners: on 400 x 300 it is
  // 250, clear up to 150 from the centre and at alpha 45 halfway down the left and right edges.
  vignette.setColorAt(0.6, QColor(0, 0, 0, 0));
  vignette.setColorAt(1, QColor(0, 0, 0, 90));
  painter.fillRect(rect, vignette);
  painter.restore();
}

void DrawSliderSlot(QPainter& painter, const QRectF& slot, bool vertical, qreal step) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QColor(255, 255, 255, 22));
  if (vertical) {
    // step must be above 0, as nothing else moves the loop on. The half pixel centres each
    // one-pixel tick on a pixel row when the slot lies on whole coordinates.
    for (qreal y = slot.top() + 2; y <= slot.bottom() - 2; y += step) {
      painter.drawLine(QPointF(slot.left() - 5, y + 0.5), QPointF(slot.left() - 2, y + 0.5));
      painter.drawLine(QPointF(slot.right() + 2, y + 0.5), QPointF(slot.right() + 5, y + 0.5));
    }
  } else {
    for (qreal x = slot.left() + 2; x <= slot.right() - 2; x += step)
      painter.drawLine(QPointF(x + 0.5, slot.bottom() + 2), QPointF(x + 0.5, slot.bottom() + 4));
  }
  painter.restore();
  DrawTray(painter, slot, std::min(slot.width(), slot.height()) / 2, tone::Void);
}

void DrawTray(QPainter& painter, const QRectF& rect, qreal radius, const QColor& fill) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  // The lip: a light line just below the opening.
  painter.setBrush(QColor(255, 255, 255, 16));
  painter.drawRoundedRect(rect.adjusted(-1, -1, 1, 1.5), radius + 1, radius + 1);
  painter.setBrush(tone::Void);
  // Ends a pixel higher than the lip beneath it, so the light is left showing between 0.5 and 1.5
  // below the opening.
  painter.drawRoundedRect(rect.adjusted(-1, -1, 1, 0.5), radius + 1, radius + 1);
  painter.setBrush(fill);
  painter.drawRoundedRect(rect, radius, radius);
  // The shadow the top edge throws into the tray.
  QPainterPath inside;
  inside.addRoundedRect(rect, radius, radius);
  // Without the clip the square-cornered fillRect would shade outside the rounded corners.
  painter.setClipPath(inside, Qt::IntersectClip);
  QLinearGradient shade(rect.topLeft(), rect.topLeft() + QPointF(0, 5));
  shade.setColorAt(0, QColor(0, 0, 0, 110));
  shade.setColorAt(1, QColor(0, 0, 0, 0));
  painter.fillRect(rect, shade);
  painter.restore();
}

void DrawPlate(QPainter& painter, const QRectF& rect, qreal radius, const QColor& top,
               const QColor& bottom) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(tone::Void);
  painter.drawRoundedRect(rect, radius, radius);
  QLinearGradient face(rect.topLeft(), rect.bottomLeft());
  face.setColorAt(0, top);
  face.setColorAt(1, bottom);
  painter.setBrush(face);
  painter.drawRoundedRect(rect.adjusted(1, 1, -1, -1), radius - 1, radius - 1);
  painter.setPen(QPen(QColor(255, 255, 255, 30), 1));
  painter.setBrush(Qt::NoBrush);
  // Starts and ends a radius in, to stay off the curved corners.
  painter.drawLine(QPointF(rect.left() + radius, rect.top() + 1.5),
                   QPointF(rect.right() - radius, rect.top() + 1.5));
  painter.restore();
}

void DrawEngraved(QPainter& painter, const QRectF& rect, const QString& text, const QFont& font,
                  int flags, const QColor& ink) {
  painter.save();
  painter.setFont(font);
  painter.setPen(QColor(255, 255, 255, 18));
  painter.drawText(rect.translated(0, 1), flags, text);
  painter.setPen(ink);
  painter.drawText(rect, flags, text);
  painter.restore();
}

void DrawReadout(QPainter& painter, const QRectF& rect) {
  DrawTray(painter, rect.adjusted(-2, -2, 2, 2), 3);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  QLinearGradient glow(rect.topLeft(), rect.bottomLeft());
  glow.setColorAt(0, tone::LcdTop);
  glow.setColorAt(1, tone::LcdBottom);
  painter.setBrush(glow);
  painter.drawRoundedRect(rect, 2, 2);
  // A glass reflection across the upper half.
  QLinearGradient glass(rect.topLeft(), QPointF(rect.left(), rect.center().y()));
  glass.setColorAt(0, QColor(255, 255, 255, 70));
  glass.setColorAt(1, QColor(255, 255, 255, 0));
  painter.setBrush(glass);
  // Ends at the middle, where the gradient reaches alpha 0, so no lower edge shows.
  painter.drawRoundedRect(rect.adjusted(1, 1, -1, -rect.height() / 2), 1.5, 1.5);
  painter.restore();
}

void DrawAccentRule(QPainter& painter, const QRectF& rect) {
  QLinearGradient rule(rect.topLeft(), rect.topRight());
  rule.setColorAt(0, QColor(tone::Accent.red(), tone::Accent.green(), tone::Accent.blue(), 0));
  rule.setColorAt(0.2, tone::Accent);
  rule.setColorAt(0.8, tone::Accent);
  rule.setColorAt(1, QColor(tone::Accent.red(), tone::Accent.green(), tone::Accent.blue(), 0));
  painter.fillRect(rect, rule);
}

qreal WordmarkWidth(qreal capHeight) {
  // 1.45 cap heights is where DrawWordmark starts the name, so the two must change together.
  return capHeight * 1.45 + NamePath(capHeight).boundingRect().width();
}

void DrawWordmark(QPainter& painter, const QPointF& topLeft, qreal capHeight, const QColor& ink) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  // Speed bars: parallelograms leaning like the letters, fading towards the back.
  const qreal bar = capHeight * 0.26;
  const qreal gap = capHeight * 0.14;
  for (int i = 0; i < 3; ++i) {
    // Taking off the negative kLean moves the top to the right, so that the first bar's foot
    // begins at topLeft.x. The three bars span 1.26 cap heights, leaving 0.19 before the name.
    const qreal left = topLeft.x() + i * (bar + gap) - kLean * capHeight;
    QPolygonF slant;
    slant << QPointF(left, topLeft.y()) << QPointF(left + bar, topLeft.y())
          << QPointF(left + bar + kLean * capHeight, topLeft.y() + capHeight)
          << QPointF(left + kLean * capHeight, topLeft.y() + capHeight);
    QColor colour = tone::Accent;
    colour.setAlpha(110 + 70 * i);
    painter.setBrush(colour);
    painter.drawPolygon(slant);
  }
  QPainterPath name = NamePath(capHeight);
  const QRectF bounds = name.boundingRect();
  QTransform lean;
  // Calls on a QTransform act in reverse: points are sheared about the baseline first and then
  // moved, so the lean does not shift the feet of the letters.
  lean.translate(topLeft.x() + capHeight * 1.45 - bounds.left(), topLeft.y() + capHeight);
  lean.shear(kLean, 0);
  painter.setBrush(ink);
  painter.drawPath(lean.map(name));
  painter.restore();
}

}  // namespace art
