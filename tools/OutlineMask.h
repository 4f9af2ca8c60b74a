// The outline's pixel work on the 2048 x 2048 scratch mask: edges filled even-odd, the
// softened edge, and the mask added to or subtracted from a layer. No state, no GL.
#pragma once

#include <cstdint>

#include "TileMask.h"
#include "dbuff.h"

namespace outline {

inline constexpr int32_t ScratchSide = 2048;  // bytes per scratch row, and rows
inline constexpr int32_t ScratchBytes = ScratchSide * ScratchSide;

// Complements every scratch byte right of the edge (column Trunc(x) to 2047) on the rows
// it spans, half-open at its lower end, so a closed polygon's edges leave 255 inside and
// 0 outside and a shared vertex counts once. Horizontal edges add nothing. Rows outside
// the scratch are skipped and a crossing left of column 0 complements the whole row, so
// a point off the scratch clips instead of writing outside it.
void RasteriseEdge(uint8_t* scratch, int32_t xa, int32_t ya, int32_t xb, int32_t yb);

// Softens the mask inside the document: for every pixel with 1 <= y <= height - 2 and
// 1 <= x <= width - 2 in scan order, four times over, value := (sum of its 3 x 3 block,
// itself included) div 9, in place, so pixels left and above are already softened when
// read. The outermost rows and columns stay. Sizes are held within the scratch.
// Blocks whose nine bytes are all equal keep their value, so runs of them are skipped;
// the result is byte for byte the direct four-times-nine sum.
void FeatherScratch(uint8_t* scratch, int32_t docWidth, int32_t docHeight);

using ScratchFeather = void (*)(uint8_t* scratch, int32_t docWidth, int32_t docHeight);

// Adds the mask to the layer (value := min(value + s, 255)) or subtracts it
// (max(value - s, 0)), on alpha only or on all four bytes, for 0 <= y < height and
// 0 <= x < width (the padded document; held within the layer's own padded size).
// Returns the tiles holding a non-zero mask byte: no other tile changes.
TileMask ApplyScratch(const uint8_t* scratch, TBuffor_Rysowania& layer, int32_t width, int32_t height,
                      bool alphaOnly, bool subtract);

}  // namespace outline

namespace outline {

// Tiles of the width x height area holding a non-zero mask byte: those ApplyScratch changes.
TileMask ScratchTiles(const uint8_t* scratch, int32_t width, int32_t height);

}  // namespace outline
