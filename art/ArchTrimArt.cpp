// Wheel-arch trims: arcs laid around a wheel opening, from thin chrome mouldings to wide
// black flares fixed with rivets.
#include <cmath>

#include "CatalogueArt.h"
#include "ElementKit.h"
#include "ElementPaths.h"

namespace art {
namespace {

struct ArchStyle {
  const Finish* finish;
  qreal width;   // in the middle, as a share of the picture's height
  qreal ends;    // at the ends, as a share of the middle
  int rivets;
  const Finish* edge;  // a thin beading along the outer edge; null for none
};

// Doubling the height puts the centre of the ellipse on the bottom edge of a, so its upper half
// stands on that edge as the arch. For 500 x 240 and an inset of 6 the half axes are 244 and 234.
QRectF ArchRect(const QRectF& a, qreal inset) {
  return QRectF(a.left() + inset, a.top() + inset, a.width() - 2 * inset, (a.height() - inset) * 2);
}

void PaintRivets(QPainter& p, const QRectF& arc, int count, qreal size) {
  const QPointF c = arc.center();
  for (int i = 0; i < count; ++i) {
    // Spreads the rivets from 8 to 172 degrees, 16.4 apart for 11 of them. The count must be at
    // least 2, because the spacing divides by count - 1.
    const qreal a = (8 + 164.0 * i / (count - 1)) * M_PI / 180;
    const QPointF at(c.x() + arc.width() / 2 * std::cos(a), c.y() - arc.height() / 2 * std::sin(a));
    QPainterPath head;
    head.addEllipse(at, size, size);
    SoftShadow(p, head, QPointF(size * 0.3, size * 0.5), size * 0.6, 200);
    p.fillPath(head, MetalDomed(finish::Aluminium, at, size));
  }
}

// The style is captured by value because the drawing runs long after this call has returned.
ElementArt Arch(const QString& name, ArchStyle s) {
  return {name, QSize(512, 256), QSize(500, 240), [s](QPainter& p, const QRectF& a) {
            const qreal w = a.height() * s.width;
            const QRectF centreLine = ArchRect(a, w / 2 + 6);
            const QPainterPath band = ArcBand(centreLine, 0, 180, w, w * s.ends);
            SoftShadow(p, band, QPointF(3, 6), 10, 190);
            p.fillPath(band, MetalSpun(*s.finish, QPointF(a.center().x(), a.bottom()), 15));
            Bevel(p, band, std::max(2.0, w * 0.12), 170, 150);
            if (s.edge) {
              const QRectF outer = ArchRect(a, 8);
              const QPainterPath bead = ArcBand(outer, 0, 180, w * 0.16, w * 0.16 * s.ends);
              p.fillPath(bead, MetalSpun(*s.edge, QPointF(a.center().x(), a.bottom()), -20));
              Bevel(p, bead, 2, 200, 120);
            }
            const QRectF glow = ArchRect(a, w * 0.35 + 6);
            p.save();
            // Intersecting keeps the clip the caller has already set. The restore below lifts the
            // band's clip again before the rivets and their shadows are painted.
            p.setClipPath(band, Qt::IntersectClip);
            SoftFill(p, ArcBand(glow, 105, 45, std::max(2.0, w * 0.12), 0), QColor(255, 255, 255, 170), 3);
            p.restore();
            if (s.rivets) PaintRivets(p, centreLine, s.rivets, std::max(3.0, w * 0.09));
          }};
}

}  // namespace

std::vector<ElementArt> ArchTrimArt() {
  return {
      Arch("chromeline", {&finish::Chrome, 0.07, 0.7, 0, nullptr}),
      Arch("blackflare", {&finish::Satin, 0.22, 0.45, 0, nullptr}),
      Arch("rivetflare", {&finish::Satin, 0.26, 0.55, 11, nullptr}),
      Arch("chromeedged", {&finish::Black, 0.18, 0.5, 0, &finish::Chrome}),
      Arch("silverwide", {&finish::Silver, 0.16, 0.5, 0, nullptr}),
      Arch("gunmetalrivet", {&finish::Gunmetal, 0.2, 0.6, 9, nullptr}),
      Arch("chromewide", {&finish::Chrome, 0.13, 0.5, 0, nullptr}),
      Arch("bronzeflare", {&finish::Bronze, 0.2, 0.45, 0, &finish::Black}),
  };
}

}  // namespace art
