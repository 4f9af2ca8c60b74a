/*
 * Turns a glyph description into one filled outline and paints it. GlyphPath asks RawGlyph for the
 * shape at roughly the height of the box: text from a font, a car or framed picture, or a
 * unit-square drawing scaled up. FitInto then measures that path, shrinks it if it is too big and
 * centres it, so the raw shapes may sit anywhere and overrun their square. A badge is cut into the
 * fitted path and joined to it. Parts are combined by path union and subtraction instead of layers
 * of paint, which lets DrawGlyph fill the result once in a single ink.
 */
#include "Glyphs.h"

#include <QPainterPathStroker>
#include <QPolygonF>
#include <QTransform>
#include <algorithm>
#include <cmath>

#include "CarShape.h"
#include "Palette.h"

namespace art {
namespace {

QPainterPath Disc(const QPointF& centre, qreal radius) {
  QPainterPath path;
  path.addEllipse(centre, radius, radius);
  return path;
}

QPainterPath Ring(const QPointF& centre, qreal outer, qreal inner) {
  return Disc(centre, outer).subtracted(Disc(centre, inner));
}

// Dash lengths are multiples of the stroke width, as QPainterPathStroker defines them, so they
// scale with `width`. Simplifying merges the parts of the outline that overlap, such as the
// crossing bars of Close, into one plain region for the unions and subtractions that follow.
QPainterPath Stroke(const QPainterPath& line, qreal width, Qt::PenCapStyle cap = Qt::RoundCap,
                    const QList<qreal>& dashes = {}) {
  QPainterPathStroker stroker;
  stroker.setWidth(width);
  stroker.setCapStyle(cap);
  stroker.setJoinStyle(Qt::RoundJoin);
  if (!dashes.isEmpty()) stroker.setDashPattern(dashes);
  return stroker.createStroke(line).simplified();
}

QPainterPath Polygon(std::initializer_list<QPointF> points, bool closed = true) {
  QPainterPath path;
  path.addPolygon(QPolygonF(QList<QPointF>(points)));
  // Filling would close the shape anyway, but a stroke would not: without this the right triangle
  // in UnitMirror would lack its third side.
  if (closed) path.closeSubpath();
  return path;
}

// The shapes of our own, drawn in a unit square.
QPainterPath UnitRim() {
  // A tyre round an alloy disc with five windows between the spokes.
  const QPointF c(0.5, 0.5);
  QPainterPath disc = Disc(c, 0.31);
  for (int i = 0; i < 5; ++i) {
    const QRectF outer(c - QPointF(0.25, 0.25), QSizeF(0.5, 0.5));
    const QRectF inner(c - QPointF(0.13, 0.13), QSizeF(0.26, 0.26));
    // Qt arc angles run counter-clockwise from three o'clock. Windows span 40 of every 72 degrees,
    // which leaves spokes of 32. The first window covers 106 to 146 and the last 34 to 74, so a
    // spoke stands centred on 90, straight up.
    const qreal start = 90 + i * 72 + 16;
    QPainterPath window;
    window.arcMoveTo(outer, start);
    window.arcTo(outer, start, 40);
    // The inner arc runs backwards so that the outline goes round the window instead of crossing
    // itself.
    window.arcTo(inner, start + 40, -40);
    window.closeSubpath();
    disc = disc.subtracted(window);
  }
  return Ring(c, 0.5, 0.38).united(disc.subtracted(Disc(c, 0.05)));
}

QPainterPath UnitArch() {
  // A flared trim over a tyre: the arch band ends in small feet.
  const QPointF hub(0.5, 0.62);
  QPainterPath band;
  const QRectF outer(hub - QPointF(0.5, 0.5), QSizeF(1.0, 1.0));
  const QRectF inner(hub - QPointF(0.39, 0.39), QSizeF(0.78, 0.78));
  band.arcMoveTo(outer, 180);
  // The negative sweep takes the arc over the top of the hub; the inner arc then returns the other
  // way to close a half ring.
  band.arcTo(outer, 180, -180);
  band.arcTo(inner, 0, 180);
  band.closeSubpath();
  QPainterPath feet;
  // The feet reach from -0.08 to 1.08, past the unit square. FitInto works from the real bounds,
  // so a box 20 wide and high scales the 23.2 wide arch by about 0.86.
  feet.addRect(QRectF(-0.08, hub.y() - 0.08, 0.2, 0.08));
  feet.addRect(QRectF(0.88, hub.y() - 0.08, 0.2, 0.08));
  const QPainterPath wheel = Ring(hub, 0.3, 0.17).united(Disc(hub, 0.08));
  return band.united(feet).united(wheel);
}

QPainterPath UnitOutline() {
  const QList<QPointF> corners{{0.1, 0.6}, {0.3, 0.16}, {0.74, 0.1},
                               {0.92, 0.46}, {0.6, 0.9}, {0.22, 0.86}};
  QPainterPath line;
  line.addPolygon(QPolygonF(corners));
  line.closeSubpath();
  QPainterPath path = Stroke(line, 0.075, Qt::FlatCap);
  for (const QPointF& corner : corners) path = path.united(Disc(corner, 0.09));
  return path;
}

QPainterPath UnitMirror() {
  QPainterPath axis;
  axis.moveTo(0.5, 0.02);
  axis.lineTo(0.5, 0.98);
  // Dashes of 1.5 and gaps of 1.2 stroke widths come to 0.09 and 0.072 of the square.
  QPainterPath path = Stroke(axis, 0.06, Qt::FlatCap, {1.5, 1.2});
  path = path.united(Polygon({{0.41, 0.14}, {0.41, 0.86}, {0.03, 0.86}}));
  const QPainterPath right = Polygon({{0.59, 0.14}, {0.59, 0.86}, {0.97, 0.86}});
  return path.united(Stroke(right, 0.07, Qt::FlatCap));
}

QPainterPath UnitCorners() {
  const QList<QPointF> corners{{0.16, 0.22}, {0.8, 0.1}, {0.88, 0.82}, {0.2, 0.9}};
  QPainterPath frame;
  frame.addPolygon(QPolygonF(corners));
  frame.closeSubpath();
  QPainterPath path = Stroke(frame, 0.06);
  for (const QPointF& corner : corners) {
    QPainterPath handle;
    handle.addRect(QRectF(corner - QPointF(0.1, 0.1), QSizeF(0.2, 0.2)));
    path = path.united(handle);
  }
  return path;
}

QPainterPath UnitGrain() {
  // Specks of several sizes, scattered as on a road, inside the round brush's rim.
  const struct {
    qreal x, y, r;
  } specks[] = {{0.36, 0.34, 0.075}, {0.6, 0.3, 0.055}, {0.66, 0.52, 0.08}, {0.42, 0.58, 0.06},
                {0.3, 0.5, 0.045},   {0.55, 0.7, 0.05},  {0.5, 0.45, 0.04}};
  // The specks must stay clear of the ring to read as separate dots. The one reaching furthest
  // ends about 0.29 from the centre, against the ring's inner edge at 0.38.
  QPainterPath path = Ring({0.5, 0.5}, 0.46, 0.38);
  for (const auto& s : specks) path = path.united(Disc({s.x, s.y}, s.r));
  return path;
}

QPainterPath UnitShape(Shape shape) {
  switch (shape) {
    case Shape::Rim: return UnitRim();
    case Shape::Arch: return UnitArch();
    case Shape::Outline: return UnitOutline();
    case Shape::Mirror: return UnitMirror();
    case Shape::Corners: return UnitCorners();
    case Shape::Square: {
      QPainterPath path;
      path.addRoundedRect(QRectF(0.14, 0.14, 0.72, 0.72), 0.06, 0.06);
      return path;
    }
    case Shape::Circle: return Disc({0.5, 0.5}, 0.4);
    case Shape::Grain: return UnitGrain();
    case Shape::Minimise: {
      QPainterPath path;
      path.addRect(QRectF(0.18, 0.62, 0.64, 0.16));
      return path;
    }
    case Shape::Close: {
      QPainterPath cross;
      cross.moveTo(0.22, 0.22);
      cross.lineTo(0.78, 0.78);
      cross.moveTo(0.78, 0.22);
      cross.lineTo(0.22, 0.78);
      return Stroke(cross, 0.15, Qt::SquareCap);
    }
    // The shapes that RawGlyph builds itself do not get here. An unhandled shape yields an empty
    // path, which FitInto passes on and DrawGlyph paints as nothing.
    default: return {};
  }
}

// Kept a little narrower than the box allows so that it weighs no more than the other icons.
QPainterPath CarIcon(const QRectF& box) {
  // The width comes from the height alone; FitInto narrows the result if the real box is tighter.
  const CarDrawing car = CarInBox(QRectF(0, 0, box.height() * 2.5, box.height()));
  QPainterPath path = car.body.subtracted(car.windows);
  for (const QPointF& wheel : {car.rearWheel, car.frontWheel})
    path = path.united(Ring(wheel, car.wheelRadius, car.wheelRadius * 0.42));
  return path;
}

// The corners of a frame round a subject, drawn open so the subject stays what is seen.
QPainterPath OpenCorners(const QRectF& frame, qreal arm, qreal width) {
  QPainterPath corners;
  for (const QPointF& corner : {frame.topLeft(), frame.topRight(), frame.bottomRight(), frame.bottomLeft()}) {
    // Arms point towards the middle of the frame: a corner left of the centre gets a positive dx,
    // one right of it a negative dx, and likewise for dy.
    const qreal dx = corner.x() < frame.center().x() ? arm : -arm;
    const qreal dy = corner.y() < frame.center().y() ? arm : -arm;
    corners.moveTo(corner + QPointF(dx, 0));
    corners.lineTo(corner);
    corners.lineTo(corner + QPointF(0, dy));
  }
  return Stroke(corners, width, Qt::FlatCap);
}

// The corners of a dragged box around the car.
QPainterPath FramedCarIcon(const QRectF& box) {
  const qreal h = box.height();
  const QPainterPath car = CarIcon(QRectF(0, 0, h * 1.4, h * 0.56));
  // The frame is laid round the car as drawn, not round the box, so the margin stays 0.2 of the
  // height whatever the car's proportions.
  const QRectF frame = car.boundingRect().adjusted(-0.2 * h, -0.2 * h, 0.2 * h, 0.2 * h);
  return car.united(OpenCorners(frame, 0.26 * h, 0.075 * h));
}

// A rim narrowed as a wheel turned away from the camera looks, in the corners of the
// frame the rim picture is mapped onto.
QPainterPath FittedRimIcon(const QRectF& box) {
  const qreal h = box.height();
  // Unequal scales squash the round rim to 0.68 by 0.86 of the height. With the margin and half
  // the stroke the picture is about 1.07 heights tall, so FitInto takes it down a little.
  const QPainterPath rim = QTransform::fromScale(0.68 * h, 0.86 * h).map(UnitRim());
  const QRectF frame = rim.boundingRect().adjusted(-0.07 * h, -0.07 * h, 0.07 * h, 0.07 * h);
  return rim.united(OpenCorners(frame, 0.2 * h, 0.07 * h));
}

// The raw glyph at an arbitrary scale and place; FitInto places it.
QPainterPath RawGlyph(const Glyph& glyph, const QRectF& box) {
  switch (glyph.shape) {
    case Shape::FontGlyph: {
      QPainterPath path;
      // Text is placed with its baseline at the origin, so the path lies mostly above y = 0 until
      // FitInto moves it into the box.
      path.addText(0, 0, IconFont(box.height()), QString(QChar(glyph.code)));
      return path;
    }
    case Shape::Text: {
      QPainterPath path;
      path.addText(0, 0, TitleFont(box.height() * 0.8), QString::fromUtf8(glyph.text));
      return path;
    }
    case Shape::Car: return CarIcon(box);
    case Shape::FramedCar: return FramedCarIcon(box);
    case Shape::FittedRim: return FittedRimIcon(box);
    default: {
      QTransform unit;
      unit.scale(box.height(), box.height());
      return unit.map(UnitShape(glyph.shape));
    }
  }
}

QPainterPath FitInto(const QPainterPath& raw, const QRectF& box) {
  const QRectF bounds = raw.boundingRect();
  // An empty path, for example from a blank text, has no size to divide by.
  if (bounds.isEmpty()) return raw;
  // The factor is capped at 1: a raw glyph smaller than the box keeps its size and is just
  // centred.
  const qreal scale =
      std::min({1.0, box.width() / bounds.width(), box.height() / bounds.height()});
  QTransform place;
  const QPointF shift = box.center() - bounds.center() * scale;
  // The scale declared after the translation acts first on the points, hence the shift computed
  // from the scaled centre. Rounding to half units, 3.3 becoming 3.5, keeps edges steady on the
  // pixel grid at the cost of up to 0.25 off centre.
  place.translate(std::round(shift.x() * 2) / 2, std::round(shift.y() * 2) / 2);
  place.scale(scale, scale);
  return place.map(raw);
}

QPainterPath BadgePath(Badge badge, const QPointF& centre, qreal diameter) {
  const qreal arm = diameter * 0.3, bar = diameter * 0.1;
  QPainterPath symbol;
  // Minus and Plus share this horizontal bar, 0.6 by 0.2 of the diameter; Plus adds an upright.
  if (badge != Badge::Cross) symbol.addRect(QRectF(-arm, -bar, 2 * arm, 2 * bar));
  if (badge == Badge::Plus) {
    QPainterPath upright;
    upright.addRect(QRectF(-bar, -arm, 2 * bar, 2 * arm));
    symbol = symbol.united(upright);
  }
  if (badge == Badge::Cross) {
    QPainterPath cross;
    cross.moveTo(-arm * 0.8, -arm * 0.8);
    cross.lineTo(arm * 0.8, arm * 0.8);
    cross.moveTo(arm * 0.8, -arm * 0.8);
    cross.lineTo(-arm * 0.8, arm * 0.8);
    symbol = Stroke(cross, 2 * bar, Qt::FlatCap);
  }
  QTransform to;
  to.translate(centre.x(), centre.y());
  // The symbol is a hole in the disc, so whatever lies behind the glyph shows through it.
  return Disc(centre, diameter / 2).subtracted(to.map(symbol));
}

}  // namespace

QPainterPath GlyphPath(const Glyph& glyph, const QRectF& box) {
  if (glyph.badge == Badge::None) return FitInto(RawGlyph(glyph, box), box);
  // The badge overlaps the glyph's lower right corner and the pair is centred together;
  // where the box is narrow the glyph shrinks to make room.
  const qreal diameter = std::min(box.width(), box.height()) * 0.52;
  // In a box 20 wide and high the diameter is 10.4 and the reach 5.72, which leaves the glyph a
  // width of 14.28.
  const qreal reach = diameter * 0.55;  // how far the badge sticks out to the right
  QPainterPath body = FitInto(RawGlyph(glyph, box), box.adjusted(0, 0, -reach, 0));
  QRectF drawn = body.boundingRect();
  const qreal shift = std::round(((box.center().x() - reach / 2) - drawn.center().x()) * 2) / 2;
  body.translate(shift, 0);
  // The badge is placed from `drawn`, so these bounds must move along with the body.
  drawn.translate(shift, 0);
  // The badge's right edge lands `reach` beyond the glyph. It hangs 0.2 of its diameter below the
  // glyph unless that would leave the box, when it rests on the box's lower edge.
  const QPointF centre(drawn.right() + reach - diameter / 2,
                       std::min(drawn.bottom() - diameter * 0.3, box.bottom() - diameter / 2));
  // This clears a gap round the badge, at least 1.2 units wide so that it survives at small sizes.
  // It must come before the union, or the glyph would fill the symbol's hole.
  body = body.subtracted(Disc(centre, diameter / 2 + std::max(1.2, diameter * 0.14)));
  return body.united(BadgePath(glyph.badge, centre, diameter));
}

void DrawGlyph(QPainter& painter, const QRectF& box, const Glyph& glyph, const QColor& ink) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(ink);
  painter.drawPath(GlyphPath(glyph, box));
  painter.restore();
}

}  // namespace art
