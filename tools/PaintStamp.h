// Brush stamps on the paint layer: paint that keeps the photo's shading, the eraser, and
// the opacity drag of the paint and tint layers.
#pragma once

#include <cstdint>

#include "Brush.h"
#include "TileMask.h"
#include "zmienne.h"

namespace paint {

// A pointer position in zoomed view pixels relative to the document's origin.
struct ViewPoint {
  int32_t px = 0, py = 0;
};
// (Trunc(MouseX + ScrollX - ViewOffsetX), Trunc(MouseY + ScrollY - ViewOffsetY)).
ViewPoint StampPointUnderPointer(const EditorState& state);

// The document pixel under cell (0, 0): (Round(px / zoom) - Width div 2, likewise for y).
// The brush does not scale with the zoom.
struct CellOrigin {
  int32_t cx = 0, cy = 0;
};
CellOrigin BrushOrigin(const TBrush& brush, ViewPoint point, float zoom);

// The tiles (x div 256, y div 256) of the brush rectangle's four corners that lie in the
// layer's grid: the tiles a stamp at `origin` marks dirty, and all it can change.
TileMask StampTiles(const TBrush& brush, CellOrigin origin, const TBuffor_Rysowania& layer);

struct StampLayers {
  const TBuffor_Rysowania* Photo = nullptr;  // read for brightness (painting only)
  TBuffor_Rysowania* Paint = nullptr;        // written
  const TBuffor_Rysowania* Limit = nullptr;  // the paint area: PaintMask when PaintMaskActive, else null
  int32_t DocWidth = 0, DocHeight = 0;
  // The colour each pixel was painted with, written beside the paint (painting only);
  // null: only the paint layer is written.
  TBuffor_Rysowania* Colours = nullptr;
};

// Every cell whose pixel lies in the document acts with strength s = its value, or
// (value x limit alpha) div 256 under a paint area. Painting writes t = clamp(l + P - 128,
// 0, 255) per channel, l the photo's (r + g + b) div 3 and P the paint colour's byte:
// straight into a pixel of alpha 0, else ((255 - s) x old + s x t) div 255; then alpha
// := min(alpha + s, 255). The colours layer takes the paint colour P itself the same
// way, with alpha 255, so what a pixel was painted with survives where t clamps. Both
// stamps mark StampTiles dirty on the layers they wrote and return the paint layer's.
// Pixels outside the document and outside any of the layers are never touched.
TileChange StampPaint(const TBrush& brush, CellOrigin origin, uint32_t paintColour, const StampLayers& layers);
// alpha := max(alpha - s, 0); colours stay.
TileChange StampErase(const TBrush& brush, CellOrigin origin, const StampLayers& layers);

// The editor's layers: PhotoLayer, PaintLayer, PaintColourLayer, and PaintMask when
// PaintMaskActive.
StampLayers PaintLayers(EditorState& state);

// A stamp at the stored pointer position with the editor's layers and paint colour:
// what the panel does on a press, and on each move with the button held, in ModePaint
// and ModeErase.
TileChange StampPaintAtPointer(EditorState& state, const TBrush& brush);
TileChange StampEraseAtPointer(EditorState& state, const TBrush& brush);

// The opacity drag: opacity - dy / 400, held within 0 .. 1, dy = new y - MouseY.
float DragOpacity(float opacity, float dy);

}  // namespace paint
