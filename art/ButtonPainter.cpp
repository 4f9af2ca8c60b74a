/*
 * Paints a button in layers: the tray colour, the rim, the face with its light and shade, and last
 * the glyph and label. PaintButton owns the image and painter and calls PaintKey before
 * PaintContent, because the key would otherwise cover the content. Both take the same state, which
 * selects the colours and, for a pressed key, also moves the content down by one pixel. Label
 * fonts are measured and shrunk to the room that the layout leaves.
 */
#include "ButtonPainter.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>

#include "Palette.h"

namespace art {
namespace {

struct Inks {
  QColor glyph, label;
};

qreal CornerRadius(const QSize& size) { return size.height() < 24 ? 3.0 : 4.5; }

// The key's outline inside the picture: one pixel of tray all round keeps neighbouring
// keys apart, since the group buttons are laid out edge to edge.
QRectF KeyRect(const QSize& size) { return QRectF(QPointF(1, 1), QSizeF(size) - QSizeF(2, 2)); }

// Draws the rim as a full rounded rectangle and lays a face one pixel smaller over it, so that
// just a thin ring of the rim colour stays visible. The face's corner radius is one less to keep
// that ring even round the corners. The painter is left without a pen.
void PaintKey(QPainter& painter, const QSize& size, ButtonState state) {
  const QRectF key = KeyRect(size);
  const qreal radius = CornerRadius(size);
  painter.setPen(Qt::NoPen);

  // Rim.
  painter.setBrush(state == ButtonState::Hover ? tone::Accent : tone::Void);
  painter.drawRoundedRect(key, radius, radius);
  const QRectF face = key.adjusted(1, 1, -1, -1);
  QPainterPath facePath;
  facePath.addRoundedRect(face, radius - 1, radius - 1);

  QLinearGradient fill(face.topLeft(), face.bottomLeft());
  switch (state) {
    case ButtonState::Off:
      fill.setColorAt(0, tone::MetalTop);
      fill.setColorAt(1, tone::MetalBottom);
      break;
    case ButtonState::Hover:
      fill.setColorAt(0, tone::MetalTop.lighter(112));
      fill.setColorAt(1, tone::MetalBottom.lighter(112));
      break;
    case ButtonState::On:
      fill.setColorAt(0, tone::AccentLow);
      fill.setColorAt(0.35, tone::Accent);
      fill.setColorAt(1, tone::AccentHigh.darker(104));
      break;
  }
  painter.setBrush(fill);
  painter.drawPath(facePath);

  painter.save();
  // The shading below is filled as plain rectangles, so this clip is what keeps it out of the
  // rounded corners. The restore at the end lifts it before the content is drawn.
  painter.setClipPath(facePath);
  if (state == ButtonState::On) {
    // Pressed in: the rim throws a shadow over the top and left of the face.
    QLinearGradient top(face.topLeft(), face.topLeft() + QPointF(0, 5));
    top.setColorAt(0, QColor(0, 0, 0, 130));
    top.setColorAt(1, QColor(0, 0, 0, 0));
    painter.fillRect(face, top);
    QLinearGradient left(face.topLeft(), face.topLeft() + QPointF(3, 0));
    left.setColorAt(0, QColor(0, 0, 0, 70));
    left.setColorAt(1, QColor(0, 0, 0, 0));
    painter.fillRect(face, left);
  } else {
    // Raised: a lit top edge and a darker foot.
    painter.fillRect(QRectF(face.left(), face.top(), face.width(), 1),
                     QColor(255, 255, 255, state == ButtonState::Hover ? 70 : 45));
    painter.fillRect(QRectF(face.left(), face.bottom() - 1, face.width(), 1), QColor(0, 0, 0, 70));
  }
  if (state == ButtonState::Hover) {
    // The glow of the lit rim, strongest along the bottom edge.
    QRadialGradient glow(QPointF(face.center().x(), face.bottom() + face.height() * 0.15),
                         face.width() * 0.75);
    // The centre lies below the face, so the full alpha of 95 is not reached on the key. A 72 x 43
    // key has a 68 x 39 face: the centre is 5.85 pixels under it, the radius is 51, and the middle
    // of the bottom edge gets about 84.
    glow.setColorAt(0, QColor(tone::Accent.red(), tone::Accent.green(), tone::Accent.blue(), 95));
    glow.setColorAt(1, QColor(tone::Accent.red(), tone::Accent.green(), tone::Accent.blue(), 0));
    painter.fillRect(face, glow);
  }
  painter.restore();
}

// Off leaves the switch and takes the return at the end, which also gives the function a result
// for a value outside the enum.
Inks InksFor(ButtonState state) {
  switch (state) {
    case ButtonState::On: return {tone::OnAccent, tone::OnAccent};
    case ButtonState::Hover: return {tone::AccentHigh, tone::Ink};
    case ButtonState::Off: break;
  }
  return {tone::Ink, tone::InkMuted};
}

// The label's font: as large as the design size allows, smaller for long words.
QFont FittingLabelFont(const QString& label, qreal pixelSize, qreal width) {
  QFont font = LabelFont(pixelSize);
  // Shrinks in half pixel steps until the label fits or the size is down to 6.5. From 9.5 that is
  // at most six steps. A label still too wide at 6.5 is returned at that size, so the caller must
  // not rely on a fit.
  while (pixelSize > 6.5 && QFontMetricsF(font).horizontalAdvance(label) > width) {
    pixelSize -= 0.5;
    font = LabelFont(pixelSize);
  }
  return font;
}

void DrawLabel(QPainter& painter, const QRectF& area, const QString& label, const QFont& font,
               const QColor& ink, int flags) {
  painter.setFont(font);
  painter.setPen(ink);
  painter.drawText(area, flags, label);
}

void PaintContent(QPainter& painter, const ButtonFace& face, ButtonState state) {
  const Inks inks = InksFor(state);
  const qreal w = face.size.width(), h = face.size.height();
  const qreal sink = state == ButtonState::On ? 1.0 : 0.0;  // pressed keys move down
  switch (face.layout) {
    case FaceLayout::Stacked: {
      // The offsets in this layout are fixed and ignore the key's height. On a 43 pixel key the
      // glyph takes rows 4 to 24 and the label 26 to 39, one lower when pressed, so a much lower
      // key would cut the label off.
      const QRectF glyphBox(6, 4 + sink, w - 12, 20);
      DrawGlyph(painter, glyphBox, face.glyph, inks.glyph);
      const QFont font = FittingLabelFont(face.label, 9.5, w - 8);
      DrawLabel(painter, QRectF(2, 26 + sink, w - 4, 13), face.label, font, inks.label,
                Qt::AlignHCenter | Qt::AlignVCenter);
      break;
    }
    case FaceLayout::Inline: {
      const qreal glyphSize = std::min(h * 0.46, 14.0);
      // The 14 pixels held back are the gap of 5 and 9 for the margins on both sides.
      const QFont font = FittingLabelFont(face.label, std::min(h * 0.36, 11.0),
                                          w - glyphSize - 14);
      const qreal textWidth = QFontMetricsF(font).horizontalAdvance(face.label);
      const qreal gap = 5;
      // Centres glyph, gap and text as one group, rounded to a whole pixel. On a key 100 wide with
      // a 14 pixel glyph and 40 pixels of text, that is 41 / 2 = 20.5, rounded to 21.
      const qreal left = std::round((w - glyphSize - gap - textWidth) / 2);
      DrawGlyph(painter, QRectF(left, (h - glyphSize) / 2 + sink, glyphSize, glyphSize), face.glyph,
                inks.glyph);
      // Beside its glyph the label is set in full ink: it is the main text of the key.
      const QColor ink = state == ButtonState::On ? tone::OnAccent : tone::Ink;
      DrawLabel(painter, QRectF(left + glyphSize + gap, sink, textWidth + 2, h), face.label, font,
                ink, Qt::AlignLeft | Qt::AlignVCenter);
      break;
    }
    case FaceLayout::GlyphOnly: {
      // Very low keys give the glyph a larger share so that it stays readable: a 14 pixel side
      // gives 8.68, rounded to 9, while a 24 pixel side gives 12.
      const qreal size = std::round(std::min(w, h) * (h < 16 ? 0.62 : 0.5));
      DrawGlyph(painter, QRectF((w - size) / 2, (h - size) / 2 + sink, size, size), face.glyph,
                inks.glyph);
      break;
    }
  }
}

}  // namespace

const char* StateSuffix(ButtonState state) {
  switch (state) {
    case ButtonState::On: return "ON";
    case ButtonState::Off: return "OFF";
    case ButtonState::Hover: return "HOVER";
  }
  return "";
}

QImage PaintButton(const ButtonFace& face, ButtonState state) {
  QImage image(face.size, QImage::Format_RGB32);
  image.fill(tone::Tray);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  PaintKey(painter, face.size, state);
  PaintContent(painter, face, state);
  return image;
}

}  // namespace art
