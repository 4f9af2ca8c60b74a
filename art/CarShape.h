// The side view of a coupé that the splash, the credits and the body icon share.
#pragma once

#include <QPainterPath>
#include <QPointF>
#include <QRectF>

namespace art {

struct CarDrawing {
  QPainterPath body;     // the shell with the wheel arches cut out, windows included
  QPainterPath windows;  // the glasshouse, to be drawn over the body
  QPainterPath stripe;   // a swage line along the flank
  QPointF rearWheel, frontWheel;
  qreal wheelRadius = 0;
  QPointF headlamp, taillamp;
  qreal unit = 1;  // one hundredth of the car's length
};

// The car facing right, as large as fits the box, standing on its lower edge, centred.
CarDrawing CarInBox(const QRectF& box);

// Its width for a given height.
constexpr qreal CarAspect = 100.0 / 34.0;

}  // namespace art
