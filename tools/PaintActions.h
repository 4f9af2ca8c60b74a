// Whole-layer actions of the paint and tint groups: clearing the paint, clearing the
// tint and recolouring the tint after the colour chooser closes. Each returns the layers
// and tiles it changed; the caller sends them to the card (all tiles of each
// layer) and runs the palette's own follow-up (BounceUpAll).
#pragma once

#include <array>

#include "TileMask.h"
#include "zmienne.h"

namespace paint {

// Slot 8 of "LAKIEROWANIE": drops the outline and its scratch, fills PaintMask and
// PaintLayer with 0 and turns the paint area off.
std::array<TileChange, 2> ClearAllPaint(EditorState& state);

// Slot 6 of "PRZYCIEMNIANIE": drops the outline and its scratch and fills TintLayer with
// the 32-bit TintColour.Colour (alpha from its high byte, 0): the colour stays, the tinted
// area becomes empty. ToolMode := 0.
TileChange ClearTint(EditorState& state);

// When the chooser closes in the tint group: the red, green and blue of every interior
// pixel of TintLayer (the outermost one-pixel border excepted) := TintColour; alpha stays.
TileChange RecolourTint(EditorState& state);

}  // namespace paint
