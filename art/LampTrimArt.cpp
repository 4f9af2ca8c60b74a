// Lamp trims: the brows laid along the top of a headlamp, curved strips in chrome or
// black that thin out towards both ends or sweep into a point.
#include <cmath>

#include "CatalogueArt.h"
#include "ElementKit.h"
#include "ElementPaths.h"

namespace art {
namespace {

struct BrowStyle {
  const Finish* finish;
  qreal bow;        // how far the middle rises, as a share of the height
  qreal thickness;  // in the middle, as a share of the height
  qreal sweep;      // > 0: the strip grows towards its right end instead of peaking mid-way
  bool doubled;
};

QPainterPath Brow(const QRectF& a, const BrowStyle& s, qreal offset, qreal scale) {
  const qreal h = a.height();
  const auto centre = Cubic(QPointF(a.left() + h * 0.1, a.bottom() - h * 0.25 + offset),
                            QPointF(a.left() + a.width() * 0.3, a.bottom() - h * (0.25 + s.bow) + offset),
                            QPointF(a.right() - a.width() * 0.3, a.bottom() - h * (0.25 + s.bow) + offset),
                            QPointF(a.right() - h * 0.1, a.bottom() - h * 0.25 + offset - s.sweep * h * 0.3));
  return Tapered(centre, 0, 0, 96, [&](qreal t) {
    const qreal peak = std::pow(std::sin(t * M_PI), 0.45);
    const qreal lean = 1 + s.sweep * (t - 0.5) * 1.6;
    return h * s.thickness * scale * peak * lean;
  });
}

ElementArt LampTrim(const QString& name, BrowStyle s) {
  return {name, QSize(512, 256), QSize(480, 150), [s](QPainter& p, const QRectF& a) {
            const QRectF room = a.adjusted(4, 6, -4, -8);
            QPainterPath strip = Brow(room, s, 0, 1);
            if (s.doubled) strip = strip.united(Brow(room, s, room.height() * s.thickness * 0.9, 0.45));
            SoftShadow(p, strip, QPointF(3, 6), 9, 170);
            const QRectF b = strip.boundingRect();
            p.fillPath(strip, MetalAcross(*s.finish, b.topLeft(), b.bottomLeft()));
            Bevel(p, strip, 4, 170, 150);
            Glint(p, strip, QPointF(b.left() + b.width() * 0.25, b.top() + b.height() * 0.28),
                  QPointF(b.left() + b.width() * 0.55, b.top() + b.height() * 0.2), 6, 200);
          }};
}

}  // namespace

std::vector<ElementArt> LampTrimArt() {
  return {
      LampTrim("chromebrow", {&finish::Chrome, 0.35, 0.36, 0, false}),
      LampTrim("blackbrow", {&finish::Black, 0.35, 0.42, 0, false}),
      LampTrim("angrychrome", {&finish::Chrome, 0.2, 0.34, 0.9, false}),
      LampTrim("angryblack", {&finish::Black, 0.2, 0.42, 0.9, false}),
      LampTrim("flatsilver", {&finish::Silver, 0.12, 0.31, 0, false}),
      LampTrim("doublechrome", {&finish::Chrome, 0.32, 0.28, 0, true}),
      LampTrim("highgunmetal", {&finish::Gunmetal, 0.5, 0.31, 0.3, false}),
      LampTrim("thinchrome", {&finish::Chrome, 0.28, 0.17, 0, false}),
      LampTrim("satinsweep", {&finish::Satin, 0.25, 0.39, 0.6, true}),
  };
}

}  // namespace art
