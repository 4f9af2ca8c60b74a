// Icons: Font Awesome glyphs, short texts and a few shapes of our own (rim, wheel arch,
// outline, mirror, corner handles, car), each optionally marked with a plus, minus or
// cross badge, drawn centred in a box in one ink.
#pragma once

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>

namespace art {

enum class Shape {
  FontGlyph,  // a Font Awesome 4.7 code point
  Text,       // a short text in the title font, such as "1:1"
  Rim,        // wheel rim with five spokes
  Arch,       // wheel-arch trim over a tyre
  Outline,    // a polygon with its corner points: the outline tools
  Mirror,     // two triangles facing across a dashed axis
  Corners,    // a skewed quadrilateral with a handle at each corner
  Car,        // side view of a coupé
  FramedCar,  // the coupé inside the corners of a box: the tools that find the car
  FittedRim,  // a rim seen at an angle inside the corners of the frame that fits it
  Square,     // the square brush marker
  Circle,     // the round brush marker
  Grain,      // a ring with specks inside: the heal that keeps the grain
  Minimise,   // title-bar dash
  Close,      // title-bar cross
};

enum class Badge { None, Plus, Minus, Cross };

struct Glyph {
  Shape shape = Shape::FontGlyph;
  char16_t code = 0;           // for FontGlyph
  const char* text = nullptr;  // for Text
  Badge badge = Badge::None;
};

constexpr Glyph Fa(char16_t code, Badge badge = Badge::None) {
  return Glyph{Shape::FontGlyph, code, nullptr, badge};
}
constexpr Glyph Drawn(Shape shape, Badge badge = Badge::None) {
  return Glyph{shape, 0, nullptr, badge};
}
constexpr Glyph Lettering(const char* text) { return Glyph{Shape::Text, 0, text, Badge::None}; }

// The glyph as one filled outline, as large as fits the box and centred in it; a badge
// sits at its lower right, cut free of the glyph so that it reads in a single ink.
QPainterPath GlyphPath(const Glyph& glyph, const QRectF& box);

void DrawGlyph(QPainter& painter, const QRectF& box, const Glyph& glyph, const QColor& ink);

}  // namespace art
