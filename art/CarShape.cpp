/*
 * Builds the car from fixed outlines in its own small grid and maps them into the box the caller
 * gives. Shell, Glasshouse and Swage return paths in grid units, and CarInBox applies one
 * transform to them and to the wheel and lamp points, so the parts stay aligned at any size. A
 * change to a grid constant moves the arches and the wheels together.
 */
#include "CarShape.h"

#include <QTransform>
#include <cmath>

namespace art {
namespace {

// The drawing lives in a 100 x 34 grid, ground at y = 34.
constexpr qreal kWheelY = 26.5;
// The tyre is 1.9 units smaller than the arch, which leaves a visible gap around it.
constexpr qreal kRearX = 20, kFrontX = 80;
constexpr qreal kArch = 9.5, kTyre = 7.6;

QRectF ArchRect(qreal centreX) {
  return QRectF(centreX - kArch, kWheelY - kArch, 2 * kArch, 2 * kArch);
}

QPainterPath Shell() {
  // Each arch starts and ends 1.5 units below the axle so that the sill meets it cleanly.
  const qreal dip = std::asin(1.5 / kArch) * 180.0 / M_PI;
  QPainterPath path;
  path.moveTo(5, 28.5);
  path.cubicTo(2.4, 27.6, 1.8, 23, 2.4, 19.5);      // tail
  path.cubicTo(2.6, 17.6, 3.4, 16.6, 5, 16.2);      // duck-tail lip
  path.lineTo(12, 15.4);
  path.cubicTo(20, 12.5, 30, 7.8, 40, 6.6);         // fastback
  path.cubicTo(46, 5.9, 52, 5.9, 56, 6.6);          // roof
  path.cubicTo(60, 7.6, 64, 10.4, 68, 12.9);        // windscreen
  path.cubicTo(78, 13.9, 88, 14.9, 94.5, 16.6);     // bonnet
  path.cubicTo(97.6, 17.6, 98.9, 20.4, 98.7, 23.2); // nose
  path.cubicTo(98.5, 26.4, 97, 28, 94.5, 28);
  // The sill at 28 is 1.5 below the axle at 26.5, so dip is about 9.1 degrees and the line ends at
  // x = 89.4, just where the arc begins. If the sill height changes, the 1.5 must change with it,
  // or a step appears.
  path.lineTo(kFrontX + kArch * std::cos(dip * M_PI / 180), 28);
  path.arcTo(ArchRect(kFrontX), -dip, 180 + 2 * dip);
  path.lineTo(kRearX + kArch * std::cos(dip * M_PI / 180), 28);
  path.arcTo(ArchRect(kRearX), -dip, 180 + 2 * dip);
  path.closeSubpath();
  return path;
}

// Two panes with a gap from 45.6 to 47.6, where the body shows through as the pillar.
QPainterPath Glasshouse() {
  QPainterPath rear;
  rear.moveTo(21, 13.3);
  rear.cubicTo(28, 10.4, 34, 8.4, 41, 7.9);
  rear.lineTo(45.6, 7.7);
  rear.lineTo(45.6, 13.3);
  rear.closeSubpath();
  QPainterPath front;
  front.moveTo(47.6, 7.7);
  front.lineTo(54.5, 7.8);
  front.cubicTo(57.6, 8.4, 60.6, 10.6, 63.6, 13.3);
  front.lineTo(47.6, 13.3);
  front.closeSubpath();
  return rear.united(front);
}

QPainterPath Swage() {
  QPainterPath line;
  line.moveTo(2, 17.4);
  line.cubicTo(30, 16.6, 70, 16.4, 99, 18.6);
  line.lineTo(99, 19.7);
  line.cubicTo(70, 17.6, 30, 17.8, 2, 18.6);
  line.closeSubpath();
  // The band is drawn past both ends of the car and cut to the shell, so it follows the outline of
  // nose and tail.
  return line.intersected(Shell());
}

}  // namespace

CarDrawing CarInBox(const QRectF& box) {
  // The tighter side decides: a 200 x 100 box gives min(2, 2.94) = 2, so the car is 200 x 68 and
  // the spare height stays above it.
  const qreal scale = std::min(box.width() / 100.0, box.height() / 34.0);
  const QPointF origin(box.center().x() - 50 * scale, box.bottom() - 34 * scale);
  QTransform place;
  place.translate(origin.x(), origin.y());
  place.scale(scale, scale);
  CarDrawing car;
  car.body = place.map(Shell());
  car.windows = place.map(Glasshouse());
  car.stripe = place.map(Swage());
  car.rearWheel = place.map(QPointF(kRearX, kWheelY));
  car.frontWheel = place.map(QPointF(kFrontX, kWheelY));
  car.wheelRadius = kTyre * scale;
  car.headlamp = place.map(QPointF(97.2, 19.2));
  car.taillamp = place.map(QPointF(3.2, 18.4));
  car.unit = scale;
  return car;
}

}  // namespace art
