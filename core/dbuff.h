// One document layer: RGBA rows in memory, mirrored on the card as up to 8 x 8 tiles
// of 256 x 256. The pixel operations and tile uploads arrive with the layer work;
// until then a layer is only ever empty.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

class TBuffor_Rysowania {
 public:
  static constexpr int32_t TileSize = 256;
  static constexpr int32_t MaxTiles = 8;

  // A new layer holds no pixels and no textures.
  TBuffor_Rysowania();

  // Frees the pixels (and, once tiles exist, their textures). Harmless on an empty layer.
  void Release();
  bool IsEmpty() const { return PaddedWidth < 0; }

  // Column-major: tile (tx, ty) is entry tx * 8 + ty; -1 = no texture.
  std::array<int32_t, MaxTiles * MaxTiles> Textures;
  // Row-major: tile (tx, ty) is entry ty * 8 + tx.
  std::array<uint8_t, MaxTiles * MaxTiles> Dirty;
  // PaddedHeight + 1 rows of (PaddedWidth + 1) * 4 bytes, red, green, blue, alpha.
  std::vector<std::vector<uint8_t>> Rows;
  int32_t Width = -1, Height = -1;
  int32_t PaddedHeight = -1, PaddedWidth = -1;
  int32_t TilesAcross = 0, TilesDown = 0;
};
