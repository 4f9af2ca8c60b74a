/*
 * Maps tiles to pixel rectangles and moves their bytes between a layer's separate rows and one
 * packed buffer, 4 bytes a pixel. CopyRegionOut and SwapRegion pack the rows alike, so a buffer
 * filled by the first can be exchanged by the second while the region keeps its size.
 */
#include "LayerTiles.h"

#include <array>
#include <cstring>

namespace model {

namespace {
constexpr int32_t Tile = TBuffor_Rysowania::TileSize;
}

TileRegion RegionOfTile(const TBuffor_Rysowania& layer, int32_t tx, int32_t ty) {
  // With 3 tiles across, tile 2 starts at x = 512 and is 257 pixels wide.
  const int32_t marginRight = tx == layer.TilesAcross - 1 ? 1 : 0;
  const int32_t marginBelow = ty == layer.TilesDown - 1 ? 1 : 0;
  return {tx * Tile, ty * Tile, Tile + marginRight, Tile + marginBelow};
}

void CopyRegionOut(const TBuffor_Rysowania& layer, const TileRegion& region, uint8_t* out) {
  const size_t rowBytes = static_cast<size_t>(region.Width) * 4;
  for (int32_t k = 0; k < region.Height; ++k)
    std::memcpy(out + k * rowBytes, layer.Rows[region.Y + k].data() + region.X * 4, rowBytes);
}

void SwapRegion(TBuffor_Rysowania& layer, const TileRegion& region, uint8_t* stored) {
  const size_t rowBytes = static_cast<size_t>(region.Width) * 4;
  // Room for the widest row: 257 pixels, 1028 bytes.
  std::array<uint8_t, (Tile + 1) * 4> held;
  for (int32_t k = 0; k < region.Height; ++k) {
    uint8_t* row = layer.Rows[region.Y + k].data() + region.X * 4;
    uint8_t* copy = stored + k * rowBytes;
    std::memcpy(held.data(), row, rowBytes);
    std::memcpy(row, copy, rowBytes);
    std::memcpy(copy, held.data(), rowBytes);
  }
}

void MarkAllTilesDirty(TBuffor_Rysowania& layer) {
  for (int32_t ty = 0; ty < layer.TilesDown; ++ty)
    for (int32_t tx = 0; tx < layer.TilesAcross; ++tx) layer.MarkTileDirty(tx, ty);
}

}  // namespace model
