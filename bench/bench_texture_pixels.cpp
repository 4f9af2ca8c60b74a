// Building texture bytes from pictures: the largest catalogue pictures and document-sized
// captures are 2048 x 2048.
#include <benchmark/benchmark.h>

#include <QImage>

#include "TexturePixels.h"

namespace {

// The fill has alpha 160, which only a format with an alpha channel keeps: ARGB32 pictures come
// out translucent, RGB32 and RGB888 ones opaque.
QImage Picture(int side, QImage::Format format) {
  QImage picture(side, side, format);
  picture.fill(QColor(200, 120, 40, 160));
  return picture;
}

void BM_PixelsFromGraphic(benchmark::State& state) {
  const QImage picture = Picture(static_cast<int>(state.range(0)),
                                 state.range(1) ? QImage::Format_ARGB32 : QImage::Format_RGB32);
  for (auto _ : state) benchmark::DoNotOptimize(PixelsFromGraphic(picture));
  // One item is one pixel, so a side of 512 counts 262144 items per iteration and rates compare
  // across sizes.
  state.SetItemsProcessed(state.iterations() * state.range(0) * state.range(0));
}
BENCHMARK(BM_PixelsFromGraphic)->ArgsProduct({{512, 2048}, {0, 1}})->Unit(benchmark::kMillisecond);

void BM_PixelsFromMask(benchmark::State& state) {
  // RGB888 is the 24-bit layout that RenderCaptionMask draws captions into.
  const QImage bitmap = Picture(static_cast<int>(state.range(0)), QImage::Format_RGB888);
  for (auto _ : state) benchmark::DoNotOptimize(PixelsFromMask(bitmap));
  state.SetItemsProcessed(state.iterations() * state.range(0) * state.range(0));
}
BENCHMARK(BM_PixelsFromMask)->Arg(512)->Arg(2048)->Unit(benchmark::kMillisecond);

}  // namespace
