// Fitting a rim to the wheel clicked into, at the editor's largest document size: the
// silver sedan's photo enlarged to 2048 pixels across, clicked a little off the middle of
// its rear wheel as a user would, and the generator's close-up whose rim is 600 pixels
// tall, where the rays are longest.
#include <benchmark/benchmark.h>

#include <QImage>

#include "WheelFinder.h"

namespace {

void RunFit(benchmark::State& bench, const QImage& loaded, QSize size, model::Point2 click) {
  if (loaded.isNull()) {
    bench.SkipWithError("photo missing: build restyler_data_files, or no shared samples");
    return;
  }
  const QImage photo = (loaded.size() == size ? loaded : loaded.scaled(size, Qt::IgnoreAspectRatio,
                                                                        Qt::SmoothTransformation))
                           .convertToFormat(QImage::Format_RGBA8888);
  const vision::RgbaPicture view{photo.constBits(), photo.width(), photo.height(), photo.bytesPerLine()};
  for (auto _ : bench) {
    const std::optional<model::Ellipse> rim = vision::FindWheelRim(view, click);
    if (!rim) bench.SkipWithError("no rim found");
    benchmark::DoNotOptimize(rim);
  }
}

void BM_FitWheel_2048(benchmark::State& bench) {
  // The rear wheel's rim is centred near (397.5, 641) of the 1500 x 938 photo.
  constexpr double scale = 2048.0 / 1500;
  RunFit(bench, QImage(QStringLiteral(RESTYLER_SHARED_DIR "/samples/node-opencv_car2.jpg")), {2048, 1281},
         {(397.5 + 12) * scale, (641 - 9) * scale});
}
BENCHMARK(BM_FitWheel_2048)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FitWheel_2048_CloseUp(benchmark::State& bench) {
  RunFit(bench, QImage(QStringLiteral(RESTYLER_WHEEL_PHOTO_DIR "/wheel-close.jpg")), {2048, 1365}, {1040, 610});
}
BENCHMARK(BM_FitWheel_2048_CloseUp)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
