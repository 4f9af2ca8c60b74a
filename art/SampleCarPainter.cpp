/*
 * Paints a car in side view from a BodyPlan and a Paintwork, building it up from gradients laid
 * over one another. PaintSampleCar sets up the painter and calls the layers from back to front:
 * ground shadow, wheel openings, shell, glass, fittings, wheels. The layer helpers rely on its
 * cleared pen and antialiasing, and restore the painter state they change. Sizes scale with the
 * plan's `unit` or wheel radius. PaintSampleCarMask repeats the outlines in flat white without the
 * ground shadow, so a change to a shape or stroke width in a layer may need the same change there.
 */
#include "SampleCarPainter.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

namespace art {
namespace {

// Blends from a at t = 0 to b at t = 1, so 0.3 of black into white gives 70 % white. Keep t within
// that range, since fromRgbF rejects components outside 0 to 1. The alpha of both inputs is
// dropped and the result is opaque.
QColor Mix(const QColor& a, const QColor& b, qreal t) {
  return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t),
                          float(a.greenF() + (b.greenF() - a.greenF()) * t),
                          float(a.blueF() + (b.blueF() - a.blueF()) * t));
}

// Takes its colour by value, so the shared constants stay as they are.
QColor Alpha(QColor colour, int alpha) {
  colour.setAlpha(alpha);
  return colour;
}

const QColor kBlack(0, 0, 0);
const QColor kWhite(255, 255, 255);

// Picture y grows downwards, so this is the lowest point of the tyre. It reads the rear wheel
// alone and serves for both, which presumes level wheel centres.
qreal GroundY(const BodyPlan& car) { return car.shape.rearWheel.y() + car.shape.wheelRadius; }

}  // namespace

void ShadeEllipse(QPainter& painter, const QPointF& centre, qreal rx, qreal ry, int alpha) {
  painter.save();
  painter.translate(centre);
  // Qt's radial gradient is round, so a circle of radius rx is drawn in a squashed coordinate
  // system. This needs an rx other than 0. The pen is left as the caller set it, and a visible one
  // would outline the shade.
  painter.scale(1, ry / rx);
  QRadialGradient shade(QPointF(0, 0), rx);
  shade.setColorAt(0, QColor(0, 0, 0, alpha));
  // Integer arithmetic: an alpha of 150 gives 100 here.
  shade.setColorAt(0.6, QColor(0, 0, 0, alpha * 2 / 3));
  shade.setColorAt(1, QColor(0, 0, 0, 0));
  painter.setBrush(shade);
  painter.drawEllipse(QPointF(0, 0), rx, rx);
  painter.restore();
}

namespace {

void PaintShadow(QPainter& painter, const BodyPlan& car) {
  const QRectF bounds = car.shape.body.boundingRect();
  const qreal ground = GroundY(car);
  const qreal unit = car.shape.unit;
  // A half width of 0.58 of the car's length lets the soft shadow show 8 % beyond each bumper.
  ShadeEllipse(painter, QPointF(bounds.center().x(), ground), bounds.width() * 0.58, 3.4 * unit, 150);
  // The gap under the sill looks into the shade beneath the floor.
  QLinearGradient under(0, car.sillY, 0, ground);
  under.setColorAt(0, QColor(0, 0, 0, 235));
  under.setColorAt(1, QColor(0, 0, 0, 150));
  // Starting one unit above the sill tucks the dark strip under the shell, which is painted later,
  // so no bright line is left between them. The strip ends at the wheel centres, where the tyres
  // will cover its ends.
  painter.fillRect(QRectF(QPointF(car.shape.rearWheel.x(), car.sillY - unit),
                          QPointF(car.shape.frontWheel.x(), ground)),
                   under);
  // Small, nearly black patches where the tyres touch the ground, laid last so that they deepen
  // the broad shadow.
  for (const QPointF& wheel : {car.shape.rearWheel, car.shape.frontWheel})
    ShadeEllipse(painter, QPointF(wheel.x(), ground), car.shape.wheelRadius * 1.15, 0.9 * unit, 240);
}

// The dark inside of each wheel opening, above the sill.
void PaintArchLiners(QPainter& painter, const BodyPlan& car) {
  painter.save();
  // The clip keeps the round liners from showing below the sill, with half a pixel to spare
  // against a seam. It starts at the origin, so the car has to lie at positive coordinates.
  painter.setClipRect(QRectF(0, 0, 1e5, car.sillY + 0.5));
  for (const QPointF& wheel : {car.shape.rearWheel, car.shape.frontWheel}) {
    QRadialGradient liner(wheel, car.archRadius);
    liner.setColorAt(0, QColor(0x05, 0x05, 0x06));
    liner.setColorAt(0.8, QColor(0x0c, 0x0c, 0x0e));
    liner.setColorAt(1, QColor(0x1c, 0x1d, 0x20));
    painter.setBrush(liner);
    // Two percent larger than the opening, so the edge slips under the shell painted next and no
    // background shines through.
    painter.drawEllipse(wheel, car.archRadius * 1.02, car.archRadius * 1.02);
  }
  painter.restore();
}

// The flank mirrors the world in bands: sky on the roof and the shoulder, a bright line on
// the crease, the horizon as a sharp step halfway down and the dark ground towards the sill.
QLinearGradient FlankReflection(const BodyPlan& car, const Paintwork& look) {
  const QRectF bounds = car.shape.body.boundingRect();
  const QRectF crease = car.shape.stripe.boundingRect();
  const qreal top = bounds.top(), bottom = car.sillY;
  // Turns a picture y into a gradient position: with the roof at 100 and the sill at 200, y = 150
  // gives 0.5. The clamp matters because QGradient refuses stops outside 0 to 1. The roof and sill
  // must not be at the same height.
  auto at = [&](qreal y) { return std::clamp((y - top) / (bottom - top), 0.0, 1.0); };
  // With the crease ending at 150 and the sill at 200, the horizon falls at 165.
  const qreal horizon = crease.bottom() + (bottom - crease.bottom()) * 0.3;
  QLinearGradient flank(0, top, 0, bottom);
  flank.setColorAt(0, Mix(look.paint, look.sky, 0.55));
  flank.setColorAt(at(car.beltY), Mix(look.paint, look.sky, 0.35));
  // One fifth of the way from the crease back up to the window line: 136 for a line at 120 and a
  // crease at 140. Being close to the crease, it keeps the bright line there narrow.
  flank.setColorAt(at(crease.top() - 0.2 * (crease.top() - car.beltY)), Mix(look.paint, look.sky, 0.22));
  flank.setColorAt(at(crease.top()), Mix(look.paint, kWhite, 0.45));
  flank.setColorAt(at(crease.bottom()), Mix(look.paint, kBlack, 0.08));
  // This stop and the next are just 0.6 units apart, which makes the change from sky to ground a
  // sharp step.
  flank.setColorAt(at(horizon - car.shape.unit * 0.6), Mix(look.paint, look.sky, 0.12));
  flank.setColorAt(at(horizon), Mix(look.paint, look.ground, 0.3));
  flank.setColorAt(at(horizon + (bottom - horizon) * 0.5), Mix(look.paint, kBlack, 0.35));
  // Shell parts that hang below the sill keep this last colour, as the gradient pads beyond its
  // ends.
  flank.setColorAt(1, Mix(look.paint, kBlack, 0.7));
  return flank;
}

void PaintBody(QPainter& painter, const BodyPlan& car, const Paintwork& look) {
  const CarDrawing& shape = car.shape;
  const QRectF bounds = shape.body.boundingRect();
  const qreal unit = shape.unit;
  painter.save();
  painter.setBrush(FlankReflection(car, look));
  painter.drawPath(shape.body);
  // From here to the restore the layers may overshoot the shell freely; the clip trims them to it.
  painter.setClipPath(shape.body);

  // Soft reflections of the light falling across the flank, leaning like the pillars.
  for (const auto& [from, width, alpha] : {std::tuple{0.22, 7.0, 34}, std::tuple{0.6, 11.0, 26}}) {
    const qreal x = bounds.left() + bounds.width() * from;
    QPolygonF band;
    // The lower edge lies 6 units further left than the upper one, which gives the lean. Widths
    // are in car units, starts in shares of the length.
    band << QPointF(x, bounds.top()) << QPointF(x + width * unit, bounds.top())
         << QPointF(x + (width - 6) * unit, bounds.bottom()) << QPointF(x - 6 * unit, bounds.bottom());
    // The gradient is purely horizontal and starts 3 units left of x, halfway along the lean, as a
    // compromise between the top and bottom of the band.
    QLinearGradient glow(QPointF(x - 3 * unit, 0), QPointF(x + width * unit, 0));
    glow.setColorAt(0, Alpha(kWhite, 0));
    glow.setColorAt(0.5, Alpha(kWhite, alpha));
    glow.setColorAt(1, Alpha(kWhite, 0));
    painter.setBrush(glow);
    painter.drawPolygon(band);
  }

  // The crease: lit on its upper face, shaded on its lower one.
  const QRectF crease = shape.stripe.boundingRect();
  QLinearGradient fold(0, crease.top(), 0, crease.bottom());
  fold.setColorAt(0, Alpha(kWhite, 90));
  fold.setColorAt(0.55, Alpha(kWhite, 10));
  fold.setColorAt(1, Alpha(kBlack, 70));
  painter.setBrush(fold);
  painter.drawPath(shape.stripe);

  // A long specular streak along the shoulder and a softer one along the roof.
  for (const auto& [y, height, alpha] :
       {std::tuple{crease.top() - 0.35 * unit, 0.7 * unit, 150},
        std::tuple{bounds.top() + 1.0 * unit, 1.4 * unit, 70}}) {
    QRadialGradient streak(QPointF(0, 0), 1);
    streak.setColorAt(0, Alpha(kWhite, alpha));
    streak.setColorAt(1, Alpha(kWhite, 0));
    painter.save();
    painter.translate(bounds.left() + bounds.width() * 0.5, y);
    // A unit circle stretched into a long, flat ellipse. Both factors are half sizes: the streak
    // covers 84 % of the car's length and is twice `height` tall.
    painter.scale(bounds.width() * 0.42, height);
    painter.setBrush(streak);
    painter.drawEllipse(QPointF(0, 0), 1, 1);
    painter.restore();
  }

  // The panels turn away at their edges and darken there.
  painter.setBrush(Qt::NoBrush);
  // The pen is centred on the outline and the clip removes its outer half, so 2.6 units darken 1.3
  // inside. The narrower second stroke doubles up near the edge and makes the shade fall off in
  // two steps.
  painter.setPen(QPen(Alpha(kBlack, 70), 2.6 * unit));
  painter.drawPath(shape.body);
  painter.setPen(QPen(Alpha(kBlack, 90), 0.9 * unit));
  painter.drawPath(shape.body);
  painter.restore();

  // Shut lines: a dark gap with a lit edge behind it.
  painter.save();
  painter.setBrush(Qt::NoBrush);
  painter.setClipPath(shape.body);
  painter.setPen(QPen(Alpha(kWhite, 45), 0.14 * unit));
  // The light copy goes first, shifted right and down, so that the dark line drawn over it leaves
  // a thin lit edge on that side.
  painter.drawPath(car.shutLines.translated(0.16 * unit, 0.12 * unit));
  painter.setPen(QPen(Alpha(kBlack, 200), 0.2 * unit, Qt::SolidLine, Qt::RoundCap));
  painter.drawPath(car.shutLines);
  painter.restore();
}

void PaintGlass(QPainter& painter, const BodyPlan& car, const Paintwork& look) {
  const CarDrawing& shape = car.shape;
  const qreal unit = shape.unit;
  const QRectF glass = shape.windows.boundingRect();
  painter.save();
  // Rubber surround.
  painter.setPen(QPen(QColor(0x0d, 0x0e, 0x10), 0.75 * unit, Qt::SolidLine, Qt::RoundCap,
                      Qt::RoundJoin));
  painter.setBrush(QColor(0x0d, 0x0e, 0x10));
  // The stroke straddles the edge of the panes. The tint painted later covers the inner half,
  // leaving 0.375 units of rubber visible outside. PaintSampleCarMask uses the same 0.75 width and
  // has to follow any change.
  painter.drawPath(shape.windows);
  painter.drawPath(car.blackout);
  painter.setPen(Qt::NoPen);

  // Tinted glass: the sky mirrored in its upper part, a horizon, the dark cabin below.
  QLinearGradient tint(0, glass.top(), 0, glass.bottom());
  tint.setColorAt(0, Mix(look.sky, kWhite, 0.25));
  tint.setColorAt(0.42, Mix(look.sky, QColor(0x20, 0x24, 0x2c), 0.55));
  // The short distance from 0.42 to 0.46 draws the horizon: on glass 50 high it takes up 2, from
  // 21 to 23.
  tint.setColorAt(0.46, QColor(0x1a, 0x1d, 0x22));
  tint.setColorAt(1, QColor(0x0b, 0x0c, 0x0f));
  painter.setBrush(tint);
  painter.drawPath(shape.windows);

  painter.setClipPath(shape.windows);
  // Head restraints seen through the glass.
  painter.setBrush(QColor(0x08, 0x09, 0x0b, 170));
  for (qreal from : {0.35, 0.68}) {
    // The headrest is centred across this point and starts 1.4 units above it; the clip cuts off
    // whatever falls below the glass.
    const QPointF seat(glass.left() + glass.width() * from, glass.top() + glass.height() * 0.62);
    painter.drawRoundedRect(QRectF(seat - QPointF(1.6 * unit, 1.4 * unit), QSizeF(3.2 * unit, 4 * unit)),
                            1.2 * unit, 1.2 * unit);
  }
  // Two soft, slanted streaks of light across the panes.
  for (const auto& [from, width] : {std::pair{0.2, 6.0}, std::pair{0.58, 3.0}}) {
    const qreal x = glass.left() + glass.width() * from;
    QPolygonF streak;
    streak << QPointF(x + 4 * unit, glass.top()) << QPointF(x + (4 + width) * unit, glass.top())
           << QPointF(x + width * unit, glass.bottom()) << QPointF(x, glass.bottom());
    // The ends of the gradient match the streak's two edges at half the height of the glass, since
    // the streak leans by 4 units in all.
    QLinearGradient soft(QPointF(x + 2 * unit, 0), QPointF(x + (2 + width) * unit, 0));
    soft.setColorAt(0, Alpha(kWhite, 0));
    soft.setColorAt(0.35, Alpha(kWhite, 46));
    soft.setColorAt(1, Alpha(kWhite, 0));
    painter.setBrush(soft);
    painter.drawPolygon(streak);
  }
  // The pillars lie between the panes, so the glass clip would hide their sheen.
  painter.setClipping(false);
  // The chrome-free black pillars get a sheen of their own.
  QLinearGradient sheen(0, glass.top(), 0, glass.bottom());
  sheen.setColorAt(0, Alpha(kWhite, 40));
  sheen.setColorAt(1, Alpha(kWhite, 0));
  painter.setBrush(sheen);
  painter.drawPath(car.blackout);
  painter.restore();
}

void PaintTrimAndFittings(QPainter& painter, const BodyPlan& car, const Paintwork& look) {
  const qreal unit = car.shape.unit;
  painter.save();
  const QRectF trim = car.trim.boundingRect();
  // The gradient spans the bounds of the whole trim, so separate pieces share one fall of light: a
  // higher piece comes out lighter than a lower one.
  QLinearGradient plastic(0, trim.top(), 0, trim.bottom());
  plastic.setColorAt(0, QColor(0x2a, 0x2c, 0x30));
  plastic.setColorAt(1, QColor(0x0e, 0x0f, 0x11));
  painter.setBrush(plastic);
  painter.drawPath(car.trim);

  // Handles and the mirror in body colour, each lit from above with a dark outline.
  for (const QPainterPath* part : {&car.handles, &car.mirror}) {
    const QRectF box = part->boundingRect();
    QLinearGradient face(0, box.top(), 0, box.bottom());
    face.setColorAt(0, Mix(look.paint, kWhite, 0.5));
    face.setColorAt(0.5, look.paint);
    face.setColorAt(1, Mix(look.paint, kBlack, 0.55));
    painter.setPen(Qt::NoPen);
    // A copy in translucent black, pushed down a quarter unit, serves as the shadow under the
    // part. It has to be drawn before the face and without a pen.
    painter.setBrush(Alpha(kBlack, 110));
    painter.drawPath(part->translated(0, 0.25 * unit));
    painter.setPen(QPen(Alpha(kBlack, 160), 0.12 * unit));
    painter.setBrush(face);
    painter.drawPath(*part);
  }
  // The loop leaves its outline pen set, which would otherwise frame the headlamp's chrome.
  painter.setPen(Qt::NoPen);

  // Headlamp: a clear lens over chrome with a projector ring.
  const QRectF head = car.headlamp.boundingRect();
  QLinearGradient chrome(0, head.top(), 0, head.bottom());
  chrome.setColorAt(0, QColor(0xf2, 0xf4, 0xf6));
  chrome.setColorAt(0.45, QColor(0x8a, 0x90, 0x98));
  chrome.setColorAt(1, QColor(0x2a, 0x2d, 0x33));
  painter.setBrush(chrome);
  painter.drawPath(car.headlamp);
  painter.save();
  painter.setClipPath(car.headlamp);
  // The car faces right, so the projector sits 30 % of the lamp's width back from its front end.
  // Its radius is half the lamp's height, and the clip trims it to the lens.
  const QPointF lens(head.right() - head.width() * 0.3, head.center().y());
  QRadialGradient projector(lens, head.height() * 0.5);
  projector.setColorAt(0, kWhite);
  projector.setColorAt(0.5, QColor(0xc6, 0xd4, 0xe4));
  projector.setColorAt(0.8, QColor(0x3a, 0x40, 0x48));
  projector.setColorAt(1, QColor(0x3a, 0x40, 0x48, 0));
  painter.setBrush(projector);
  painter.drawEllipse(lens, head.height() * 0.5, head.height() * 0.5);
  painter.setPen(QPen(QColor(0xff, 0xb0, 0x30, 200), 0.3 * unit));  // amber indicator strip
  // The line slopes beyond the lamp's lower edge at the front; the clip keeps just the part inside
  // the lens.
  painter.drawLine(QPointF(head.left(), head.bottom() - 0.2 * unit),
                   QPointF(head.right(), head.bottom() + 0.6 * unit));
  // The clip must go before the outline is drawn, or the outer half of that stroke would be lost.
  painter.restore();
  painter.setPen(QPen(Alpha(kBlack, 170), 0.15 * unit));
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(car.headlamp);

  // Tail lamp: deep red with a glossy band.
  const QRectF tail = car.taillamp.boundingRect();
  QLinearGradient red(0, tail.top(), 0, tail.bottom());
  red.setColorAt(0, QColor(0xf0, 0x4a, 0x3c));
  red.setColorAt(0.35, QColor(0xc0, 0x12, 0x14));
  red.setColorAt(1, QColor(0x4a, 0x04, 0x06));
  painter.setBrush(red);
  // The headlamp's dark pen is still set, so this one call both fills and outlines the tail lamp.
  painter.drawPath(car.taillamp);
  painter.restore();
}

}  // namespace

// Works in coordinates centred on the wheel and paints from the tyre inwards and forwards. It
// clears the pen itself, while antialiasing is taken from the caller.
void PaintWheel(QPainter& painter, const QPointF& centre, qreal tyre, const Paintwork& look) {
  painter.save();
  painter.translate(centre);
  painter.setPen(Qt::NoPen);
  QRadialGradient rubber(QPointF(0, 0), tyre);
  rubber.setColorAt(0.7, QColor(0x1a, 0x1b, 0x1d));
  rubber.setColorAt(0.86, QColor(0x2e, 0x30, 0x33));
  rubber.setColorAt(0.97, QColor(0x16, 0x17, 0x19));
  rubber.setColorAt(1, QColor(0x0a, 0x0a, 0x0b));
  painter.setBrush(rubber);
  painter.drawEllipse(QPointF(0, 0), tyre, tyre);

  const qreal rim = tyre * RimShareOfTyre;
  QRadialGradient barrel(QPointF(0, 0), rim);
  barrel.setColorAt(0, QColor(0x30, 0x32, 0x36));
  barrel.setColorAt(1, QColor(0x0c, 0x0d, 0x0f));
  painter.setBrush(barrel);
  painter.drawEllipse(QPointF(0, 0), rim, rim);

  QRadialGradient disc(QPointF(0, 0), rim * 0.82);
  // Inside 0.3 the gradient pads with its first colour. The hub, at 0.33 of the rim, covers that
  // part in the end.
  disc.setColorAt(0.3, QColor(0x4c, 0x4f, 0x54));
  disc.setColorAt(0.45, QColor(0x8e, 0x92, 0x98));
  disc.setColorAt(0.95, QColor(0x6c, 0x70, 0x76));
  disc.setColorAt(1, QColor(0x3a, 0x3c, 0x40));
  painter.setBrush(disc);
  painter.drawEllipse(QPointF(0, 0), rim * 0.82, rim * 0.82);

  // The calliper grips the disc towards the rear, above the axle.
  QPainterPath calliper;
  calliper.arcMoveTo(QRectF(-rim * 0.88, -rim * 0.88, rim * 1.76, rim * 1.76), 115);
  calliper.arcTo(QRectF(-rim * 0.88, -rim * 0.88, rim * 1.76, rim * 1.76), 115, 55);
  // The outer arc runs counter-clockwise from 115 to 170 degrees, in the upper left, and this one
  // returns at a smaller radius. The outline is thus a curved block from 0.5 to 0.88 of the rim,
  // overlapping the disc's edge at 0.82.
  calliper.arcTo(QRectF(-rim * 0.5, -rim * 0.5, rim, rim), 170, -55);
  calliper.closeSubpath();
  QLinearGradient calliperShade(0, -rim, 0, 0);
  calliperShade.setColorAt(0, Mix(look.calliper, kWhite, 0.3));
  calliperShade.setColorAt(1, Mix(look.calliper, kBlack, 0.4));
  painter.setBrush(calliperShade);
  painter.drawPath(calliper);

  // Spokes: metal lit from the upper left.
  QLinearGradient metal(QPointF(-rim, -rim), QPointF(rim, rim));
  if (look.darkRims) {
    metal.setColorAt(0, QColor(0x7a, 0x7e, 0x84));
    metal.setColorAt(0.5, QColor(0x4a, 0x4d, 0x52));
    metal.setColorAt(1, QColor(0x2c, 0x2e, 0x32));
  } else {
    metal.setColorAt(0, QColor(0xf4, 0xf6, 0xf8));
    metal.setColorAt(0.5, QColor(0xb4, 0xb9, 0xc0));
    metal.setColorAt(1, QColor(0x5c, 0x61, 0x68));
  }
  // A count below 3, zero and negatives included, is raised to 3, so the wheel is not left without
  // spokes.
  const int spokes = std::max(3, look.spokes);
  for (int i = 0; i < spokes; ++i)
    for (qreal twin : {-0.11, 0.11}) {
      // The first pair stands at the top, since y grows downwards and -90 degrees points up. The
      // twins lie 0.11 radians either side of the pair's axis, so 5 spokes mean 10 blades.
      const qreal angle = i * 2 * M_PI / spokes - M_PI / 2 + twin;
      auto at = [&](qreal radius, qreal spread) {
        return QPointF(std::cos(angle + spread), std::sin(angle + spread)) * radius;
      };
      QPolygonF spoke;
      // The angle narrows as the radius grows, which keeps the blade nearly even: half its width
      // is about 0.048 of the rim at the hub and 0.052 at the lip. Near the hub the twins overlap,
      // and further out they part into a V.
      spoke << at(rim * 0.3, -0.16) << at(rim * 0.95, -0.055) << at(rim * 0.95, 0.055)
            << at(rim * 0.3, 0.16);
      painter.setBrush(Alpha(kBlack, 120));
      // Painting the shadow right before its blade lets the second twin cast one on the first.
      painter.drawPolygon(spoke.translated(rim * 0.03, rim * 0.04));
      painter.setBrush(metal);
      painter.drawPolygon(spoke);
    }

  // The lip of the rim and the hub.
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(QBrush(metal), rim * 0.08));
  // A stroke 0.08 wide centred on 0.96 covers 0.92 to 1.0 of the rim, hiding the outer ends of the
  // spokes at 0.95.
  painter.drawEllipse(QPointF(0, 0), rim * 0.96, rim * 0.96);
  painter.setPen(QPen(Alpha(kBlack, 140), rim * 0.02));
  painter.drawEllipse(QPointF(0, 0), rim * 1.0, rim * 1.0);
  painter.setPen(Qt::NoPen);
  painter.setBrush(metal);
  painter.drawEllipse(QPointF(0, 0), rim * 0.33, rim * 0.33);
  painter.setBrush(QColor(0x3a, 0x3d, 0x42));
  for (int i = 0; i < 5; ++i) {
    const qreal angle = i * 2 * M_PI / 5 - M_PI / 2;
    // Always five nuts, whatever the number of spokes. They occupy 0.175 to 0.245 of the rim,
    // between the cap at 0.12 and the hub's edge at 0.33.
    painter.drawEllipse(QPointF(std::cos(angle), std::sin(angle)) * rim * 0.21, rim * 0.035, rim * 0.035);
  }
  QRadialGradient cap(QPointF(-rim * 0.03, -rim * 0.04), rim * 0.12);
  cap.setColorAt(0, QColor(0x5a, 0x5e, 0x66));
  cap.setColorAt(1, QColor(0x16, 0x18, 0x1b));
  painter.setBrush(cap);
  painter.drawEllipse(QPointF(0, 0), rim * 0.12, rim * 0.12);

  // A sheen on the upper sidewall.
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(Alpha(kWhite, 22), tyre * 0.08, Qt::SolidLine, Qt::RoundCap));
  // drawArc counts in sixteenths of a degree, hence the factors of 16. The arc runs from 95 to 165
  // degrees, the upper left.
  painter.drawArc(QRectF(-tyre * 0.86, -tyre * 0.86, tyre * 1.72, tyre * 1.72), 95 * 16, 70 * 16);
  painter.restore();
}

// Paints the car's silhouette in white and leaves the rest untouched, so the caller supplies the
// background. Crease and shut lines are missing because PaintBody clips them to the shell, which
// is already white here.
void PaintSampleCarMask(QPainter& painter, const BodyPlan& car) {
  const CarDrawing& shape = car.shape;
  const QColor white(255, 255, 255);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(white);
  // The wheel openings as PaintArchLiners draws them, above the sill.
  painter.save();
  // The same clip and the same 1.02 as in PaintArchLiners; the two must agree or the mask would
  // miss or add a sliver at the openings.
  painter.setClipRect(QRectF(0, 0, 1e5, car.sillY + 0.5));
  for (const QPointF& wheel : {shape.rearWheel, shape.frontWheel})
    painter.drawEllipse(wheel, car.archRadius * 1.02, car.archRadius * 1.02);
  painter.restore();
  for (const QPainterPath* part : {&shape.body, &shape.windows, &car.blackout, &car.trim, &car.handles,
                                   &car.mirror, &car.headlamp, &car.taillamp})
    painter.drawPath(*part);
  // The glass's rubber surround is a stroke as wide as PaintGlass draws it.
  painter.setPen(QPen(white, 0.75 * shape.unit, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.drawPath(shape.windows);
  painter.drawPath(car.blackout);
  // With the surround's pen still set, the wheels would come out 0.375 units too large.
  painter.setPen(Qt::NoPen);
  for (const QPointF& wheel : {shape.rearWheel, shape.frontWheel})
    painter.drawEllipse(wheel, shape.wheelRadius, shape.wheelRadius);
  painter.restore();
}

// The order matters: the shell hides the upper part of the shadow strip and the edges of the arch
// liners, the glass and fittings lie on the shell, and the wheels go last over the dark openings.
// The helpers expect the cleared pen set here.
void PaintSampleCar(QPainter& painter, const BodyPlan& car, const Paintwork& look) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  PaintShadow(painter, car);
  PaintArchLiners(painter, car);
  PaintBody(painter, car, look);
  PaintGlass(painter, car, look);
  PaintTrimAndFittings(painter, car, look);
  for (const QPointF& wheel : {car.shape.rearWheel, car.shape.frontWheel})
    PaintWheel(painter, wheel, car.shape.wheelRadius, look);
  painter.restore();
}

}  // namespace art
