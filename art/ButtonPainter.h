// Paints one state of a skinned button: a metal key in its tray with a glyph and a label.
// OFF is plain metal, HOVER lights the rim in the accent and warms the glyph, ON is
// pressed in and filled with the accent.
#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include "Glyphs.h"

namespace art {

enum class ButtonState { On, Off, Hover };

// Where the label goes relative to the glyph.
enum class FaceLayout {
  Stacked,    // glyph above, label below (the 72 x 43 keys)
  Inline,     // glyph left of the label (the wide, low keys)
  GlyphOnly,  // no label (player, title bar and arrow keys)
};

struct ButtonFace {
  QSize size;
  Glyph glyph;
  QString label;
  FaceLayout layout = FaceLayout::Stacked;
};

const char* StateSuffix(ButtonState state);  // "ON", "OFF", "HOVER"

// An opaque picture; its corners take the tray colour the backdrops put behind buttons.
QImage PaintButton(const ButtonFace& face, ButtonState state);

}  // namespace art
