// Fuel caps: racing caps bolted to the body through a flange, some with a hinged lid, a
// knurled edge or a ring of drilled holes.
#include <QRadialGradient>
#include <cmath>

#include "CatalogueArt.h"
#include "ElementKit.h"
#include "ElementPaths.h"
#include "Palette.h"

namespace art {
namespace {

// The kind picks both the base metal and the detail on top: Domed is filled with MetalDomed and
// the other three with MetalSpun, while Domed and Hinged also receive the latch bar.
enum class Lid { Domed, Knurled, Drilled, Hinged };

// Styles are filled in by position in FuelCapArt, so the field order matters. The two finishes are
// borrowed pointers, read each time the cap is painted, and must outlive the returned art.
struct CapStyle {
  const Finish* flange;
  const Finish* lid;
  Lid kind;
  // May be 0: PaintBolts then draws nothing, and the lid grows from 0.7 to 0.84 of the cap's
  // radius to use the free rim.
  int bolts;
  QColor ring;  // a coloured ring between flange and lid; transparent for none
  bool square;
};

// For a square cap r is half the side, so both forms span the same box and one set of radii serves
// either.
QPainterPath Disc(const QPointF& c, qreal r, bool square) {
  QPainterPath path;
  if (square) path.addRoundedRect(QRectF(c - QPointF(r, r), QSizeF(2 * r, 2 * r)), r * 0.3, r * 0.3);
  else path.addEllipse(c, r, r);
  return path;
}

void PaintBolts(QPainter& p, const QPointF& c, qreal r, int count) {
  for (int i = 0; i < count; ++i) {
    // The extra half step keeps the bolts off the twelve o'clock line. With 8 bolts the first sits
    // at -90 + 22.5 = -67.5 degrees, and the next ones follow every 45; -90 is straight up because
    // y grows downwards.
    const qreal a = (-90 + 360.0 * i / count + 180.0 / count) * M_PI / 180;
    const QPointF at = c + QPointF(std::cos(a), std::sin(a)) * r * 0.87;
    const QPainterPath head = Star(at, r * 0.065, r * 0.058, 3, 0);
    SoftShadow(p, head, QPointF(r * 0.01, r * 0.015), r * 0.02, 200);
    p.fillPath(head, MetalDomed(finish::Chrome, at, r * 0.06));
    QPainterPath socket;
    socket.addEllipse(at, r * 0.022, r * 0.022);
    p.fillPath(socket, QColor(0x10, 0x10, 0x12));
  }
}

// Here r is the lid's own radius, not the cap's. The marks are clipped to the lid, and the save
// and restore pair keeps that clip from reaching the latch bar or the caller.
void PaintLidDetail(QPainter& p, const CapStyle& s, const QPointF& c, qreal r, const QPainterPath& lid) {
  p.save();
  p.setClipPath(lid, Qt::IntersectClip);
  if (s.kind == Lid::Knurled) {
    QPainterPath groove;
    groove.addRect(QRectF(c.x() - r * 0.008, c.y() - r, r * 0.016, r * 0.1));
    // 72 turns of 5 degrees carry the one groove round the full circle.
    for (int i = 0; i < 72; ++i) p.fillPath(Turned(groove, c, i * 5.0), QColor(0, 0, 0, 110));
  } else if (s.kind == Lid::Drilled) {
    for (int i = 0; i < 12; ++i) {
      const qreal a = i * 30 * M_PI / 180;
      QPainterPath hole;
      // Twelve holes, 30 degrees apart, cover the band from 0.61 to 0.75 of the lid's radius.
      hole.addEllipse(c + QPointF(std::cos(a), std::sin(a)) * r * 0.68, r * 0.07, r * 0.07);
      p.fillPath(hole, QColor(0x0c, 0x0c, 0x0e));
      InnerShade(p, hole, r * 0.03, 200);
    }
  } else if (s.kind == Lid::Hinged) {
    const QRectF hinge(c.x() - r * 0.25, c.y() - r * 1.02, r * 0.5, r * 0.22);
    QPainterPath knuckle;
    knuckle.addRoundedRect(hinge, r * 0.06, r * 0.06);
    // The knuckle starts 1.02 radii above the centre, just past the lid's edge, so the lid clip
    // would shave its top. The restore below brings the earlier clip back.
    p.setClipping(false);
    SoftShadow(p, knuckle, QPointF(0, r * 0.03), r * 0.04, 180);
    p.fillPath(knuckle, MetalAcross(*s.flange, hinge.topLeft(), hinge.bottomLeft()));
    Bevel(p, knuckle, r * 0.02);
  }
  p.restore();
  if (s.kind == Lid::Domed || s.kind == Lid::Hinged) {
    // A short latch bar across the middle.
    QPainterPath bar;
    bar.addRoundedRect(QRectF(c.x() - r * 0.45, c.y() - r * 0.08, r * 0.9, r * 0.16), r * 0.08, r * 0.08);
    SoftShadow(p, bar, QPointF(r * 0.02, r * 0.03), r * 0.05, 160);
    p.fillPath(bar, MetalAcross(*s.flange, bar.boundingRect().topLeft(), bar.boundingRect().bottomLeft()));
    Bevel(p, bar, r * 0.025);
  }
}

ElementArt FuelCap(const QString& name, CapStyle s) {
  // The style is captured by value because the painter runs after FuelCap has returned.
  return {name, QSize(256, 256), QSize(224, 224), [s](QPainter& p, const QRectF& a) {
            const QPointF c = a.center() - QPointF(2, 3);
            // The inset of 12, with the centre moved up and left, leaves room for the shadow at
            // the lower right.
            const qreal r = a.width() / 2 - 12;
            const QPainterPath flange = Disc(c, r, s.square);
            SoftShadow(p, flange, QPointF(r * 0.03, r * 0.05), r * 0.08, 200);
            p.fillPath(flange, MetalSpun(*s.flange, c));
            Bevel(p, flange, r * 0.03, 170, 150);
            PaintBolts(p, c, r, s.bolts);
            const qreal lidR = s.bolts ? r * 0.7 : r * 0.84;
            if (s.ring.alpha()) {
              // The ring is a whole disc that the lid then covers, leaving a thin border: with
              // bolts it shows from 0.7 to 0.756 of r. It therefore has to be painted before the
              // lid.
              const QPainterPath ring = Disc(c, lidR * 1.08, s.square);
              p.fillPath(ring, s.ring);
              Bevel(p, ring, r * 0.02, 120, 120);
            }
            const QPainterPath lid = Disc(c, lidR, s.square);
            SoftShadow(p, lid, QPointF(r * 0.02, r * 0.04), r * 0.06, 190);
            p.fillPath(lid, s.kind == Lid::Domed ? MetalDomed(*s.lid, c, lidR) : MetalSpun(*s.lid, c, 25));
            Bevel(p, lid, r * 0.03, 190, 150);
            PaintLidDetail(p, s, c, lidR, lid);
          }};
}

const QColor kNone(0, 0, 0, 0);

}  // namespace

std::vector<ElementArt> FuelCapArt() {
  return {
      FuelCap("racingalu", {&finish::Aluminium, &finish::Aluminium, Lid::Knurled, 8, kNone, false}),
      FuelCap("chromedome", {&finish::Chrome, &finish::Chrome, Lid::Domed, 6, kNone, false}),
      FuelCap("blackorange", {&finish::Black, &finish::Black, Lid::Drilled, 8, tone::Accent, false}),
      FuelCap("hingedchrome", {&finish::Chrome, &finish::Silver, Lid::Hinged, 6, kNone, false}),
      FuelCap("drilledsilver", {&finish::Gunmetal, &finish::Silver, Lid::Drilled, 10, kNone, false}),
      FuelCap("goldknurl", {&finish::Black, &finish::Gold, Lid::Knurled, 8, kNone, false}),
      FuelCap("squareflap", {&finish::Silver, &finish::Silver, Lid::Hinged, 4, kNone, true}),
      FuelCap("redring", {&finish::Aluminium, &finish::Chrome, Lid::Domed, 8, QColor(0xc0, 0x18, 0x18), false}),
      FuelCap("plainblack", {&finish::Satin, &finish::Black, Lid::Domed, 0, kNone, false}),
  };
}

}  // namespace art
