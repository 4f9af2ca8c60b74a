// Rims seen square on, as they replace the wheels of a car in a side photo: the tyre's
// bead around the outside, the polished lip, the spokes over a dark barrel with the brake
// behind them, the hub with its wheel nuts.
#include <QRadialGradient>
#include <cmath>

#include "CatalogueArt.h"
#include "ElementKit.h"
#include "ElementPaths.h"

namespace art {
namespace {

// The frame of reference for the painters below: positions are given as an angle and a share of
// the radius, so a rim keeps its proportions at any size.
struct Wheel {
  QPointF c;
  qreal r;  // the outside of the tyre bead
  // Picture y grows downwards, so these angles run clockwise, unlike Qt's arc angles, and -90 is
  // the top: At(-90, 0.5) lies half a radius above the centre.
  QPointF At(qreal degrees, qreal radius) const {
    const qreal a = degrees * M_PI / 180;
    return c + QPointF(std::cos(a), std::sin(a)) * radius * r;
  }
};

using SpokeMaker = std::function<QPainterPath(const Wheel&)>;

struct RimStyle {
  // The finishes are held by pointer and read at paint time, so they must outlive the ElementArt
  // that keeps a copy of this style.
  const Finish* face;
  const Finish* lip;
  qreal lipInner;  // where the lip meets the spokes, as a share of the radius
  // Called anew for each painting, with the wheel in picture coordinates, and returns hub and
  // spokes as one path.
  SpokeMaker spokes;
  QColor caliper;
  int nuts;
};

// One spoke from the hub outwards, `bend` degrees of sweep along its length.
QPainterPath Spoke(const Wheel& w, qreal deg, qreal from, qreal to, qreal wFrom, qreal wTo,
                   qreal bend = 0) {
  // Angle and radius both grow linearly with t, so a bend turns the spoke into a piece of a spiral
  // while a bend of 0 leaves it straight.
  return Tapered([&](qreal t) { return w.At(deg + bend * t, from + (to - from) * t); },
                 wFrom * w.r, wTo * w.r, 24);
}

QPainterPath Hub(const Wheel& w, qreal radius) {
  QPainterPath hub;
  hub.addEllipse(w.c, radius * w.r, radius * w.r);
  return hub;
}

// Spokes start at 0.2, inside the hub's 0.27, so no gap opens where they join. With a count of 5
// they stand at -90, -18, 54, 126 and 198 degrees. The parameters are captured by value because
// the maker outlives this call.
SpokeMaker Straight(int count, qreal wHub, qreal wRim, qreal reach = 0.8) {
  return [=](const Wheel& w) {
    QPainterPath path = Hub(w, 0.27);
    for (int i = 0; i < count; ++i)
      path = path.united(Spoke(w, -90 + 360.0 * i / count, 0.2, reach, wHub, wRim));
    return path;
  };
}

SpokeMaker Split(int pairs, qreal spread) {
  return [=](const Wheel& w) {
    QPainterPath path = Hub(w, 0.27);
    for (int i = 0; i < pairs; ++i) {
      // The legs of a pair leave the hub along the same line and part beyond 0.4. With a spread of
      // 16 the top pair ends at -106 and -74 degrees.
      const qreal deg = -90 + 360.0 * i / pairs;
      for (qreal side : {-1.0, 1.0})
        path = path.united(Tapered(
            Cubic(w.At(deg, 0.22), w.At(deg, 0.4), w.At(deg + side * spread * 0.6, 0.6),
                  w.At(deg + side * spread, 0.8)),
            0.09 * w.r, 0.065 * w.r, 24));
    }
    return path;
  };
}

SpokeMaker Mesh(int count) {
  return [=](const Wheel& w) {
    // The spokes starting at one angle lean both ways and cross their neighbours'. With 16 starts,
    // 22.5 degrees apart, a +20 and the next -20 spoke meet at about 0.55 of the radius, just
    // outside this ring.
    QPainterPath path = Hub(w, 0.26).united(Ring(w.c, 0.5 * w.r, 0.45 * w.r));
    for (int i = 0; i < count; ++i)
      for (qreal bend : {-20.0, 20.0})
        path = path.united(Spoke(w, 360.0 * i / count, 0.22, 0.8, 0.04, 0.03, bend));
    return path;
  };
}

// The blades widen outwards and lean the same way. With 14 of them, 25.7 degrees apart, the 28
// degree sweep carries the tip of a blade past the root of the next.
SpokeMaker Turbine(int count) {
  return [=](const Wheel& w) {
    QPainterPath path = Hub(w, 0.28);
    for (int i = 0; i < count; ++i)
      path = path.united(Spoke(w, 360.0 * i / count, 0.22, 0.8, 0.05, 0.11, 28));
    return path;
  };
}

SpokeMaker YSpoke(int count) {
  return [=](const Wheel& w) {
    QPainterPath path = Hub(w, 0.27);
    for (int i = 0; i < count; ++i) {
      const qreal deg = -90 + 360.0 * i / count;
      // The stem runs to 0.52 while the fork starts at 0.48; the overlap fuses them into one
      // outline, so shadow and bevel show no joint.
      path = path.united(Spoke(w, deg, 0.2, 0.52, 0.15, 0.1));
      for (qreal side : {-1.0, 1.0})
        path = path.united(Tapered(Cubic(w.At(deg, 0.48), w.At(deg, 0.58),
                                         w.At(deg + side * 9, 0.68), w.At(deg + side * 13, 0.8)),
                                   0.085 * w.r, 0.07 * w.r, 16));
    }
    return path;
  };
}

void PaintBead(QPainter& p, const Wheel& w) {
  QRadialGradient rubber(w.c, w.r);
  rubber.setColorAt(0.90, QColor(0x26, 0x27, 0x2a));
  rubber.setColorAt(0.965, QColor(0x14, 0x15, 0x17));
  // Fading to transparent at the full radius softens the edge against the car photo. The ring's
  // inner edge at 0.9 later disappears under the lip, which reaches 0.915.
  rubber.setColorAt(1.0, QColor(0x14, 0x15, 0x17, 0));
  p.fillPath(Ring(w.c, w.r, 0.9 * w.r), rubber);
}

void PaintBarrel(QPainter& p, const Wheel& w, qreal inner) {
  QRadialGradient well(w.c, inner * w.r);
  well.setColorAt(0, QColor(0x30, 0x32, 0x36));
  well.setColorAt(0.75, QColor(0x1c, 0x1d, 0x20));
  well.setColorAt(1, QColor(0x08, 0x08, 0x09));
  QPainterPath barrel;
  // The extra two pixels take the gradient's last colour and lie under the lip, so that no light
  // seam shows between them.
  barrel.addEllipse(w.c, inner * w.r + 2, inner * w.r + 2);
  p.fillPath(barrel, well);
}

void PaintBrake(QPainter& p, const Wheel& w, const QColor& caliper) {
  const QPainterPath disc = Ring(w.c, 0.7 * w.r, 0.3 * w.r);
  QRadialGradient steel(w.c, 0.7 * w.r);
  // In the shade of the spokes: darker than the face, with the ring the pads polish.
  steel.setColorAt(0.45, QColor(0x26, 0x28, 0x2b));
  steel.setColorAt(0.62, QColor(0x40, 0x42, 0x46));
  steel.setColorAt(0.8, QColor(0x58, 0x5b, 0x60));
  steel.setColorAt(1.0, QColor(0x34, 0x36, 0x3a));
  p.fillPath(disc, steel);
  for (int i = 0; i < 36; ++i) {
    QPainterPath hole;
    // Even holes sit at 0.61 of the radius, odd ones at 0.52 and turned by 5 more degrees, giving
    // two staggered rows of 18.
    hole.addEllipse(w.At(i * 10.0 + (i % 2) * 5, i % 2 ? 0.52 : 0.61), 0.012 * w.r, 0.012 * w.r);
    p.fillPath(hole, QColor(0x12, 0x12, 0x14));
  }
  const QPainterPath body = ArcBand(QRectF(w.c - QPointF(0.64, 0.64) * w.r, QSizeF(1.28, 1.28) * w.r),
                                    140, 55, 0.2 * w.r, 0.15 * w.r);
  SoftShadow(p, body, QPointF(0.01, 0.015) * w.r, 0.03 * w.r, 160);
  p.fillPath(body, caliper);
  Bevel(p, body, 0.02 * w.r, 120, 140);
}

void PaintSpokes(QPainter& p, const Wheel& w, const RimStyle& style) {
  const QPainterPath spokes = style.spokes(w);
  // Shadow, metal, light and bevel use the same path and must be laid in this order, as each
  // covers or tints what is already there.
  SoftShadow(p, spokes, QPointF(0.025, 0.035) * w.r, 0.05 * w.r, 200);
  p.fillPath(spokes, MetalSpun(*style.face, w.c, 10));
  // The face is curved: lighter towards the light, darker away from it.
  QRadialGradient light(w.c - QPointF(0.35, 0.4) * w.r, 1.3 * w.r);
  light.setColorAt(0, QColor(255, 255, 255, 60));
  light.setColorAt(0.5, QColor(255, 255, 255, 0));
  light.setColorAt(1, QColor(0, 0, 0, 90));
  p.fillPath(spokes, light);
  Bevel(p, spokes, 0.022 * w.r, 170, 150);
}

// Where the lip's metal ends and the tyre's bead shows, as a share of the radius.
constexpr qreal kLipOuter = 0.915;

void PaintLip(QPainter& p, const Wheel& w, const RimStyle& style) {
  const QPainterPath lip = Ring(w.c, kLipOuter * w.r, style.lipInner * w.r);
  // The shadow comes from a thin ring at the lip's inner edge instead of the whole lip, so it
  // falls on the spoke ends and not on the tyre bead.
  SoftShadow(p, Ring(w.c, style.lipInner * w.r + 1, style.lipInner * w.r - 0.02 * w.r),
             QPointF(0.01, 0.02) * w.r, 0.04 * w.r, 150);
  p.fillPath(lip, MetalSpun(*style.lip, w.c, -20));
  Bevel(p, lip, 0.016 * w.r, 200, 170);
  // The step lies between 0.783 and 0.8 of the radius, which is lip metal on a dish starting at
  // 0.64. With a lip starting at 0.8 it would land on the spokes.
  if (style.lipInner < 0.75) {
    // A wide dish steps down once on its way to the spokes.
    const QPainterPath step = Ring(w.c, 0.8 * w.r, 0.79 * w.r);
    p.fillPath(step, QColor(0, 0, 0, 110));
    p.fillPath(Ring(w.c, 0.79 * w.r, 0.783 * w.r), QColor(255, 255, 255, 90));
  }
  // The sky along the upper left of the lip and a small catch-light opposite.
  const QRectF round(w.c - QPointF(0.87, 0.87) * w.r, QSizeF(1.74, 1.74) * w.r);
  p.save();
  // Intersecting keeps any clip already set; the restore below removes this one before the hub is
  // painted.
  p.setClipPath(lip, Qt::IntersectClip);
  SoftFill(p, ArcBand(round, 95, 80, 0.03 * w.r, 0.0), QColor(255, 255, 255, 200), 0.02 * w.r);
  SoftFill(p, ArcBand(round, 285, 40, 0.02 * w.r, 0.0), QColor(255, 255, 255, 120), 0.02 * w.r);
  p.restore();
}

void PaintHub(QPainter& p, const Wheel& w, const RimStyle& style) {
  for (int i = 0; i < style.nuts; ++i) {
    // Half a pitch of offset puts the nuts between the spokes when the counts match: with 5, the
    // first nut is at -54 degrees, between spokes at -90 and -18. At 0.185 they clear the cap,
    // which ends at 0.11.
    const QPointF at = w.At(-90 + 360.0 * i / style.nuts + 180.0 / style.nuts, 0.185);
    QPainterPath seat;
    seat.addEllipse(at, 0.042 * w.r, 0.042 * w.r);
    p.fillPath(seat, QColor(0x0c, 0x0c, 0x0e));
    const QPainterPath nut = Star(at, 0.03 * w.r, 0.03 * w.r * 0.87, 3, 0);
    p.fillPath(nut, MetalDomed(finish::Chrome, at, 0.03 * w.r));
  }
  QPainterPath cap;
  cap.addEllipse(w.c, 0.11 * w.r, 0.11 * w.r);
  SoftShadow(p, cap, QPointF(0.01, 0.015) * w.r, 0.03 * w.r, 170);
  p.fillPath(cap, MetalDomed(*style.face, w.c, 0.11 * w.r));
  p.fillPath(Ring(w.c, 0.075 * w.r, 0.065 * w.r), QColor(0, 0, 0, 90));
  Bevel(p, cap, 0.012 * w.r, 200, 120);
}

ElementArt Rim(const QString& name, RimStyle style) {
  const QSize useful(500, 500);
  return {name, QSize(512, 512), useful,
          [style](QPainter& p, const QRectF& area) {
            // The radius comes from the width alone, so the area has to be square. Painting goes
            // from back to front, and the barrel gets 0.01 more than the lip's inner radius so
            // that it runs under the lip.
            const Wheel w{area.center(), area.width() / 2};
            PaintBead(p, w);
            PaintBarrel(p, w, style.lipInner + 0.01);
            PaintBrake(p, w, style.caliper);
            PaintSpokes(p, w, style);
            PaintLip(p, w, style);
            PaintHub(p, w, style);
          },
          static_cast<int>(std::lround(kLipOuter * useful.width()))};
}

const QColor kRedCaliper(0xb8, 0x1e, 0x1e);
const QColor kDarkCaliper(0x2a, 0x2c, 0x30);
const QColor kYellowCaliper(0xd8, 0xa8, 0x18);

}  // namespace

// The spokes must reach at least to the lip's inner edge, or their ends would hang free over the
// barrel. The deep dish therefore shortens its reach to 0.66 for a lip starting at 0.64.
std::vector<ElementArt> RimArt() {
  return {
      Rim("fivespoke", {&finish::Silver, &finish::Silver, 0.8, Straight(5, 0.17, 0.22), kRedCaliper, 5}),
      Rim("multispoke", {&finish::Chrome, &finish::Chrome, 0.8, Straight(10, 0.06, 0.075), kDarkCaliper, 5}),
      Rim("mesh", {&finish::Gold, &finish::Chrome, 0.8, Mesh(16), kDarkCaliper, 5}),
      Rim("splitspoke", {&finish::Gunmetal, &finish::Aluminium, 0.8, Split(5, 16), kRedCaliper, 5}),
      Rim("deepdish", {&finish::Black, &finish::Chrome, 0.64, Straight(8, 0.08, 0.1, 0.66), kYellowCaliper, 4}),
      Rim("yspoke", {&finish::Bronze, &finish::Bronze, 0.8, YSpoke(6), kDarkCaliper, 6}),
      Rim("turbine", {&finish::Aluminium, &finish::Silver, 0.8, Turbine(14), kDarkCaliper, 5}),
      Rim("blackstar", {&finish::Black, &finish::Black, 0.8, Straight(7, 0.2, 0.06), kRedCaliper, 5}),
      Rim("chromesix", {&finish::Chrome, &finish::Chrome, 0.8, Straight(6, 0.14, 0.16), kDarkCaliper, 6}),
  };
}

}  // namespace art
