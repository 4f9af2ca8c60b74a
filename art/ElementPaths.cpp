/*
 * Builds the outlines that the pictures fill or stroke; nothing is painted here. Tapered is the
 * general tool: it samples a centre line given as a function and lays a width across it, and both
 * ArcBand and the curves from Cubic serve as such lines. Angles are in degrees, and y grows
 * downwards as in Qt.
 */
#include "ElementPaths.h"

#include <QPolygonF>
#include <QTransform>
#include <cmath>

namespace art {

QPainterPath Ring(const QPointF& centre, qreal outer, qreal inner) {
  QPainterPath ring;
  ring.addEllipse(centre, outer, outer);
  ring.addEllipse(centre, inner, inner);  // odd-even fill leaves the middle open
  return ring;
}

QPainterPath ArcBand(const QRectF& rect, qreal startDeg, qreal spanDeg, qreal width,
                     qreal endWidth) {
  const QPointF c = rect.center();
  const qreal rx = rect.width() / 2, ry = rect.height() / 2;
  return Tapered(
      [=](qreal t) {
        // Subtracting the sine turns the arc counter-clockwise although y grows downwards.
        const qreal a = (startDeg + spanDeg * t) * M_PI / 180;
        return QPointF(c.x() + rx * std::cos(a), c.y() - ry * std::sin(a));
      },
      endWidth, endWidth, 96, [=](qreal t) {
        // The profile replaces the linear widths. With width 10 and endWidth 2 it gives 2 at the
        // ends, about 8.7 at t = 0.25 and 10 in the middle.
        const qreal s = std::sin(t * M_PI);
        return endWidth + (width - endWidth) * std::sqrt(s);
      });
}

QPainterPath Tapered(const std::function<QPointF(qreal)>& centre, qreal startWidth,
                     qreal endWidth, int steps, const std::function<qreal(qreal)>& profile) {
  QPolygonF left, right;
  for (int i = 0; i <= steps; ++i) {
    // steps must be at least 1, as it divides here.
    const qreal t = qreal(i) / steps;
    const QPointF p = centre(t);
    // The direction comes from half a step to either side, clamped so that centre is never asked
    // for t outside 0 to 1.
    const QPointF ahead = centre(std::min(1.0, t + 0.5 / steps));
    const QPointF behind = centre(std::max(0.0, t - 0.5 / steps));
    QPointF d = ahead - behind;
    const qreal len = std::hypot(d.x(), d.y());
    if (len > 0) d /= len;
    const QPointF normal(-d.y(), d.x());
    const qreal w = (profile ? profile(t) : startWidth + (endWidth - startWidth) * t) / 2;
    left << p + normal * w;
    // Prepending makes the right side run backwards, so joining the two lists gives one closed
    // outline.
    right.prepend(p - normal * w);
  }
  QPainterPath path;
  path.addPolygon(left + right);
  path.closeSubpath();
  return path.simplified();
}

std::function<QPointF(qreal)> Cubic(QPointF a, QPointF b, QPointF c, QPointF d) {
  return [=](qreal t) {
    const qreal u = 1 - t;
    return a * (u * u * u) + b * (3 * u * u * t) + c * (3 * u * t * t) + d * (t * t * t);
  };
}

QPainterPath Star(const QPointF& centre, qreal outer, qreal inner, int points, qreal turnDeg) {
  QPolygonF star;
  for (int i = 0; i < 2 * points; ++i) {
    // Tips and notches alternate: 5 points give 10 corners 36 degrees apart, the first a tip.
    const qreal a = (turnDeg + 180.0 * i / points) * M_PI / 180;
    const qreal r = i % 2 == 0 ? outer : inner;
    star << centre + QPointF(std::cos(a), std::sin(a)) * r;
  }
  QPainterPath path;
  path.addPolygon(star);
  path.closeSubpath();
  return path;
}

QPainterPath Turned(const QPainterPath& shape, const QPointF& centre, qreal degrees) {
  QTransform t;
  // Qt applies the last call first: centre to origin, turn, then back.
  t.translate(centre.x(), centre.y());
  t.rotate(degrees);
  t.translate(-centre.x(), -centre.y());
  return t.map(shape);
}

}  // namespace art
