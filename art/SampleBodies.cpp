/*
 * Builds the side-view geometry of three cars as painter paths and measurements; nothing is
 * painted here. A car is laid out in grid units with y growing downwards, and one uniform
 * transform then moves its parts into the caller's box. For the hatchback and the estate the shell
 * comes first, because the crease, the lamps and much of the trim are clipped to it, and Build
 * then maps the parts and gathers them in a BodyPlan. The coupé goes the other way round: CarInBox
 * delivers it already placed, and its body is mapped back to the grid so that its details can be
 * clipped there.
 */
#include "SampleBodies.h"

#include <QTransform>
#include <algorithm>
#include <cmath>

namespace art {
namespace {

// Every car is drawn in a grid 100 units long, ground at the grid's height, and then
// placed like CarInBox places the coupé.
struct Grid {
  // For the hatchback and the estate, wheelY plus tyre equals height (27.3 + 7.7 = 35 and 24.8 +
  // 7.2 = 32), which stands the tyres on the ground line; change one of the three and another must
  // follow. The arch must stay larger than kSillDrop, or CloseOverArches has no angle to compute.
  qreal height;
  qreal rearX, frontX, wheelY;  // wheel centres
  qreal tyre, arch;             // radii
};

// The sill meets each arch this far below the axle.
constexpr qreal kSillDrop = 1.5;

// The smaller ratio wins, so the car fits both ways. A point is scaled first and shifted second,
// although the calls read the other way round. A 400 x 68 box at the origin with a grid height of
// 34 gives min(4, 2) = 2 and a shift of (100, 0), so the car covers x 100 to 300.
QTransform Place(const QRectF& box, qreal gridHeight) {
  const qreal scale = std::min(box.width() / 100.0, box.height() / gridHeight);
  QTransform place;
  place.translate(box.center().x() - 50 * scale, box.bottom() - gridHeight * scale);
  place.scale(scale, scale);
  return place;
}

// Half the height as corner radius turns both ends into semicircles, as long as w is at least h.
QPainterPath Rounded(qreal x, qreal y, qreal w, qreal h) {
  QPainterPath path;
  path.addRoundedRect(QRectF(x, y, w, h), h / 2, h / 2);
  return path;
}

QPainterPath Box(qreal x, qreal y, qreal w, qreal h) {
  QPainterPath path;
  path.addRect(QRectF(x, y, w, h));
  return path;
}

// Closes a profile that runs from the rear bumper over the roof to the front bumper by
// running back along the sill, cutting both wheel arches.
QPainterPath CloseOverArches(QPainterPath profile, const Grid& grid) {
  // The sill cuts the arch circle below its centre: dip is the angle from the axle down to that
  // cut, reach is half the chord there. The hatchback's arch of 9.6 gives a dip of about 9 degrees
  // and a reach of about 9.48, so its front arch opens from x 71.52 to 90.48.
  const qreal dip = std::asin(kSillDrop / grid.arch) * 180.0 / M_PI;
  const qreal reach = std::sqrt(grid.arch * grid.arch - kSillDrop * kSillDrop);
  const qreal sill = grid.wheelY + kSillDrop;
  // The profile arrives at the front bumper, so the front arch has to be cut first. Qt counts
  // angles anticlockwise from three o'clock: the arc starts dip below the axle on the front side,
  // passes over the wheel and ends dip below it on the rear side. The lineTo already lands on the
  // arc's start, so arcTo adds no joining line.
  for (qreal centre : {grid.frontX, grid.rearX}) {
    profile.lineTo(centre + reach, sill);
    profile.arcTo(QRectF(centre - grid.arch, grid.wheelY - grid.arch, 2 * grid.arch, 2 * grid.arch),
                  -dip, 180 + 2 * dip);
  }
  profile.closeSubpath();
  return profile;
}

// A crease along the flank from tail to nose, given its upper edge at both ends and in the
// middle, one unit deep.
QPainterPath Swage(qreal tailY, qreal middleY, qreal noseY, const QPainterPath& shell) {
  // middleY is the height of the control points, so the curve is only drawn towards it. The
  // hatchback's 17.6, 16.8 and 18.8 put the upper edge at (17.6 + 18.8) / 8 + 0.75 * 16.8 = 17.15
  // halfway along. The ends reach almost to the edge of the grid and are cut back to the shell at
  // the end.
  QPainterPath line;
  line.moveTo(1, tailY);
  line.cubicTo(30, middleY, 70, middleY, 99.5, noseY);
  line.lineTo(99.5, noseY + 1);
  line.cubicTo(70, middleY + 0.8, 30, middleY + 0.8, 1, tailY + 1);
  line.closeSubpath();
  return line.intersected(shell);
}

// Grid-space parts of a car other than its shell, glass and crease.
struct Details {
  // Still a grid height, unlike BodyPlan::beltY, which Assemble derives from it.
  qreal beltY = 0;
  QPainterPath shutLines, blackout, trim, handles, mirror, headlamp, taillamp;
};

// The shape comes in picture coordinates and the details in grid units, so place must be the
// transform that the shape was drawn with, or lamps and gaps drift off the body. The x of 0 in the
// two mapped points is arbitrary, because place neither rotates nor shears.
BodyPlan Assemble(const CarDrawing& shape, const QTransform& place, const Grid& grid,
                  const Details& details) {
  BodyPlan plan;
  plan.shape = shape;
  plan.archRadius = grid.arch * shape.unit;
  plan.sillY = place.map(QPointF(0, grid.wheelY + kSillDrop)).y();
  plan.beltY = place.map(QPointF(0, details.beltY)).y();
  plan.shutLines = place.map(details.shutLines);
  plan.blackout = place.map(details.blackout);
  plan.trim = place.map(details.trim);
  plan.handles = place.map(details.handles);
  plan.mirror = place.map(details.mirror);
  plan.headlamp = place.map(details.headlamp);
  plan.taillamp = place.map(details.taillamp);
  return plan;
}

// The horizontal scale m11 serves as the unit for both directions because Place scales evenly. The
// lamps become single points here, the centres of their bounding boxes after clipping; their
// outlines travel separately through Assemble.
CarDrawing Drawing(const QTransform& place, const Grid& grid, const QPainterPath& shell,
                   const QPainterPath& glass, const QPainterPath& swage, const Details& details) {
  CarDrawing car;
  car.body = place.map(shell);
  car.windows = place.map(glass);
  car.stripe = place.map(swage);
  car.rearWheel = place.map(QPointF(grid.rearX, grid.wheelY));
  car.frontWheel = place.map(QPointF(grid.frontX, grid.wheelY));
  car.unit = place.m11();
  car.wheelRadius = grid.tyre * car.unit;
  car.headlamp = place.map(details.headlamp.boundingRect().center());
  car.taillamp = place.map(details.taillamp.boundingRect().center());
  return car;
}

// --- the coupé: CarShape's grid is 100 x 34 ---------------------------------------------

constexpr Grid kCoupe{34, 20, 80, 26.5, 7.6, 9.5};

Details CoupeDetails(const QPainterPath& shell) {
  Details d;
  d.beltY = 13.3;
  // Each moveTo begins a separate open line, so the gaps are not joined to one another. The door
  // lines stop at 27.9, just above the sill at 26.5 + 1.5 = 28.
  QPainterPath& shut = d.shutLines;
  shut.moveTo(66.4, 13.4);  // door, front edge
  shut.cubicTo(67.3, 17, 67.5, 22, 67.1, 27.9);
  shut.moveTo(46.6, 13.3);  // door, rear edge
  shut.cubicTo(46.2, 18, 46.4, 23, 47.1, 27.9);
  shut.moveTo(93.6, 17.4);  // front bumper
  shut.cubicTo(93.2, 20.5, 92.2, 22.6, 90.6, 23.6);
  shut.addEllipse(QPointF(30, 15.2), 1.1, 1.1);  // fuel flap
  d.blackout = Box(45.6, 7.7, 2, 5.6);
  // The clip comes last in the chain and so applies to the sill strip and both bumper pieces,
  // which are plain shapes that may overshoot the outline.
  d.trim = Box(29, 26.6, 42, 2).united(Rounded(91.5, 24.6, 8, 2.6)).united(Box(0, 25.6, 8.5, 4))
               .intersected(shell);
  d.handles = Rounded(49, 14.9, 4.2, 0.85);
  d.mirror.moveTo(61.6, 13.4);
  d.mirror.lineTo(62.1, 11.3);
  d.mirror.cubicTo(62.6, 10.2, 65.6, 10.1, 66.3, 11.1);
  d.mirror.cubicTo(66.7, 11.9, 66.2, 13.1, 65, 13.35);
  d.mirror.closeSubpath();
  d.headlamp.moveTo(88.6, 15.9);
  d.headlamp.lineTo(95.2, 16.8);
  d.headlamp.cubicTo(97.2, 17.5, 98.2, 18.7, 98.5, 20.1);
  d.headlamp.lineTo(96.4, 20.5);
  d.headlamp.cubicTo(93, 19.6, 90.5, 18.5, 88.9, 17.4);
  d.headlamp.closeSubpath();
  // Clipping lets the lamp's outer edge follow the nose exactly, so the points above need not
  // match the shell's curve.
  d.headlamp = d.headlamp.intersected(shell);
  d.taillamp.moveTo(2.3, 19.4);
  d.taillamp.lineTo(2.8, 17.3);
  d.taillamp.cubicTo(3.4, 16.7, 4.4, 16.4, 5.4, 16.3);
  d.taillamp.lineTo(11, 15.6);
  d.taillamp.lineTo(11.2, 16.7);
  d.taillamp.cubicTo(8, 17.6, 5.5, 18.6, 3.6, 19.7);
  d.taillamp.closeSubpath();
  d.taillamp = d.taillamp.intersected(shell);
  return d;
}

// --- the hatchback: short and upright, 100 x 35 -----------------------------------------

constexpr Grid kHatchback{35, 17, 81, 27.3, 7.7, 9.6};

QPainterPath HatchbackShell() {
  QPainterPath p;
  p.moveTo(5, 29.2);
  p.cubicTo(2.6, 29, 1.7, 27, 1.7, 24.5);       // rear bumper
  p.lineTo(1.8, 19);
  p.cubicTo(1.9, 16.5, 2.4, 14, 3.4, 12);       // tailgate
  p.cubicTo(4.8, 9, 6.6, 6.2, 8.6, 4.4);        // rear screen
  p.cubicTo(9.6, 3.5, 11.6, 3.0, 15, 2.9);      // spoiler lip
  p.cubicTo(28, 2.4, 42, 2.3, 50, 3.0);         // roof
  p.cubicTo(56, 4.3, 65, 9.6, 70, 13.2);        // windscreen
  p.cubicTo(79, 14.2, 89, 15.3, 94.8, 16.8);    // bonnet
  p.cubicTo(97.9, 17.8, 98.9, 20, 98.9, 23);    // nose
  p.cubicTo(98.9, 27, 98.3, 29, 95, 29.1);
  return CloseOverArches(p, kHatchback);
}

// The panes leave a gap from x 38.4 to 40.4, which the blackout box in HatchbackDetails fills;
// move the edge of a pane and that box has to move too.
QPainterPath HatchbackGlass() {
  QPainterPath door;
  door.moveTo(40.4, 4.4);
  door.lineTo(50, 4.3);
  door.cubicTo(55, 5.4, 62.5, 9.6, 67, 13.0);
  door.lineTo(40.4, 13.4);
  door.closeSubpath();
  // The quarter light tapers under a thick rear pillar.
  QPainterPath quarter;
  quarter.moveTo(18.6, 4.5);
  quarter.lineTo(38.4, 4.4);
  quarter.lineTo(38.4, 13.4);
  quarter.lineTo(15, 12.5);
  quarter.cubicTo(13, 12.4, 12.4, 11.6, 13, 10.6);
  quarter.closeSubpath();
  return door.united(quarter);
}

Details HatchbackDetails(const QPainterPath& shell) {
  Details d;
  d.beltY = 13.2;
  QPainterPath& shut = d.shutLines;
  shut.moveTo(69.6, 13.3);  // door, front edge
  shut.cubicTo(70.2, 18, 70.2, 23.5, 69.8, 28.8);
  shut.moveTo(39.4, 3.4);   // door, rear edge
  shut.lineTo(39, 13.5);
  shut.cubicTo(38.8, 20, 39, 25, 39.6, 28.8);
  shut.moveTo(9.2, 3.6);    // tailgate
  shut.cubicTo(6.8, 8, 4.6, 13, 4.2, 21.4);
  shut.moveTo(1.8, 21.6);   // rear bumper
  shut.cubicTo(4, 21.4, 7, 21.4, 8.6, 22.2);
  shut.moveTo(92.8, 16.9);  // front bumper
  shut.cubicTo(92.6, 19.8, 91.8, 21.8, 90.4, 23);
  shut.addEllipse(QPointF(27, 15.2), 1.0, 1.0);  // fuel flap
  d.blackout = Box(38.4, 4.4, 2, 9);
  // The sill strip spans x 26 to 72 while the arches leave about 26.5 to 71.5 at the sill, so the
  // clip fits its ends to the wheel openings. It also cuts the strip's lower edge from 29.8 to
  // 28.8.
  d.trim = Box(26, 27.6, 46, 2.2).united(Rounded(90.5, 25.6, 9, 2.8)).united(Box(0, 25.8, 8, 4))
               .intersected(shell);
  d.handles = Rounded(41.6, 14.8, 4.8, 0.95);
  // The mirror is left unclipped because it stands out past the windscreen: near x 67 its top is
  // at about 9.7, while the shell begins at about 11.1.
  d.mirror.moveTo(64.6, 13.4);
  d.mirror.lineTo(65.2, 10.6);
  d.mirror.cubicTo(65.8, 9.4, 69.2, 9.2, 69.9, 10.4);
  d.mirror.cubicTo(70.4, 11.4, 69.8, 13, 68.2, 13.4);
  d.mirror.closeSubpath();
  d.headlamp.moveTo(85.4, 15.2);
  d.headlamp.lineTo(94.8, 16.8);
  d.headlamp.cubicTo(97, 17.5, 98.2, 18.6, 98.6, 20);
  d.headlamp.lineTo(96, 20.7);
  d.headlamp.cubicTo(92, 19.9, 88.4, 18.4, 85.8, 17.1);
  d.headlamp.closeSubpath();
  d.headlamp = d.headlamp.intersected(shell);
  d.taillamp.moveTo(1.7, 19.4);
  d.taillamp.lineTo(2, 14.8);
  d.taillamp.cubicTo(2.3, 13.8, 2.8, 12.8, 3.4, 12);
  d.taillamp.lineTo(7.8, 12.6);
  d.taillamp.lineTo(8, 16.4);
  d.taillamp.cubicTo(5.8, 17.8, 3.8, 18.8, 1.7, 19.4);
  d.taillamp.closeSubpath();
  d.taillamp = d.taillamp.intersected(shell);
  return d;
}

// --- the estate: long and low with a long roof, 100 x 32 -------------------------------

constexpr Grid kEstate{32, 19, 81.5, 24.8, 7.2, 8.9};

QPainterPath EstateShell() {
  QPainterPath p;
  p.moveTo(5, 26.6);
  p.cubicTo(2.6, 26.4, 1.6, 24.6, 1.5, 22);      // rear bumper
  p.lineTo(1.6, 15.5);
  p.cubicTo(1.7, 12, 2.1, 8.6, 2.9, 6.4);        // tailgate
  p.cubicTo(3.4, 5.2, 4.4, 4.6, 6.5, 4.4);       // spoiler lip
  p.cubicTo(22, 3.8, 40, 3.6, 50, 4.0);          // roof
  p.cubicTo(56, 4.6, 64, 9, 68.5, 12.2);         // windscreen
  p.cubicTo(78, 13, 89, 13.8, 94.8, 15.2);       // bonnet
  p.cubicTo(97.8, 16.1, 98.8, 18.2, 98.8, 20.5); // nose
  p.cubicTo(98.8, 24.2, 98, 26.3, 95, 26.4);
  return CloseOverArches(p, kEstate);
}

// Behind the rear door a pillar in body colour stays visible: from the quarter light's edge to the
// black frame in EstateDetails it is 2.4 units wide, both at the top (17 to 19.4) and at the
// bottom (18.8 to 21.2).
QPainterPath EstateGlass() {
  QPainterPath quarter;
  quarter.moveTo(5.4, 11.7);
  quarter.cubicTo(5.6, 9, 6.2, 6.8, 7.5, 5.7);
  quarter.lineTo(17, 5.4);
  quarter.lineTo(18.8, 11.8);
  quarter.closeSubpath();
  QPainterPath rear;
  rear.moveTo(21.6, 5.2);
  rear.lineTo(40, 5.0);
  rear.lineTo(40, 12.3);
  rear.lineTo(23.2, 12.0);
  rear.closeSubpath();
  QPainterPath front;
  front.moveTo(42, 5.0);
  front.lineTo(50, 5.0);
  front.cubicTo(55, 5.6, 61, 9.2, 65.5, 12.4);
  front.lineTo(42, 12.5);
  front.closeSubpath();
  return quarter.united(rear).united(front);
}

Details EstateDetails(const QPainterPath& shell) {
  Details d;
  d.beltY = 12.4;
  QPainterPath& shut = d.shutLines;
  shut.moveTo(67.2, 12.3);  // front door, front edge
  shut.cubicTo(67.8, 16, 68, 21, 67.6, 26.3);
  shut.moveTo(41, 4.6);     // between the doors
  shut.lineTo(41, 12.6);
  shut.cubicTo(40.8, 18, 41, 22, 41.6, 26.3);
  shut.moveTo(20.2, 4.8);   // rear door, rear edge, round the arch
  shut.lineTo(22.4, 12.1);
  shut.cubicTo(24.6, 14.4, 26.8, 15.8, 27.4, 18.5);
  // This end point lies 8.6 ahead of and 2.2 above the rear axle, a distance of about 8.88, so the
  // gap runs out at the edge of the 8.9 arch.
  shut.lineTo(27.6, 22.6);
  shut.moveTo(6.2, 4.5);    // tailgate
  shut.cubicTo(4.6, 7, 3.8, 10.5, 3.6, 15.5);
  shut.lineTo(3.5, 19.6);
  shut.moveTo(1.6, 19.8);   // rear bumper
  shut.cubicTo(4, 19.6, 8, 19.6, 10.8, 20.8);
  shut.moveTo(93.8, 15.6);  // front bumper
  shut.cubicTo(93.4, 18.5, 92.6, 20.4, 91.2, 21.4);
  shut.addEllipse(QPointF(12.6, 13.4), 0.95, 0.95);  // fuel flap
  // The frame's front edge repeats the rear edge of the rear pane, so no paint shows between them.
  QPainterPath frame;
  frame.moveTo(19.4, 5.25);
  frame.lineTo(21.6, 5.2);
  frame.lineTo(23.2, 12.0);
  frame.lineTo(21.2, 11.9);
  frame.closeSubpath();
  d.blackout = Box(40, 5.0, 2, 7.5).united(frame);
  // The rails lie on the roof line, and their feet reach down to 4.5, into the shell. Subtracting
  // the shell below cuts them off where the roof begins.
  QPainterPath rails = Rounded(8, 2.9, 40, 0.9);
  rails.addRect(QRectF(9, 3.3, 2.2, 1.2));
  rails.addRect(QRectF(44.6, 3.3, 2.2, 1.2));
  // The rails have to join after the intersection, which would otherwise remove them as lying
  // outside the shell.
  d.trim = Box(27.5, 24.9, 45.5, 1.8).united(Rounded(91, 23, 8.5, 2.6)).united(Box(0, 23.4, 8, 3.6))
               .intersected(shell)
               .united(rails.subtracted(shell));
  d.handles = Rounded(44, 13.6, 4, 0.85).united(Rounded(25.6, 13.3, 4, 0.85));
  d.mirror.moveTo(63.2, 12.6);
  d.mirror.lineTo(63.6, 10.2);
  d.mirror.cubicTo(64.1, 9.2, 67.3, 9, 68, 10);
  d.mirror.cubicTo(68.4, 10.8, 68, 12.2, 66.6, 12.5);
  d.mirror.closeSubpath();
  d.headlamp.moveTo(87.5, 14.3);
  d.headlamp.lineTo(94.8, 15.3);
  d.headlamp.cubicTo(97, 15.9, 98.2, 16.8, 98.5, 18.1);
  d.headlamp.lineTo(96, 18.5);
  d.headlamp.cubicTo(92.5, 17.7, 89.5, 16.6, 87.7, 15.8);
  d.headlamp.closeSubpath();
  d.headlamp = d.headlamp.intersected(shell);
  d.taillamp.moveTo(1.5, 18.5);
  d.taillamp.lineTo(1.6, 13);
  d.taillamp.cubicTo(1.7, 10.8, 2, 8.6, 2.5, 7.2);
  d.taillamp.lineTo(4.6, 7.6);
  d.taillamp.cubicTo(4.2, 10, 4.1, 12.5, 4.6, 15.6);
  d.taillamp.cubicTo(3.8, 17, 2.8, 18, 1.5, 18.5);
  d.taillamp.closeSubpath();
  d.taillamp = d.taillamp.intersected(shell);
  return d;
}

// One transform serves both Drawing and Assemble, which keeps the wheels, the shell and the
// details aligned.
BodyPlan Build(const QRectF& box, const Grid& grid, const QPainterPath& shell,
               const QPainterPath& glass, const QPainterPath& swage, const Details& details) {
  const QTransform place = Place(box, grid.height);
  return Assemble(Drawing(place, grid, shell, glass, swage, details), place, grid, details);
}

}  // namespace

// The body is mapped back with the inverse of place, clipped against in grid units, and the
// details are mapped forward again in Assemble. This relies on Place and CarInBox putting the same
// grid in the same spot, and the box needs a positive width and height for place to have an
// inverse.
BodyPlan CoupeInBox(const QRectF& box) {
  const QTransform place = Place(box, kCoupe.height);
  // CarShape keeps its shell to itself; the details only need it to be trimmed to it.
  const CarDrawing car = CarInBox(box);
  return Assemble(car, place, kCoupe, CoupeDetails(place.inverted().map(car.body)));
}

// The same shell is handed to the crease, the details and Build, so what is clipped matches the
// outline that is drawn.
BodyPlan HatchbackInBox(const QRectF& box) {
  const QPainterPath shell = HatchbackShell();
  return Build(box, kHatchback, shell, HatchbackGlass(), Swage(17.6, 16.8, 18.8, shell),
               HatchbackDetails(shell));
}

BodyPlan EstateInBox(const QRectF& box) {
  const QPainterPath shell = EstateShell();
  return Build(box, kEstate, shell, EstateGlass(), Swage(14.6, 13.9, 16.2, shell),
               EstateDetails(shell));
}

}  // namespace art
