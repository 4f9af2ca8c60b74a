// Shapes the catalogue pictures are built from.
#pragma once

#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <functional>

namespace art {

// A ring between two radii.
QPainterPath Ring(const QPointF& centre, qreal outer, qreal inner);
// A band along an elliptic arc of `rect`, from `startDeg` through `spanDeg` (Qt's angles:
// counter-clockwise, 0 at three o'clock), `width` thick in the middle and `endWidth` at
// both ends.
QPainterPath ArcBand(const QRectF& rect, qreal startDeg, qreal spanDeg, qreal width,
                     qreal endWidth);
// A stroke along `centre`(t), t from 0 to 1, whose width goes from `startWidth` to
// `endWidth` (shaped by `profile`(t) when given); the end is pointed when its width is 0.
QPainterPath Tapered(const std::function<QPointF(qreal)>& centre, qreal startWidth,
                     qreal endWidth, int steps = 48,
                     const std::function<qreal(qreal)>& profile = {});
// A cubic curve as a centre line for Tapered.
std::function<QPointF(qreal)> Cubic(QPointF a, QPointF b, QPointF c, QPointF d);
// A star with `points` tips.
QPainterPath Star(const QPointF& centre, qreal outer, qreal inner, int points, qreal turnDeg = -90);
// `shape` turned `degrees` about `centre`.
QPainterPath Turned(const QPainterPath& shape, const QPointF& centre, qreal degrees);

}  // namespace art
