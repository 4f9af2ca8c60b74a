// Opening a 4000 x 3000 JPEG and accepting it: decode, halve to 2000 x 1500, size and fill
// the seven layers and upload their tiles on a real panel context. Target: under 400 ms.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QTemporaryDir>
#include <QWidget>

#include "DocumentSetup.h"
#include "GLFuncs.h"
#include "GLPanelView.h"
#include "PictureCodecs.h"
#include "zmienne.h"

namespace {

struct AcceptBench {
  AcceptBench() {
    window.setGeometry(0, 0, 895, 581);
    panel = new GLPanelView(&window);
    panel->setGeometry(0, 0, 895, 581);
    ready = InitGL(state, 895, 581, panel) == 0 && folder.isValid();
    if (!ready) return;
    QImage photo(4000, 3000, QImage::Format_RGB888);
    for (int y = 0; y < photo.height(); ++y) {
      uchar* row = photo.scanLine(y);
      for (int x = 0; x < photo.width(); ++x) {
        row[x * 3] = static_cast<uchar>(x * 7 / 100);
        row[x * 3 + 1] = static_cast<uchar>(y * 11 / 100);
        row[x * 3 + 2] = static_cast<uchar>((x ^ y) & 0x3F);
      }
    }
    path = folder.filePath("car.jpg");
    ready = WriteJpeg(photo, path).Ok;
  }

  EditorState state;
  QWidget window;
  GLPanelView* panel = nullptr;
  QTemporaryDir folder;
  QString path;
  bool ready = false;
};

// Never destroyed: its widgets must not outlive the application at exit.
AcceptBench& Bench() {
  static AcceptBench* bench = new AcceptBench;
  return *bench;
}

void BM_OpenAccept_4000x3000_Jpeg(benchmark::State& bench) {
  AcceptBench& b = Bench();
  if (!b.ready || !b.panel->MakeCurrent()) {
    bench.SkipWithError("no GL context or no JPEG writer");
    return;
  }
  for (auto _ : bench) {
    const LoadedPicture loaded = LoadPicture(b.path);
    if (loaded.Error != PictureError::None) {
      bench.SkipWithError("the photo did not decode");
      return;
    }
    const QImage document = DocumentSetup::ReducedToLimit(loaded.Picture);
    DocumentSetup::AcceptPhoto(b.state, document, {895, 581});
  }
}

}  // namespace

BENCHMARK(BM_OpenAccept_4000x3000_Jpeg)->Unit(benchmark::kMillisecond)->UseRealTime();
