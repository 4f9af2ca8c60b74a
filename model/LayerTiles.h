// A layer's bytes cut into its 256 x 256 tiles for copying. The rows carry one pixel of
// margin beyond the padded size on the right and at the bottom; the last tile column and
// the last tile row own it, so the tiles together cover every byte of Rows.
#pragma once

#include <cstddef>
#include <cstdint>

#include "dbuff.h"

namespace model {

struct TileRegion {
  int32_t X = 0, Y = 0;           // top-left pixel
  int32_t Width = 0, Height = 0;  // 256, or 257 on the last column or row
  size_t Bytes() const { return static_cast<size_t>(Width) * Height * 4; }
};

// Pixel rectangle of tile (tx, ty); the caller keeps tx, ty within the layer's tiles.
TileRegion RegionOfTile(const TBuffor_Rysowania& layer, int32_t tx, int32_t ty);
// Copies the region's rows, top first, into `out` (region.Bytes() bytes).
void CopyRegionOut(const TBuffor_Rysowania& layer, const TileRegion& region, uint8_t* out);
// Exchanges the region's rows with `stored`, which then holds what the layer held.
void SwapRegion(TBuffor_Rysowania& layer, const TileRegion& region, uint8_t* stored);
void MarkAllTilesDirty(TBuffor_Rysowania& layer);

}  // namespace model
