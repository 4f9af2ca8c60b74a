// An editor state whose layers live in memory only: a fake stands in for the tile
// textures, so tools run, and are measured, without a GL context.
#pragma once

#include <cstdint>

#include "dbuff.h"
#include "zmienne.h"

class NoTileTextures : public TileTextures {
 public:
  int32_t Create() override { return next_++; }
  void Upload(int32_t, const uint8_t*) override {}
  void Delete(int32_t) override {}

 private:
  int32_t next_ = 1;
};

struct MemoryDocument {
  NoTileTextures tiles;  // outlives the state's layers
  EditorState state;

  MemoryDocument() { state.Doc.LayerShared.Tiles = &tiles; }

  // A document of the given size: the layers the tools use, sized and zero.
  void Open(int32_t width, int32_t height) {
    state.Doc.DocWidth = width;
    state.Doc.DocHeight = height;
    for (TBuffor_Rysowania* layer : {&state.Doc.PhotoLayer, &state.Doc.SelectionMask, &state.Doc.TintLayer,
                                     &state.Doc.PaintMask, &state.Doc.PaintLayer, &state.Doc.SnapshotLayer,
                                     &state.Doc.PaintColourLayer})
      layer->SetSize(width, height);
  }
};
