// The erode-and-feather pass on a document-sized lowering mask (2048 x 2048, r = 3 as
// the lowering uses it), against the box-by-box sums it must equal.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "ErodeFeatherReference.h"
#include "MemoryDocument.h"
#include "dbuff.h"

namespace {

using NoTiles = NoTileTextures;

// A soft-edged opaque blob with noise, so every box pass sees varied sums.
void FillMask(TBuffor_Rysowania& layer) {
  uint32_t noise = 12345;
  for (int32_t y = 0; y < layer.Height; ++y)
    for (int32_t x = 0; x < layer.Width; ++x) {
      noise = noise * 1664525u + 1013904223u;
      const int32_t dx = x - layer.Width / 2, dy = y - layer.Height / 2;
      const bool inside = dx * dx + dy * dy < (layer.Width / 3) * (layer.Width / 3);
      layer.Pixel(x, y)[3] = inside ? static_cast<uint8_t>(240 + (noise >> 28)) : static_cast<uint8_t>(noise >> 30);
    }
}

template <typename Pass>
void RunErode(benchmark::State& state, Pass pass) {
  NoTiles tiles;
  int32_t paddedWidth = -1, paddedHeight = -1;
  LayerUnit unit{std::vector<uint8_t>(LayerUnit::PlaneRows * LayerUnit::PlaneStride, 0), &paddedWidth,
                 &paddedHeight, &tiles};
  TBuffor_Rysowania layer(unit);
  layer.SetSize(2048, 2048);
  for (auto _ : state) {
    state.PauseTiming();
    FillMask(layer);
    state.ResumeTiming();
    pass(layer, unit);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 2048 * 2048);
}

void BM_ErodeFeatherAlpha_2048(benchmark::State& state) {
  RunErode(state, [](TBuffor_Rysowania& layer, LayerUnit&) { layer.ErodeFeatherAlpha(3); });
}
BENCHMARK(BM_ErodeFeatherAlpha_2048)->Unit(benchmark::kMillisecond);

void BM_ErodeFeatherAlpha_Direct_2048(benchmark::State& state) {
  RunErode(state, [](TBuffor_Rysowania& layer, LayerUnit& unit) {
    erode_reference::ErodeFeatherAlpha(layer, unit, 3);
  });
}
BENCHMARK(BM_ErodeFeatherAlpha_Direct_2048)->Unit(benchmark::kMillisecond);

}  // namespace
