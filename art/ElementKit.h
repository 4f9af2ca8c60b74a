// The painting vocabulary every catalogue picture is drawn with: metal finishes and their
// gradients, glass, soft shadows and bevelled edges. The pictures are laid over photos of
// real cars, so everything is lit the same way: a sky above, the ground below and the
// light coming from the upper left.
#pragma once

#include <QBrush>
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>

namespace art {

// A metal's colours from its deepest reflection to its brightest; the horizon is the
// dark band chrome shows where it mirrors the ground line.
struct Finish {
  QColor deep, dark, mid, light, shine;
  bool mirror;  // chrome-like: hard-edged reflections instead of soft ones
};

namespace finish {
extern const Finish Chrome;
extern const Finish Silver;     // painted alloy
extern const Finish Gunmetal;
extern const Finish Black;      // gloss black
extern const Finish Satin;      // satin black plastic
extern const Finish Bronze;
extern const Finish Gold;
extern const Finish Aluminium;  // brushed
}  // namespace finish

QColor Mixed(const QColor& a, const QColor& b, qreal t);
QColor Faded(QColor colour, int alpha);

// Reflections across a part from `from` to `to`: sky, horizon band, ground.
QBrush MetalAcross(const Finish& metal, const QPointF& from, const QPointF& to);
// The sectors a turned, round part reflects, as on a spun rim face or a cap.
QBrush MetalSpun(const Finish& metal, const QPointF& centre, qreal turn = 0);
// A round part lit from the upper left, dark towards the lower right.
QBrush MetalDomed(const Finish& metal, const QPointF& centre, qreal radius);

// Fills `shape` in `colour` with its edge softened by about `blur` pixels.
void SoftFill(QPainter& painter, const QPainterPath& shape, const QColor& colour, qreal blur);
// A soft shadow of `shape`, moved by `offset` and blurred by about `blur` pixels.
void SoftShadow(QPainter& painter, const QPainterPath& shape, const QPointF& offset, qreal blur,
                int alpha);
// Darkens the inside of `shape` towards its rim, as in a recess.
void InnerShade(QPainter& painter, const QPainterPath& shape, qreal depth, int alpha);
// A lit upper-left edge and a dark lower-right edge inside `shape`.
void Bevel(QPainter& painter, const QPainterPath& shape, qreal width, int light = 150,
           int dark = 120);
// A clear lens over what is drawn: a faint tint, a bright window reflection at the upper
// left and a rim of light along the lower edge.
void Glass(QPainter& painter, const QPainterPath& shape, const QColor& tint);
// A narrow white streak of reflected sky along a part, `from` to `to`.
void Glint(QPainter& painter, const QPainterPath& clip, const QPointF& from, const QPointF& to,
           qreal width, int alpha);

// Box blur of a premultiplied image in place, three passes (close to a gaussian).
void Blur(QImage& image, int radius);

}  // namespace art
