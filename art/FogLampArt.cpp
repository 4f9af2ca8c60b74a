// Fog lamps as set into a bumper: a metal or black bezel, a reflector bowl behind clear
// or amber glass, some with a projector lens or a ring of light.
#include <QRadialGradient>
#include <cmath>

#include "CatalogueArt.h"
#include "ElementKit.h"
#include "ElementPaths.h"

namespace art {
namespace {

enum class Outline { Round, Rounded, Pill };
// Selects what PaintOptic draws inside the bowl, between the reflector and the outer glass.
enum class Optic { Fresnel, Facets, Projector, LedRing };

// The bezel is borrowed, not owned, and has to stay alive as long as the lamp's drawing function
// does.
struct LampStyle {
  Outline outline;
  const Finish* bezel;
  QColor glass;
  Optic optic;
};

QPainterPath OutlinePath(Outline outline, const QRectF& r) {
  QPainterPath path;
  // Corner radii follow the shorter side, so a scaled outline keeps its form. At m / 2 the short
  // ends become half circles.
  const qreal m = std::min(r.width(), r.height());
  switch (outline) {
    case Outline::Round: path.addEllipse(r); break;
    case Outline::Rounded: path.addRoundedRect(r, m * 0.22, m * 0.22); break;
    case Outline::Pill: path.addRoundedRect(r, m / 2, m / 2); break;
  }
  return path;
}

// A polished bowl tinted by the glass: bright round the bulb, darker towards its rim.
void PaintReflector(QPainter& p, const QPainterPath& bowl, const QRectF& r, const QColor& glass) {
  // The bowl is chrome whatever the bezel's finish is; the gradient laid over it brings in the
  // colour of the glass.
  p.fillPath(bowl, MetalSpun(finish::Chrome, r.center(), 30));
  QRadialGradient depth(r.center(), std::max(r.width(), r.height()) * 0.55);
  // Mixing towards white heats the centre: the blue of amber goes from 32 to about 166.
  depth.setColorAt(0, Faded(Mixed(glass, Qt::white, 0.6), 230));
  depth.setColorAt(0.45, Faded(glass, 90));
  depth.setColorAt(1, QColor(0, 0, 0, 140));
  p.fillPath(bowl, depth);
  InnerShade(p, bowl, std::min(r.width(), r.height()) * 0.08, 190);
}

void PaintOptic(QPainter& p, const LampStyle& s, const QPainterPath& bowl, const QRectF& r) {
  const Optic optic = s.optic;
  const QPointF c = r.center();
  // This m is half the shorter side, a radius, while the m in Lamp is the whole side.
  const qreal m = std::min(r.width(), r.height()) / 2;
  p.save();
  // The optics may draw past the bowl, and this clip cuts them off at its edge.
  p.setClipPath(bowl, Qt::IntersectClip);
  if (optic == Optic::Fresnel) {
    // The rings repeat the lamp's own outline at growing scale. Those with k above 1 lie outside
    // the opening and are clipped away, so the last one seen is at 0.95.
    for (qreal k = 0.25; k < 1.5; k += 0.14)
      p.strokePath(OutlinePath(s.outline, QRectF(c - QPointF(r.width(), r.height()) * k / 2,
                                                        r.size() * k)),
                   QPen(QColor(255, 255, 255, 45), m * 0.025));
  } else if (optic == Optic::Facets) {
    // A spacing of 0.22 m gives about nine facets across the shorter side, dark lines down and
    // light lines across.
    for (qreal x = r.left(); x < r.right(); x += m * 0.22)
      p.fillRect(QRectF(x, r.top(), m * 0.02, r.height()), QColor(0, 0, 0, 40));
    for (qreal y = r.top(); y < r.bottom(); y += m * 0.22)
      p.fillRect(QRectF(r.left(), y, r.width(), m * 0.02), QColor(255, 255, 255, 40));
  } else if (optic == Optic::Projector) {
    QPainterPath lens;
    lens.addEllipse(c, m * 0.5, m * 0.5);
    SoftShadow(p, lens, QPointF(m * 0.04, m * 0.06), m * 0.1, 200);
    // The gradient's centre is shifted to the lower right, so the lens looks lit through its depth
    // from the upper left.
    QRadialGradient deep(c + QPointF(m * 0.1, m * 0.12), m * 0.6);
    deep.setColorAt(0, QColor(0x5a, 0x66, 0x78));
    deep.setColorAt(0.7, QColor(0x10, 0x14, 0x1c));
    deep.setColorAt(1, QColor(0x05, 0x06, 0x08));
    p.fillPath(lens, deep);
    // The lens gets a glass of its own, and Lamp later lays another over the whole bowl.
    Glass(p, lens, s.glass);
  } else {
    const QPainterPath ring = Ring(c, m * 0.78, m * 0.68);
    // The wide glow goes under the crisp ring, so that the ring keeps its sharp edges.
    SoftFill(p, ring, QColor(200, 230, 255, 200), m * 0.16);
    p.fillPath(ring, QColor(0xf4, 0xfa, 0xff));
  }
  // The bulb.
  QRadialGradient bulb(c, m * 0.22);
  // The bulb is painted over the lens, so a projector gets a weaker one that seems to sit behind
  // it. The gradient ends at alpha 0, so filling the whole rectangle adds nothing beyond the glow.
  bulb.setColorAt(0, QColor(255, 255, 250, optic == Optic::Projector ? 120 : 230));
  bulb.setColorAt(1, QColor(255, 255, 240, 0));
  p.fillRect(r, bulb);
  p.restore();
}

ElementArt Lamp(const QString& name, QSize canvas, QSize useful, LampStyle s) {
  // Builds the lamp from back to front: shadow, bezel, bowl, optic, glass. The style is captured
  // by value, as the function runs after Lamp has returned.
  return {name, canvas, useful, [s](QPainter& p, const QRectF& a) {
            const qreal m = std::min(a.width(), a.height());
            // The right and bottom margins are larger because the shadow falls that way. In an
            // area of 240 by 240 the bezel is 216 across.
            const QRectF outer = a.adjusted(m * 0.04, m * 0.03, -m * 0.06, -m * 0.07);
            const QPainterPath bezel = OutlinePath(s.outline, outer);
            SoftShadow(p, bezel, QPointF(m * 0.02, m * 0.035), m * 0.06, 200);
            p.fillPath(bezel, MetalAcross(*s.bezel, outer.topLeft(), outer.bottomLeft()));
            Bevel(p, bezel, m * 0.025, 180, 150);
            const qreal rim = m * 0.11;
            // The rim takes the same width off all four sides: for that bezel 26.4 each, which
            // leaves an opening of 163.2.
            const QRectF opening = outer.adjusted(rim, rim, -rim, -rim);
            const QPainterPath bowl = OutlinePath(s.outline, opening);
            p.fillPath(bowl, QColor(0x08, 0x08, 0x0a));
            PaintReflector(p, bowl, opening, s.glass);
            PaintOptic(p, s, bowl, opening);
            Glass(p, bowl, s.glass);
            // Run on the bezel without the bowl, the bevel also lights the opening's lower-right
            // lip. It comes after the glass so that the lip stays bright, and dark is 0 because
            // the first bevel has already shaded the outer edge.
            Bevel(p, bezel.subtracted(bowl), m * 0.015, 120, 0);
          }};
}

// The glass colours are opaque here; Faded sets the alpha wherever they are laid over something.
const QColor kClear(0xe8, 0xf0, 0xff);
const QColor kAmber(0xff, 0xb0, 0x20);
const QColor kIce(0x9c, 0xd8, 0xff);

}  // namespace

// Round and square lamps share one canvas size and the wide ones another, half as high. In an
// entry the outline and the optic are independent, so a new lamp can combine them freely.
std::vector<ElementArt> FogLampArt() {
  const QSize round(256, 256), roundUseful(240, 240), wide(256, 128), wideUseful(240, 110);
  return {
      Lamp("roundchrome", round, roundUseful, {Outline::Round, &finish::Chrome, kClear, Optic::Fresnel}),
      Lamp("roundamber", round, roundUseful, {Outline::Round, &finish::Black, kAmber, Optic::Fresnel}),
      Lamp("ledring", round, roundUseful, {Outline::Round, &finish::Gunmetal, kClear, Optic::LedRing}),
      Lamp("projector", round, roundUseful, {Outline::Round, &finish::Satin, kIce, Optic::Projector}),
      Lamp("squarefacet", round, roundUseful, {Outline::Rounded, &finish::Silver, kClear, Optic::Facets}),
      Lamp("rectchrome", wide, wideUseful, {Outline::Rounded, &finish::Chrome, kClear, Optic::Facets}),
      Lamp("pillblack", wide, wideUseful, {Outline::Pill, &finish::Black, kClear, Optic::LedRing}),
      Lamp("pillamber", wide, wideUseful, {Outline::Pill, &finish::Chrome, kAmber, Optic::Fresnel}),
      Lamp("rectprojector", wide, wideUseful, {Outline::Rounded, &finish::Satin, kIce, Optic::Projector}),
  };
}

}  // namespace art
