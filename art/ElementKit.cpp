/*
 * Supplies the metal colours, gradient brushes and soft-edged painting that the catalogue pictures
 * are built from. The Metal functions only build brushes, in the coordinates of the shape to be
 * filled. The soft effects end in SoftFill, which paints a shape on a layer of its own, blurs it
 * there and draws the result back in device pixels. Shadows, bevels and glints differ in the path
 * they hand to SoftFill and in the clip they set first, and those that clip save and restore the
 * painter.
 */
#include "ElementKit.h"

#include <QConicalGradient>
#include <QLinearGradient>
#include <QPainterPathStroker>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>
#include <vector>

namespace art {

namespace finish {
//                               deep                   dark                   mid                    light                  shine                  mirror
const Finish Chrome{{0x1d, 0x22, 0x2a}, {0x4c, 0x55, 0x61}, {0x9c, 0xa6, 0xb2}, {0xdc, 0xe4, 0xec}, {0xff, 0xff, 0xff}, true};
// The header declares these constants extern, which gives them external linkage. Without that
// declaration a namespace-scope const would be private to this source and other users would fail
// to link.
const Finish Silver{{0x3a, 0x3d, 0x42}, {0x76, 0x7b, 0x82}, {0xae, 0xb3, 0xb9}, {0xd6, 0xd9, 0xdd}, {0xf4, 0xf6, 0xf8}, false};
const Finish Gunmetal{{0x14, 0x16, 0x19}, {0x33, 0x37, 0x3c}, {0x5a, 0x5f, 0x66}, {0x8c, 0x92, 0x9a}, {0xc4, 0xc9, 0xcf}, false};
const Finish Black{{0x05, 0x05, 0x06}, {0x0e, 0x0f, 0x11}, {0x22, 0x24, 0x28}, {0x4a, 0x4e, 0x55}, {0xb0, 0xb6, 0xbe}, true};
const Finish Satin{{0x08, 0x08, 0x09}, {0x15, 0x16, 0x18}, {0x24, 0x26, 0x29}, {0x38, 0x3b, 0x3f}, {0x5c, 0x60, 0x66}, false};
const Finish Bronze{{0x2a, 0x1a, 0x0c}, {0x5c, 0x3e, 0x20}, {0x8f, 0x6a, 0x3e}, {0xbf, 0x98, 0x63}, {0xe8, 0xcf, 0xa0}, false};
const Finish Gold{{0x3a, 0x28, 0x08}, {0x7a, 0x5a, 0x1c}, {0xb8, 0x92, 0x3e}, {0xe2, 0xc4, 0x72}, {0xff, 0xf1, 0xc0}, true};
const Finish Aluminium{{0x45, 0x48, 0x4d}, {0x80, 0x85, 0x8c}, {0xb4, 0xb9, 0xbf}, {0xd3, 0xd7, 0xdc}, {0xee, 0xf1, 0xf4}, false};
}  // namespace finish

// Blends the four channels separately, alpha included: t = 0 gives a and t = 1 gives b. Nothing
// clamps t, so keep it within 0 to 1.
QColor Mixed(const QColor& a, const QColor& b, qreal t) {
  return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t),
                          float(a.greenF() + (b.greenF() - a.greenF()) * t),
                          float(a.blueF() + (b.blueF() - a.blueF()) * t),
                          float(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}

// The colour comes in by value, so the caller's own stays as it was. Its alpha is replaced, not
// scaled.
QColor Faded(QColor colour, int alpha) {
  colour.setAlpha(alpha);
  return colour;
}

QBrush MetalAcross(const Finish& metal, const QPointF& from, const QPointF& to) {
  QLinearGradient g(from, to);
  // Mirror metals fall from mid to deep between 0.44 and 0.50, which reads as a hard horizon line.
  // The others fade evenly from shine to dark and do not use deep at all.
  if (metal.mirror) {
    g.setColorAt(0.00, metal.light);
    g.setColorAt(0.22, metal.shine);
    g.setColorAt(0.44, metal.mid);
    g.setColorAt(0.50, metal.deep);
    g.setColorAt(0.58, metal.dark);
    g.setColorAt(0.78, metal.mid);
    g.setColorAt(0.92, metal.light);
    g.setColorAt(1.00, metal.dark);
  } else {
    g.setColorAt(0.00, metal.mid);
    g.setColorAt(0.25, metal.shine);
    g.setColorAt(0.50, metal.light);
    g.setColorAt(0.80, metal.mid);
    g.setColorAt(1.00, metal.dark);
  }
  return QBrush(g);
}

QBrush MetalSpun(const Finish& metal, const QPointF& centre, qreal turn) {
  QConicalGradient g(centre, 45 + turn);
  // The twelve colours sit 30 degrees apart, counter-clockwise from 45 + turn. Shine is at entries
  // 0 and 6, so the two highlights lie opposite each other.
  const QColor* ring[] = {&metal.shine, &metal.light, &metal.mid, &metal.dark,
                          &metal.mid,   &metal.light, &metal.shine, &metal.mid,
                          &metal.deep,  &metal.dark,  &metal.mid,  &metal.light};
  constexpr int n = sizeof(ring) / sizeof(ring[0]);
  for (int i = 0; i < n; ++i) g.setColorAt(qreal(i) / n, *ring[i]);
  // Repeating the first colour at 1.0 closes the circle; otherwise a hard seam would show at the
  // start angle.
  g.setColorAt(1.0, *ring[0]);
  return QBrush(g);
}

QBrush MetalDomed(const Finish& metal, const QPointF& centre, qreal radius) {
  // The focus sits about 0.6 radius towards the upper left and the gradient ends at 1.25 radius.
  // Along that diagonal the upper-left rim falls at about 0.61 of the gradient and the lower-right
  // rim at about 0.87, so one is clearly lighter and neither reaches the full dark.
  QRadialGradient g(centre, radius * 1.25, centre + QPointF(-0.4, -0.45) * radius);
  g.setColorAt(0.00, metal.shine);
  g.setColorAt(0.30, metal.light);
  g.setColorAt(0.70, metal.mid);
  g.setColorAt(1.00, metal.dark);
  return QBrush(g);
}

void SoftFill(QPainter& painter, const QPainterPath& shape, const QColor& colour, qreal blur) {
  // The shape is mapped to device pixels first, so blur is measured in those and does not grow
  // with the painter's scale.
  const QPainterPath device = painter.transform().map(shape);
  const int radius = std::max(1, int(std::lround(blur / 2)));
  // Three blur passes each spread the colour by up to radius pixels, hence the margin of three
  // radii. A blur of 5 gives radius 3 and a margin of 9; with less, the soft edge would be cut off
  // straight.
  const QRect bounds = device.boundingRect().toAlignedRect().adjusted(-3 * radius, -3 * radius,
                                                                       3 * radius, 3 * radius);
  if (bounds.isEmpty()) return;
  QImage layer(bounds.size(), QImage::Format_ARGB32_Premultiplied);
  layer.fill(Qt::transparent);
  {
    QPainter p(&layer);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(-bounds.topLeft());
    p.fillPath(device, colour);
  }
  Blur(layer, radius);
  painter.save();
  // The layer is already in device pixels, so the transform must not act on it again. A clip set
  // earlier by the caller still holds.
  painter.resetTransform();
  painter.drawImage(bounds.topLeft(), layer);
  painter.restore();
}

namespace {

// One pass of a running-sum box blur along rows (step 1) or columns (step = width).
void BoxPass(std::vector<quint32>& px, int count, int lines, int step, int lineStep, int r) {
  // Results are written over the source pixels, so the sums read from a copy of the line.
  std::vector<quint32> line(count);
  const int window = 2 * r + 1;
  for (int l = 0; l < lines; ++l) {
    quint32* base = px.data() + size_t(l) * lineStep;
    for (int i = 0; i < count; ++i) line[i] = base[size_t(i) * step];
    for (int shift = 0; shift < 32; shift += 8) {
      int sum = 0;
      auto at = [&](int i) { return int((line[std::clamp(i, 0, count - 1)] >> shift) & 0xff); };
      for (int i = -r; i <= r; ++i) sum += i < 0 || i >= count ? 0 : at(i);
      for (int i = 0; i < count; ++i) {
        quint32& out = base[size_t(i) * step];
        // The four channels are averaged alike and rounded down, so no colour value can rise above
        // its alpha and the pixels remain valid premultiplied ones.
        out = (out & ~(0xffu << shift)) | (quint32(sum / window) << shift);
        // Moving on one pixel adds the value that enters the window and drops the one that leaves,
        // so the cost per pixel does not depend on the radius.
        if (i + r + 1 < count) sum += at(i + r + 1);
        if (i - r >= 0) sum -= at(i - r);
      }
    }
  }
}

}  // namespace

void Blur(QImage& image, int radius) {
  if (radius < 1 || image.isNull()) return;
  image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  const int w = image.width(), h = image.height();
  std::vector<quint32> px(size_t(w) * h);
  for (int y = 0; y < h; ++y)
    std::copy_n(reinterpret_cast<const quint32*>(image.constScanLine(y)), w, px.data() + size_t(y) * w);
  for (int pass = 0; pass < 3; ++pass) {
    // Rows first, then columns, where neighbours lie w apart and lines start 1 apart.
    BoxPass(px, w, h, 1, w, radius);
    BoxPass(px, h, w, w, 1, radius);
  }
  for (int y = 0; y < h; ++y)
    std::copy_n(px.data() + size_t(y) * w, w, reinterpret_cast<quint32*>(image.scanLine(y)));
}

void SoftShadow(QPainter& painter, const QPainterPath& shape, const QPointF& offset, qreal blur,
                int alpha) {
  // The offset is applied before SoftFill maps the shape, so it follows the painter's transform
  // while the blur does not.
  SoftFill(painter, shape.translated(offset), QColor(0, 0, 0, alpha), blur);
}

void InnerShade(QPainter& painter, const QPainterPath& shape, qreal depth, int alpha) {
  QPainterPath surround;
  // The shade is the shadow of everything around the shape, falling inwards through the clip. In
  // an unscaled painter the blur and the offset reach about 2 depths, so a margin of 4 keeps the
  // outer edge of the surround from showing. The downward offset makes the upper rim the darkest.
  surround.addRect(shape.boundingRect().adjusted(-4 * depth, -4 * depth, 4 * depth, 4 * depth));
  painter.save();
  painter.setClipPath(shape, Qt::IntersectClip);
  SoftShadow(painter, surround.subtracted(shape), QPointF(0, depth * 0.5), depth, alpha);
  painter.restore();
}

void Bevel(QPainter& painter, const QPainterPath& shape, qreal width, int light, int dark) {
  painter.save();
  painter.setClipPath(shape, Qt::IntersectClip);
  // Taking away a copy moved down and right leaves a sliver along the upper-left edge, and the
  // opposite move leaves the lower-right one. A step of 0.7 each way is about one width along the
  // diagonal.
  const QPointF step(width * 0.7, width * 0.7);
  SoftFill(painter, shape.subtracted(shape.translated(step)), QColor(255, 255, 255, light), width * 0.6);
  SoftFill(painter, shape.subtracted(shape.translated(-step)), QColor(0, 0, 0, dark), width * 0.6);
  painter.restore();
}

void Glass(QPainter& painter, const QPainterPath& shape, const QColor& tint) {
  const QRectF b = shape.boundingRect();
  painter.save();
  painter.setClipPath(shape, Qt::IntersectClip);
  painter.setPen(Qt::NoPen);
  QRadialGradient body(b.center(), std::max(b.width(), b.height()) * 0.6);
  // The tint's own alpha is ignored; the glass goes from 40 in the middle towards 110 at the rim,
  // so what lies below stays visible.
  body.setColorAt(0, Faded(tint, 40));
  body.setColorAt(1, Faded(tint.darker(160), 110));
  painter.fillPath(shape, body);
  // The window the lens mirrors: a soft crescent of sky at the upper left.
  QPainterPath sky;
  sky.addEllipse(QRectF(b.left() + b.width() * 0.06, b.top() + b.height() * 0.04,
                        b.width() * 0.72, b.height() * 0.55));
  QPainterPath bite;
  bite.addEllipse(QRectF(b.left() + b.width() * 0.2, b.top() + b.height() * 0.22,
                         b.width() * 0.9, b.height() * 0.7));
  QLinearGradient fall(b.topLeft(), QPointF(b.left() + b.width() * 0.4, b.top() + b.height() * 0.5));
  fall.setColorAt(0, QColor(255, 255, 255, 170));
  fall.setColorAt(1, QColor(255, 255, 255, 10));
  // Cutting the second ellipse, set further down and right, out of the first leaves the crescent.
  painter.fillPath(sky.subtracted(bite), fall);
  // Light caught by the thick lower edge.
  QPainterPath lip;
  lip.addEllipse(b.adjusted(b.width() * 0.08, b.height() * 0.08, -b.width() * 0.08, -b.height() * 0.02));
  QPainterPath inner;
  inner.addEllipse(b.adjusted(b.width() * 0.06, 0, -b.width() * 0.06, -b.height() * 0.1));
  // The inner ellipse is wider and starts higher, so only a sliver up to 0.08 of the height
  // remains at the bottom.
  SoftFill(painter, lip.subtracted(inner), QColor(255, 255, 255, 70), b.height() * 0.03);
  painter.restore();
}

void Glint(QPainter& painter, const QPainterPath& clip, const QPointF& from, const QPointF& to,
           qreal width, int alpha) {
  QPainterPath line(from);
  line.lineTo(to);
  QPainterPathStroker stroker;
  stroker.setWidth(width);
  stroker.setCapStyle(Qt::RoundCap);
  painter.save();
  painter.setClipPath(clip, Qt::IntersectClip);
  // The line becomes an outline first because SoftFill takes areas. Its round caps reach half a
  // width past both ends, where the clip may cut them.
  SoftFill(painter, stroker.createStroke(line), QColor(255, 255, 255, alpha), width * 0.8);
  painter.restore();
}

}  // namespace art
