// The start-up read of the element catalogue: the lists and every thumbnail, on a
// catalogue of the full size (7 groups of 8 pictures, 96 x 96 shaded PNG thumbnails)
// written once before measuring. Target: under 100 ms.
#include <benchmark/benchmark.h>

#include <QPainter>
#include <cmath>
#include <QRadialGradient>
#include <QTemporaryDir>

#include "Catalogue.h"
#include "CatalogueFiles.h"

namespace {

namespace files = catalogue_files;

// A soft, shaded round picture with a transparent surround, as the thumbnails are drawn:
// a solid fill would compress to nothing and flatter the reading.
void WriteShadedThumbnail(const QString& path, int seed) {
  QImage picture(96, 96, QImage::Format_ARGB32);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  QRadialGradient shade(QPointF(38, 34), 52);
  shade.setColorAt(0, QColor::fromHsv(seed * 37 % 360, 40, 250));
  shade.setColorAt(0.6, QColor::fromHsv(seed * 37 % 360, 160, 150));
  shade.setColorAt(1, QColor::fromHsv(seed * 37 % 360, 200, 40));
  painter.setBrush(shade);
  painter.setPen(QPen(QColor(20, 20, 20, 200), 2));
  painter.drawEllipse(QRectF(6, 6, 84, 84));
  for (int k = 0; k < 10; ++k)
    painter.drawLine(QPointF(48, 48), QPointF(48 + 36 * std::cos(k + seed), 48 + 36 * std::sin(k + seed)));
  painter.end();
  picture.save(path, "PNG");
}

struct FullCatalogue {
  FullCatalogue() {
    const std::string appDir = folder.path().toStdString() + "/";
    std::vector<files::Group> groups;
    for (const char* name : {"rims", "stickers", "foglamps", "trims", "caps", "handles", "arches"}) {
      std::vector<files::Picture> pictures = files::Pictures(name, 8);
      for (files::Picture& picture : pictures) picture.Big = picture.Grey = false;
      groups.push_back({name, pictures});
    }
    list = files::Write(appDir, groups);
    int seed = 0;
    for (const files::Group& group : groups)
      for (const files::Picture& picture : group.Pictures)
        WriteShadedThumbnail(QString::fromStdString(appDir + "data/" + group.Name + "/small/" +
                                                    picture.Name + "m.png"),
                             ++seed);
  }
  QTemporaryDir folder;
  std::string list;
};

void BM_LoadCatalogue(benchmark::State& bench) {
  static FullCatalogue files;
  std::vector<CatalogueGroup> catalogue;
  for (auto _ : bench) {
    catalogue::LoadCatalogue(catalogue, files.list);
    benchmark::DoNotOptimize(catalogue.data());
  }
  if (catalogue.size() != 7 || catalogue[6].Pictures[7].Thumbnail.isNull())
    bench.SkipWithError("the catalogue was not read whole");
}
BENCHMARK(BM_LoadCatalogue)->Unit(benchmark::kMillisecond);

}  // namespace
