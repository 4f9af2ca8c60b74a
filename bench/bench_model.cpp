// The document mirror over seven 2048 x 2048 layers, undo then redo of a step that
// changed every tile of one such layer, and the light map of a 2048 x 2048 photo, made
// again whenever the photo changes. None draws; the tiles live in memory only.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "MemoryDocument.h"
#include "EditTransaction.h"
#include "LightMap.h"
#include "MirrorDocument.h"
#include "UndoHistory.h"
#include "zmienne.h"

namespace {

using NoTextures = NoTileTextures;

struct LargestDocument {
  NoTextures Textures;
  EditorState State;
  LargestDocument() {
    State.Doc.LayerShared.Tiles = &Textures;
    State.Doc.DocWidth = State.Doc.DocHeight = 2048;
    uint8_t value = 0;
    for (LayerRole role : LayerCreationOrder) {
      TBuffor_Rysowania& layer = State.Doc.Layer(role);
      layer.SetSize(2048, 2048);
      for (std::span<uint8_t> row : layer.Rows)
        for (uint8_t& byte : row) byte = value += 37;
    }
  }
};

// Each run is one undo step; mirroring undoes itself, so the step copies no pixels.
void BM_MirrorDocument_2048(benchmark::State& bench) {
  LargestDocument doc;
  model::EditTransaction edits(doc.State);
  for (auto _ : bench) {
    model::MirrorDocument(doc.State, edits);
    benchmark::ClobberMemory();
  }
  bench.SetBytesProcessed(bench.iterations() * int64_t{7} * 2048 * 2048 * 4);
}
BENCHMARK(BM_MirrorDocument_2048)->Unit(benchmark::kMillisecond);

void BM_BuildLightMap_2048(benchmark::State& bench) {
  LargestDocument doc;
  for (auto _ : bench) {
    model::LightMap map = model::BuildLightMap(doc.State.Doc.PhotoLayer, 2048, 2048);
    benchmark::DoNotOptimize(map.Cells.data());
  }
  bench.SetBytesProcessed(bench.iterations() * int64_t{2048} * 2048 * 4);
}
BENCHMARK(BM_BuildLightMap_2048)->Unit(benchmark::kMillisecond);

void BM_UndoRedo_FullLayer_2048(benchmark::State& bench) {
  LargestDocument doc;
  model::UndoHistory history(doc.State);
  history.BeginStep("paint everywhere");
  history.TouchWholeLayer(LayerRole::Paint);
  doc.State.Doc.PaintLayer.Fill(0xFF3366AAu);
  history.EndStep();
  for (auto _ : bench) {
    history.Undo();
    history.Redo();
    benchmark::ClobberMemory();
  }
  bench.SetBytesProcessed(bench.iterations() * int64_t{2} * 2048 * 2048 * 4);
}
BENCHMARK(BM_UndoRedo_FullLayer_2048)->Unit(benchmark::kMillisecond);

// A brush-sized change (10 x 10 pixels inside one tile) as one step: what the history
// holds for it is the memory a typical paint dab costs.
void BM_UndoStep_SmallChange(benchmark::State& bench) {
  LargestDocument doc;
  model::UndoHistory history(doc.State);
  for (auto _ : bench) {
    history.Clear();
    history.BeginStep("dab");
    history.TouchRect(LayerRole::Paint, 100, 100, 109, 109);
    for (int32_t y = 100; y < 110; ++y)
      for (int32_t x = 100; x < 110; ++x) doc.State.Doc.PaintLayer.Pixel(x, y)[3] ^= 0xFF;
    history.EndStep();
    benchmark::ClobberMemory();
  }
  bench.counters["BytesHeld"] = static_cast<double>(history.BytesHeld());
}
BENCHMARK(BM_UndoStep_SmallChange)->Unit(benchmark::kMicrosecond);

}  // namespace
