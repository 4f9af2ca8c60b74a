// Which 256 x 256 tiles of a layer a tool changed: what an edit copies for undo before
// the change, and what the render tick sends to the card after it.
#pragma once

#include <bit>
#include <cstdint>

#include "dbuff.h"

struct TileMask {
  // Bit ty * 8 + tx: the row-major order of the layer's Dirty flags.
  uint64_t Bits = 0;

  static constexpr int32_t Grid = TBuffor_Rysowania::MaxTiles;

  // Tiles outside the 8 x 8 grid are ignored, as MarkTileDirty ignores them.
  void Add(int32_t tx, int32_t ty) {
    if (tx >= 0 && tx < Grid && ty >= 0 && ty < Grid) Bits |= uint64_t{1} << (ty * Grid + tx);
  }
  bool Has(int32_t tx, int32_t ty) const {
    return tx >= 0 && tx < Grid && ty >= 0 && ty < Grid && ((Bits >> (ty * Grid + tx)) & 1u) != 0;
  }
  bool Empty() const { return Bits == 0; }
  int32_t Count() const { return std::popcount(Bits); }
  TileMask& operator|=(TileMask other) {
    Bits |= other.Bits;
    return *this;
  }
  bool operator==(const TileMask&) const = default;

  // Every tile of the layer's grid (none for an empty layer).
  static TileMask AllOf(const TBuffor_Rysowania& layer) {
    TileMask mask;
    for (int32_t ty = 0; ty < layer.TilesDown; ++ty)
      for (int32_t tx = 0; tx < layer.TilesAcross; ++tx) mask.Add(tx, ty);
    return mask;
  }
};

// Tiles of one layer whose pixels a tool wrote. Layer is null when nothing was written.
struct TileChange {
  TBuffor_Rysowania* Layer = nullptr;
  TileMask Tiles;
};

// Marks the changed tiles dirty, so that the layer's UploadTiles(true) sends exactly them.
inline void MarkTilesDirty(const TileChange& change) {
  if (change.Layer == nullptr) return;
  for (int32_t ty = 0; ty < TileMask::Grid; ++ty)
    for (int32_t tx = 0; tx < TileMask::Grid; ++tx)
      if (change.Tiles.Has(tx, ty)) change.Layer->MarkTileDirty(tx, ty);
}
