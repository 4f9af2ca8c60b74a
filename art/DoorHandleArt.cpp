// Door handles: a pull bar over a finger recess pressed into the door skin, some with a
// lock barrel.
#include <cmath>

#include "CatalogueArt.h"
#include "ElementKit.h"

namespace art {
namespace {

// The finish is held by address and not owned, so it must outlive the drawing function that Handle
// builds from this style.
struct HandleStyle {
  const Finish* bar;
  qreal length;  // share of the width the bar takes
  qreal lift;    // how far the bar stands off the recess: the depth of its shadow
  bool lock;
  bool recess;
};

void PaintRecess(QPainter& p, const QRectF& a) {
  QPainterPath cup;
  // The cup spans 18% to 90% of the height and the bar 32% to 62%, so the recess shows above and
  // below the bar.
  cup.addEllipse(QRectF(a.left() + a.width() * 0.22, a.top() + a.height() * 0.18, a.width() * 0.56,
                        a.height() * 0.72));
  p.fillPath(cup, QColor(0, 0, 0, 40));
  InnerShade(p, cup, a.height() * 0.12, 170);
  // With light at 0 only the dark lower-right edge of the bevel shows.
  Bevel(p, cup, a.height() * 0.04, 0, 90);
}

void PaintLock(QPainter& p, const QPointF& at, qreal r, const Finish& metal) {
  QPainterPath barrel;
  barrel.addEllipse(at, r, r);
  SoftShadow(p, barrel, QPointF(r * 0.1, r * 0.2), r * 0.3, 180);
  p.fillPath(barrel, MetalSpun(metal, at));
  Bevel(p, barrel, r * 0.15);
  QPainterPath slot;
  slot.addRoundedRect(QRectF(at.x() - r * 0.12, at.y() - r * 0.55, r * 0.24, r * 1.1), r * 0.1, r * 0.1);
  p.fillPath(slot, QColor(0x0c, 0x0c, 0x0e));
}

ElementArt Handle(const QString& name, HandleStyle s) {
  // The style is captured by value because the function runs after Handle has returned.
  return {name, QSize(256, 128), QSize(240, 96), [s](QPainter& p, const QRectF& a) {
            if (s.recess) PaintRecess(p, a);
            const qreal h = a.height() * 0.3;
            // Half of the unused width goes to either side: in an area 240 wide, length 0.78 gives
            // a bar of 187.2 and a margin of 26.4.
            const qreal left = a.left() + a.width() * (1 - s.length) / 2;
            const QRectF bar(left, a.top() + a.height() * 0.32, a.width() * s.length, h);
            QPainterPath shape;
            shape.addRoundedRect(bar, h / 2, h / 2);
            // A higher lift both moves the shadow and softens it: 0.5 gives an offset of 0.5 h and
            // a blur of 0.55 h, 0.15 gives 0.15 h and 0.375 h.
            SoftShadow(p, shape, QPointF(h * 0.15, h * s.lift), h * (0.3 + s.lift * 0.5), 200);
            p.fillPath(shape, MetalAcross(*s.bar, bar.topLeft(), bar.bottomLeft()));
            Bevel(p, shape, h * 0.12, 170, 140);
            // The streak ends 1.2 h before the bar's right end. The lock's left edge lies at 1.02
            // h, so the two stay apart.
            Glint(p, shape, QPointF(bar.left() + h * 0.6, bar.top() + h * 0.28),
                  QPointF(bar.right() - h * 1.2, bar.top() + h * 0.28), h * 0.14, 210);
            if (s.lock) PaintLock(p, QPointF(bar.right() - h * 0.7, bar.center().y()), h * 0.32, *s.bar);
          }};
}

}  // namespace

// The styles without a recess also have the smallest lift, so their bars seem to lie almost flat
// on the door.
std::vector<ElementArt> DoorHandleArt() {
  return {
      Handle("chromebar", {&finish::Chrome, 0.78, 0.5, false, true}),
      Handle("chromelock", {&finish::Chrome, 0.82, 0.5, true, true}),
      Handle("blackbar", {&finish::Black, 0.78, 0.5, false, true}),
      Handle("brushedalu", {&finish::Aluminium, 0.8, 0.45, true, true}),
      Handle("flushchrome", {&finish::Chrome, 0.7, 0.15, false, false}),
      Handle("flushblack", {&finish::Satin, 0.7, 0.15, true, false}),
      Handle("longsilver", {&finish::Silver, 0.92, 0.35, false, true}),
      Handle("goldbar", {&finish::Gold, 0.75, 0.5, false, true}),
      Handle("gunmetal", {&finish::Gunmetal, 0.8, 0.4, true, true}),
  };
}

}  // namespace art
