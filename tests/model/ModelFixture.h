// A small document for the model tests: an editor state whose layers keep their tiles in
// memory only, filled with noise in every byte of every row, padding included.
#pragma once

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "MemoryDocument.h"
#include "zmienne.h"

namespace model_test {

using NoTextures = NoTileTextures;

// Every byte of every layer, padding and margin included, in creation order.
inline std::vector<std::vector<uint8_t>> AllLayerBytes(EditorState& state) {
  std::vector<std::vector<uint8_t>> bytes;
  for (LayerRole role : LayerCreationOrder)
    for (std::span<const uint8_t> row : std::as_const(state.Doc.Layer(role).Rows))
      bytes.emplace_back(row.begin(), row.end());
  return bytes;
}

struct SmallDocument {
  NoTextures Textures;
  EditorState State;

  // 600 x 300: tiles of 256 with partial ones on the right and at the bottom.
  explicit SmallDocument(int32_t width = 600, int32_t height = 300, uint32_t seed = 1) {
    State.Doc.LayerShared.Tiles = &Textures;
    State.Doc.DocWidth = width;
    State.Doc.DocHeight = height;
    uint32_t noise = seed;
    for (LayerRole role : LayerCreationOrder) {
      TBuffor_Rysowania& layer = State.Doc.Layer(role);
      layer.SetSize(width, height);
      for (std::span<uint8_t> row : layer.Rows)
        for (uint8_t& byte : row) {
          noise = noise * 1664525u + 1013904223u;
          byte = static_cast<uint8_t>(noise >> 24);
        }
      layer.Dirty.fill(0);
    }
  }
};

}  // namespace model_test
