// Paints a sample car as a photo would show it: glossy paint that mirrors the sky above
// the shoulder and the ground below it, tinted glass, alloy wheels and the shadow the car
// throws on the ground.
#pragma once

#include <QColor>
#include <QPainter>

#include "SampleBodies.h"

namespace art {

struct Paintwork {
  QColor paint;    // the body colour in even light
  QColor sky;      // what the roof, glass and upper flanks mirror
  QColor ground;   // what the lower flanks mirror
  QColor calliper;  // brake callipers behind the spokes
  int spokes = 5;  // pairs of spokes per wheel
  bool darkRims = false;  // graphite alloy instead of bright silver
};

void PaintSampleCar(QPainter& painter, const BodyPlan& car, const Paintwork& look);

// One wheel: an alloy rim with twin spokes, the brake disc and calliper behind them, in a
// tyre of radius `tyre`. The rim's metal ends, and the rubber begins, at 0.7 x `tyre`.
inline constexpr qreal RimShareOfTyre = 0.7;
void PaintWheel(QPainter& painter, const QPointF& centre, qreal tyre, const Paintwork& look);

// A soft ellipse of shade, darkest in the middle: a car's shadow, the contact under a tyre.
void ShadeEllipse(QPainter& painter, const QPointF& centre, qreal rx, qreal ry, int alpha);

// Fills in white, antialiased, exactly what PaintSampleCar covers of the car itself: shell,
// glass and its surround, fittings, the dark wheel openings and the tyres; not the shadow
// on the ground nor the shade under the sill. The answer a silhouette finder is judged by.
void PaintSampleCarMask(QPainter& painter, const BodyPlan& car);

}  // namespace art
