/*
 * Draws a mouse cursor as a white shape with accent-coloured details, then surrounds it with a
 * dark halo. PaintCursor chooses the drawing by the entry's number, and the helpers place their
 * parts relative to its hotspot. They share one painter without saving its state, so each sets the
 * pen, brush and antialiasing it depends on. The halo is made last, from the finished picture, so
 * that it also runs round badges and handles.
 */
#include "CursorArt.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "Glyphs.h"
#include "Palette.h"

namespace art {
namespace {

constexpr char16_t kRotate = 0xf01e, kExpand = 0xf065, kArrowsAlt = 0xf0b2,
                   kSliders = 0xf1de, kHand = 0xf256, kBrush = 0xf1fc, kEraser = 0xf12d,
                   kArrows = 0xf047, kEyedropper = 0xf1fb, kAdjust = 0xf042,
                   kMagnet = 0xf076;

const QColor kFill = Qt::white;

QImage Blank() {
  QImage image(CursorSize, CursorSize, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  return image;
}

// A dark halo one pixel wide round everything drawn, so the cursor reads on any photo.
QImage WithHalo(const QImage& content) {
  // The halo has the same size as the content, so a shape touching the canvas border gets no dark
  // edge on that side.
  QImage halo = Blank();
  for (int y = 0; y < content.height(); ++y)
    for (int x = 0; x < content.width(); ++x) {
      int alpha = 0;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          const int sx = x + dx, sy = y + dy;
          if (sx < 0 || sy < 0 || sx >= content.width() || sy >= content.height()) continue;
          // Diagonal neighbours count for less, which rounds the halo's corners. Beside an opaque
          // pixel the halo's alpha is 235; where only a diagonal neighbour is opaque it is 165.
          const int weight = (dx != 0 && dy != 0) ? 180 : 255;
          alpha = std::max(alpha, qAlpha(content.pixel(sx, sy)) * weight / 255);
        }
      halo.setPixel(x, y, qRgba(0, 0, 0, alpha * 235 / 255));
    }
  QPainter painter(&halo);
  painter.drawImage(0, 0, content);
  return halo;
}

// Leaves antialiasing on, no pen and this brush set on the painter, so drawing that follows must
// choose its own settings.
void FillPath(QPainter& painter, const QPainterPath& path, const QColor& colour) {
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(colour);
  painter.drawPath(path);
}

// A glyph of the given size centred on the hotspot, with an accent pivot dot on it.
void CentredGlyph(QPainter& painter, const CursorSpec& cursor, const Glyph& glyph, qreal size) {
  // The added half moves from the pixel's corner to its middle, so glyph and dot are centred on
  // the hotspot pixel itself.
  const QPointF hotspot(cursor.HotX + 0.5, cursor.HotY + 0.5);
  const QRectF box(hotspot.x() - size / 2, hotspot.y() - size / 2, size, size);
  FillPath(painter, GlyphPath(glyph, box), kFill);
  QPainterPath pivot;
  pivot.addEllipse(hotspot, 1.8, 1.8);
  FillPath(painter, pivot, tone::Accent);
}

// A glyph whose working end is its lower-left corner (a brush tip, a dropper's point),
// moved so that its lowest-leftmost pixel lands on the hotspot.
void TipGlyph(QPainter& painter, const CursorSpec& cursor, char16_t code, qreal size) {
  // The glyph is first drawn on a scratch image to find where its visible tip falls, since the
  // outline need not reach the corner of its box. The offset of 4 leaves room for parts that
  // overhang the box at the left or top.
  const QPainterPath path = GlyphPath(Fa(code), QRectF(0, 0, size, size));
  QImage probe = Blank();
  {
    // The inner block ends this painter before the probe's pixels are read.
    QPainter probePainter(&probe);
    FillPath(probePainter, path.translated(4, 4), kFill);
  }
  QPoint tip(-1, -1);
  // Lower than any y - x on the canvas, so the first sufficiently opaque pixel is accepted. On a
  // tie the upper pixel stays, because the scan runs downwards and needs a strictly greater value.
  int best = -1000;
  for (int y = 0; y < probe.height(); ++y)
    for (int x = 0; x < probe.width(); ++x)
      if (qAlpha(probe.pixel(x, y)) >= 128 && y - x > best) {
        best = y - x;
        tip = QPoint(x, y);
      }
  // Replaces the probe's offset with one that carries the tip to the hotspot. With the tip found
  // at 5,26 and a hotspot of 3,28 the path moves by 2,6 instead of 4,4.
  FillPath(painter, path.translated(4 + cursor.HotX - tip.x(), 4 + cursor.HotY - tip.y()), kFill);
}

// Crosshair arms around the hotspot, open in the middle but for a one-pixel dot.
void Crosshair(QPainter& painter, const CursorSpec& cursor, int reach) {
  const qreal cx = cursor.HotX + 0.5, cy = cursor.HotY + 0.5;
  painter.setRenderHint(QPainter::Antialiasing, false);
  // Flat caps end the arms exactly 3 pixels from the centre; square or round caps would grow into
  // the gap that keeps the target visible.
  painter.setPen(QPen(kFill, 2, Qt::SolidLine, Qt::FlatCap));
  painter.drawLine(QPointF(cx - reach, cy), QPointF(cx - 3, cy));
  painter.drawLine(QPointF(cx + 3, cy), QPointF(cx + reach, cy));
  painter.drawLine(QPointF(cx, cy - reach), QPointF(cx, cy - 3));
  painter.drawLine(QPointF(cx, cy + 3), QPointF(cx, cy + reach));
  painter.fillRect(QRect(cursor.HotX, cursor.HotY, 1, 1), kFill);
}

// A small accent disc with a glyph or symbol, below and right of the hotspot.
void AccentBadge(QPainter& painter, const QPointF& centre, const Glyph& glyph) {
  // The disc reaches 6 pixels from its centre. With the usual offset of 9.5 it extends 15.5 pixels
  // from the hotspot, and whatever passes the canvas border is cut off.
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(tone::Accent);
  painter.drawEllipse(centre, 6, 6);
  DrawGlyph(painter, QRectF(centre - QPointF(3.5, 3.5), QSizeF(7, 7)), glyph, Qt::white);
}

void PlusMinus(QPainter& painter, const QPointF& centre, bool plus) {
  painter.setPen(Qt::NoPen);
  painter.setBrush(tone::Accent);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.drawEllipse(centre, 5.5, 5.5);
  // Antialiasing is wanted for the disc but not for the bars, which are only 2 pixels thick and
  // would blur at fractional positions.
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.fillRect(QRectF(centre.x() - 3, centre.y() - 1, 6, 2), Qt::white);
  if (plus) painter.fillRect(QRectF(centre.x() - 1, centre.y() - 3, 2, 6), Qt::white);
}

void Magnifier(QPainter& painter, const CursorSpec& cursor) {
  const QPointF lens(cursor.HotX + 0.5, cursor.HotY + 0.5);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setBrush(QColor(255, 255, 255, 40));
  painter.setPen(QPen(kFill, 2.5));
  painter.drawEllipse(lens, 8, 8);
  // The handle starts about 10.6 pixels from the lens centre, outside the rim's outer edge at
  // 9.25. Its round cap reaches 2.25 back, which closes the gap.
  painter.setPen(QPen(tone::Accent, 4.5, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(lens + QPointF(7.5, 7.5), lens + QPointF(13.5, 13.5));
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.fillRect(QRect(cursor.HotX - 3, cursor.HotY, 7, 1), kFill);
  painter.fillRect(QRect(cursor.HotX, cursor.HotY - 3, 1, 7), kFill);
}

// The first point of the outline is the arrow's tip, so shifting the polygon by the hotspot puts
// the tip there; the other points are measured from it.
void Arrow(QPainter& painter, const CursorSpec& cursor) {
  QPolygonF arrow;
  arrow << QPointF(0, 0) << QPointF(0, 17) << QPointF(4.2, 13.2) << QPointF(7.2, 20)
        << QPointF(10, 18.8) << QPointF(7.1, 12.2) << QPointF(12.6, 12.2);
  QPainterPath path;
  path.addPolygon(arrow.translated(cursor.HotX + 0.5, cursor.HotY + 0.5));
  path.closeSubpath();
  FillPath(painter, path, kFill);
}

// Numbers that share a case differ only in the sign: 13 and 40 get the plus, 14 and 41 the minus.
// A new number needs its own case here to get more than the default crosshair.
void PaintCursor(QPainter& painter, const CursorSpec& cursor) {
  switch (cursor.Number) {
    case 1: CentredGlyph(painter, cursor, Fa(kRotate), 20); break;
    case 2: CentredGlyph(painter, cursor, Fa(kExpand), 20); break;
    case 3:
      CentredGlyph(painter, cursor, Fa(kArrowsAlt), 24);
      // This 5 x 5 square is centred on the hotspot pixel and covers the smaller round dot
      // CentredGlyph has just drawn.
      painter.fillRect(QRect(cursor.HotX - 2, cursor.HotY - 2, 5, 5), tone::Accent);
      break;
    case 4:
      Crosshair(painter, cursor, 9);
      AccentBadge(painter, QPointF(cursor.HotX + 9.5, cursor.HotY + 9.5), Drawn(Shape::Close));
      break;
    case 5: CentredGlyph(painter, cursor, Drawn(Shape::Mirror), 20); break;
    case 7: CentredGlyph(painter, cursor, Fa(kSliders), 20); break;
    case 8: CentredGlyph(painter, cursor, Fa(kHand), 22); break;
    case 9: Magnifier(painter, cursor); break;
    case 10: TipGlyph(painter, cursor, kBrush, 24); break;
    case 11: TipGlyph(painter, cursor, kEraser, 22); break;
    case 13:
    case 14:
      Crosshair(painter, cursor, 10);
      PlusMinus(painter, QPointF(cursor.HotX + 9.5, cursor.HotY + 9.5), cursor.Number == 13);
      break;
    case 40:
    case 41:
      // The outline's cross with a magnet: the line is drawn to the photo's edges.
      Crosshair(painter, cursor, 10);
      PlusMinus(painter, QPointF(cursor.HotX + 9.5, cursor.HotY + 9.5), cursor.Number == 40);
      // Placed above the hotspot, because the plus or minus disc already takes the place below.
      AccentBadge(painter, QPointF(cursor.HotX + 9.5, cursor.HotY - 8.5), Fa(kMagnet));
      break;
    case 21:
      CentredGlyph(painter, cursor, Fa(kSliders), 18);
      AccentBadge(painter, QPointF(cursor.HotX + 9.5, cursor.HotY + 9.5), Fa(kAdjust));
      break;
    case 22:
      CentredGlyph(painter, cursor, Fa(kSliders), 18);
      AccentBadge(painter, QPointF(cursor.HotX + 9.5, cursor.HotY + 9.5), Fa(kBrush));
      break;
    case 36:
      // The outline's cross with a magnifier: a box is dragged, then searched.
      Crosshair(painter, cursor, 10);
      AccentBadge(painter, QPointF(cursor.HotX + 9.5, cursor.HotY + 9.5), Fa(0xf002));
      break;
    case 37:
      // A cross to click into the wheel with, and the fitted rim beside it.
      Crosshair(painter, cursor, 10);
      AccentBadge(painter, QPointF(cursor.HotX + 9.5, cursor.HotY + 9.5), Drawn(Shape::Rim));
      break;
    case 30: CentredGlyph(painter, cursor, Fa(kArrows), 22); break;
    case 31: TipGlyph(painter, cursor, kEyedropper, 22); break;
    case 32: Arrow(painter, cursor); break;
    default:
      // A number the drawings do not know yet: a plain crosshair keeps it usable.
      Crosshair(painter, cursor, 8);
      break;
  }
}

}  // namespace

QImage CursorPicture(const CursorSpec& cursor) {
  QImage content = Blank();
  {
    // The block ends the painter before WithHalo reads the picture's pixels.
    QPainter painter(&content);
    PaintCursor(painter, cursor);
  }
  return WithHalo(content);
}

}  // namespace art
