// The program's colours: the graphite grounds and the signal orange. The artwork is
// drawn with them, and the widgets' palette takes them too, so that dialogs read as part
// of the same program.
#pragma once

#include <QColor>

namespace art {

namespace tone {
inline const QColor Void{0x0b, 0x0c, 0x0f};        // outer edges, deepest grooves
inline const QColor Tray{0x12, 0x14, 0x18};        // recessed trays the buttons sit in
inline const QColor Ground{0x1b, 0x1e, 0x23};      // window ground
inline const QColor GroundHigh{0x26, 0x29, 0x30};  // raised ground, picker panels
inline const QColor MetalTop{0x40, 0x44, 0x4d};    // button face, top of the gradient
inline const QColor MetalBottom{0x2a, 0x2d, 0x34}; // button face, bottom of the gradient
inline const QColor Ink{0xec, 0xee, 0xf1};         // glyphs and labels on dark ground
inline const QColor InkMuted{0xa4, 0xaa, 0xb4};    // secondary labels
inline const QColor InkDim{0x5e, 0x64, 0x6e};      // engraved captions on the ground
inline const QColor Accent{0xff, 0x7a, 0x1a};      // the signal orange
inline const QColor AccentHigh{0xff, 0xa4, 0x5c};
inline const QColor AccentLow{0xd6, 0x5c, 0x0a};
inline const QColor AccentDeep{0x7a, 0x33, 0x04};
inline const QColor OnAccent{0x1c, 0x12, 0x08};    // glyphs and labels on the orange
inline const QColor LcdTop{0xff, 0xbb, 0x6e};      // amber read-outs; the program writes
inline const QColor LcdBottom{0xf2, 0x8e, 0x2e};   // their digits in black on top
}  // namespace tone

}  // namespace art
