// Finding the car from a box: the generator's red coupé scaled to a large and to a small
// photo, with the box a user would drag around the car, and the real sedan photo. Edge
// following on the sedan photo scaled to the largest document: the map built at a click
// on the car's outline, and the path to the pointer at each move. The scene invented
// behind the coupé's body, as a lowering's preparation asks for it.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QImage>
#include <algorithm>
#include <vector>

#include "CleanPlate.h"
#include "EdgeFollower.h"
#include "SampleCoupe.h"
#include "Silhouette.h"

namespace {

// The coupé of coupe-red.jpg (1600 x 1000) stands in this box, give or take its mirror.
constexpr double kCoupeLeft = 110, kCoupeTop = 360, kCoupeWidth = 1380, kCoupeHeight = 560;

void RunFind(benchmark::State& bench, const QImage& loaded, QSize size, vision::Box box) {
  if (loaded.isNull()) {
    bench.SkipWithError("photo missing: build restyler_data_files, or no shared samples");
    return;
  }
  const QImage photo = loaded.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                           .convertToFormat(QImage::Format_RGBA8888);
  const vision::RgbaPicture view{photo.constBits(), photo.width(), photo.height(),
                                 photo.bytesPerLine()};
  for (auto _ : bench) {
    vision::Silhouette found = vision::FindSilhouette(view, box);
    if (found.outcome != vision::SilhouetteOutcome::Found) bench.SkipWithError("no car found");
    benchmark::DoNotOptimize(found.mask.data());
  }
}

void FindCoupe(benchmark::State& bench, QSize size) {
  const double sx = size.width() / 1600.0, sy = size.height() / 1000.0;
  RunFind(
      bench, QImage(QStringLiteral(RESTYLER_BIN_DIR "/sample/coupe-red.jpg")), size,
      {int(kCoupeLeft * sx), int(kCoupeTop * sy), int(kCoupeWidth * sx), int(kCoupeHeight * sy)});
}

void BM_FindCar_2048(benchmark::State& bench) { FindCoupe(bench, {2048, 1536}); }
BENCHMARK(BM_FindCar_2048)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FindCar_1024(benchmark::State& bench) { FindCoupe(bench, {1024, 680}); }
BENCHMARK(BM_FindCar_1024)->Unit(benchmark::kMillisecond)->UseRealTime();

// A real photo, 1024 x 680: its fine detail (grass, leaves) makes the cut work harder.
void BM_FindCar_Sedan_1024(benchmark::State& bench) {
  RunFind(bench, QImage(QStringLiteral(RESTYLER_SHARED_DIR "/samples/node-opencv_car1.jpg")),
          {1024, 680}, {30, 180, 950, 310});
}
BENCHMARK(BM_FindCar_Sedan_1024)->Unit(benchmark::kMillisecond)->UseRealTime();

// The coupé at 2048 x 1536 with its exact mask: the hole is the body and the eight
// pixels around it that the surroundings' softened edge leaves, filled as far as a full
// lowering (a fifth of the height) can uncover.
void BM_CleanPlate_2048(benchmark::State& bench) {
  const QSize size(2048, 1536);
  const QImage photo = SampleCoupe(size, QImage::Format_RGBA8888);
  const QImage mask = SampleCoupeMask(size);
  if (photo.isNull() || mask.isNull()) {
    bench.SkipWithError("photo missing: build restyler_data_files");
    return;
  }
  const int w = size.width(), h = size.height();
  std::vector<uint8_t> hole(static_cast<size_t>(w) * h, 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (mask.constScanLine(y)[x] > 0)
        for (int yy = std::max(y - 8, 0); yy <= std::min(y + 8, h - 1); ++yy)
          std::fill(hole.begin() + yy * w + std::max(x - 8, 0), hole.begin() + yy * w + std::min(x + 8, w - 1) + 1, 1);
  std::vector<uint8_t> plate(static_cast<size_t>(w) * h * 4);
  const vision::PlateRequest request{{photo.constBits(), w, h, photo.bytesPerLine()}, hole.data(), h / 5 + 16};
  for (auto _ : bench) {
    if (!vision::FillBehind(request, {plate.data(), w, h, w * 4})) bench.SkipWithError("nothing filled");
    benchmark::DoNotOptimize(plate.data());
  }
}
BENCHMARK(BM_CleanPlate_2048)->Unit(benchmark::kMillisecond)->UseRealTime();
// The sedan photo (1024 x 680) stretched to the largest document, 2048 x 1536; the
// points lie on its outline (node-opencv_car1.outline), doubled across and 2.26 times down.
QImage SedanAt2048() {
  const QImage loaded(QStringLiteral(RESTYLER_SHARED_DIR "/samples/node-opencv_car1.jpg"));
  if (loaded.isNull()) return {};
  return loaded.scaled(2048, 1536, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
      .convertToFormat(QImage::Format_RGBA8888);
}
vision::PixelPoint OnSedan(double x, double y) {
  return {static_cast<int32_t>(x * 2048 / 1024), static_cast<int32_t>(y * 1536 / 680)};
}
// A click on the roof line above the door pillar.
const vision::PixelPoint kClick = OnSedan(490, 200);

vision::RgbaPicture ViewOf(const QImage& photo) {
  return {photo.constBits(), photo.width(), photo.height(), photo.bytesPerLine()};
}

void BuildMaps(benchmark::State& bench, vision::EdgeFollowOptions options) {
  const QImage photo = SedanAt2048();
  if (photo.isNull()) return bench.SkipWithError("no shared sample photo");
  vision::EdgeFollower follower(options);
  for (auto _ : bench) {
    follower.BuildMap(ViewOf(photo), kClick);
    benchmark::DoNotOptimize(follower.HasMap());
  }
}

// The map at a click, with the window the editor uses.
void BM_EdgeFollowMap_2048(benchmark::State& bench) { BuildMaps(bench, {}); }
BENCHMARK(BM_EdgeFollowMap_2048)->Unit(benchmark::kMillisecond)->UseRealTime();

// Other windows (the argument is the side), to see what a larger reach would cost.
void BM_EdgeFollowMapWindow_2048(benchmark::State& bench) {
  vision::EdgeFollowOptions options;
  options.windowSide = static_cast<int32_t>(bench.range(0));
  BuildMaps(bench, options);
}
BENCHMARK(BM_EdgeFollowMapWindow_2048)->Arg(384)->Arg(768)->Arg(1024)->Unit(benchmark::kMillisecond)->UseRealTime();

// One pointer move: the path from the click to a point further along the outline (the
// windscreen pillar), which walks back along the map about 200 pixels; the pointer
// wanders so the path is not the same every time.
void BM_EdgeFollowBand_2048(benchmark::State& bench) {
  const QImage photo = SedanAt2048();
  if (photo.isNull()) return bench.SkipWithError("no shared sample photo");
  vision::EdgeFollower follower;
  follower.BuildMap(ViewOf(photo), kClick);
  const vision::PixelPoint target = OnSedan(400, 227.5);
  int32_t step = 0;
  size_t length = 0;
  for (auto _ : bench) {
    const vision::PixelPoint pointer{target.x + step % 7 - 3, target.y + step % 5 - 2};
    const std::vector<vision::PixelPoint> path = follower.PathTo(pointer);
    length = path.size();
    benchmark::DoNotOptimize(path.data());
    ++step;
  }
  bench.counters["path_points"] = static_cast<double>(length);
}
BENCHMARK(BM_EdgeFollowBand_2048)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
