// The lowering's costly moments on a full-sized document (seven layers on the real panel
// context, a body the size of a car): the first preparation of a 2048 x 1536 photo
// (capture, masks, erode, the scene invented behind the body, and both layers marked
// for the card; target under 300 ms), a later one that finds nothing changed, and the
// final picture's save as JPEG from a 2048 x 2048 document (capture of the lowered view
// and the write; target under 500 ms).
#include <benchmark/benchmark.h>

#include <QImage>
#include <QTemporaryDir>
#include <QWidget>

#include "Capture.h"
#include "GLFuncs.h"
#include "GLPanelView.h"
#include "LoweringPreparation.h"
#include "PictureCodecs.h"
#include "SampleCoupe.h"

namespace {

constexpr int Side = 2048;

// The seven layers of a document on the panel's own context.
struct PanelDocument {
  PanelDocument() {
    window.setGeometry(0, 0, 895, 581);
    panel = new GLPanelView(&window);
    panel->setGeometry(0, 0, 895, 581);
    ready = InitGL(state, gl, 895, 581, panel) == 0 && folder.isValid();
  }
  void Size(int width, int height) {
    state.Doc.DocWidth = width;
    state.Doc.DocHeight = height;
    state.Doc.PaintOpacity = 1.0f;
    state.Doc.TintOpacity = 0.7f;
    for (LayerRole role : LayerCreationOrder) state.Doc.Layer(role).SetSize(width, height);
  }
  void Upload() {
    for (LayerRole role : LayerCreationOrder) state.Doc.Layer(role).UploadTiles(false);
  }

  EditorState state;
  GLViewHandles gl;
  QWidget window;
  GLPanelView* panel = nullptr;
  QTemporaryDir folder;
  bool ready = false;
};

// Patterned layers with an ellipse for a body over the lower middle of the picture.
struct CarDocument : PanelDocument {
  CarDocument() {
    if (!ready) return;
    Size(Side, Side);
    for (LayerRole role : LayerCreationOrder) {
      TBuffor_Rysowania& layer = state.Doc.Layer(role);
      for (int32_t y = 0; y < Side; ++y)
        for (int32_t x = 0; x < Side; ++x) {
          uint8_t* p = layer.Pixel(x, y);
          p[0] = static_cast<uint8_t>(x * 7 + static_cast<int>(role));
          p[1] = static_cast<uint8_t>(y * 3);
          p[2] = static_cast<uint8_t>(x ^ y);
          const float dx = (x - 1024.0f) / 800.0f, dy = (y - 1200.0f) / 450.0f;
          const bool body = dx * dx + dy * dy < 1.0f;
          p[3] = role == LayerRole::Selection ? (body ? 255 : 0)
                 : role == LayerRole::Photo   ? (body ? 0 : 255)
                                              : static_cast<uint8_t>((x + y) & 0x7F);
        }
    }
    Upload();
  }
};

// The generator's red coupé (sky, clouds, hedges, road) at 2048 x 1536, its exact mask as
// the outlined body: a scene whose texture the fill has to carry on.
struct PhotoDocument : PanelDocument {
  PhotoDocument() {
    const QSize size(Side, Side * 3 / 4);
    const QImage photo = SampleCoupe(size, QImage::Format_RGB888);
    const QImage mask = SampleCoupeMask(size);
    ready = ready && !photo.isNull() && !mask.isNull();
    if (!ready) return;
    Size(size.width(), size.height());
    state.Doc.PhotoLayer.LoadFromBitmap(photo, false);
    for (int32_t y = 0; y < size.height(); ++y)
      for (int32_t x = 0; x < size.width(); ++x) {
        const uint8_t body = mask.constScanLine(y)[x];
        state.Doc.SelectionMask.Pixel(x, y)[3] = body;
        state.Doc.PhotoLayer.Pixel(x, y)[3] = static_cast<uint8_t>(255 - body);
      }
    Upload();
  }
};

// Never destroyed: their widgets must not outlive the application at exit.
template <typename Document>
Document& Kept() {
  static Document* document = new Document;
  return *document;
}

void BM_LowerPrepare_2048(benchmark::State& bench) {
  PhotoDocument& document = Kept<PhotoDocument>();
  if (!document.ready) {
    bench.SkipWithError("no GL context, or no sample photo: build restyler_data_files");
    return;
  }
  for (auto _ : bench) {
    // Each one the first since the photo was loaded, with nothing behind the body yet.
    document.state.Doc.LowerAmount = -1.0f;
    document.state.Doc.CleanPlateSource = 0;
    PrepareLoweringLayers(document.state, document.panel, "OBNI");
    glFinish();
  }
}
BENCHMARK(BM_LowerPrepare_2048)->Unit(benchmark::kMillisecond)->UseRealTime();

// A later press with nothing changed since: the colours are taken again, the scene behind
// the body is found to be the same and kept.
void BM_LowerPrepareAgain_2048(benchmark::State& bench) {
  PhotoDocument& document = Kept<PhotoDocument>();
  if (!document.ready) {
    bench.SkipWithError("no GL context, or no sample photo: build restyler_data_files");
    return;
  }
  document.state.Doc.LowerAmount = -1.0f;
  PrepareLoweringLayers(document.state, document.panel, "OBNI");
  for (auto _ : bench) {
    PrepareLoweringLayers(document.state, document.panel, "OBNI");
    glFinish();
  }
}
BENCHMARK(BM_LowerPrepareAgain_2048)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SaveFinal_2048_Jpeg(benchmark::State& bench) {
  CarDocument& document = Kept<CarDocument>();
  if (!document.ready) {
    bench.SkipWithError("no GL context");
    return;
  }
  document.state.Doc.LowerAmount = -1.0f;
  PrepareLoweringLayers(document.state, document.panel, "KONIEC");
  document.state.Doc.LowerAmount = 0.5f;
  const SaveTarget target{document.folder.filePath("final.jpg"), PictureKind::Jpeg};
  for (auto _ : bench) {
    if (!WritePicture(PrintToBMP(document.state, document.panel), target).Ok) bench.SkipWithError("write failed");
  }
}
BENCHMARK(BM_SaveFinal_2048_Jpeg)->Unit(benchmark::kMillisecond);

}  // namespace
