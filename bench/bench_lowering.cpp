// The lowering's costly moments on a full-sized document (seven 2048 x 2048 layers on the
// real panel context, a body the size of a car): the first preparation (capture, masks,
// erode and upload of both layers; target under 300 ms) and the final picture's save as
// JPEG (capture of the lowered view and the write; target under 500 ms).
#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <QWidget>

#include "Capture.h"
#include "GLFuncs.h"
#include "GLPanelView.h"
#include "LoweringPreparation.h"
#include "PictureCodecs.h"

namespace {

constexpr int Side = 2048;

struct CarDocument {
  CarDocument() {
    window.setGeometry(0, 0, 895, 581);
    panel = new GLPanelView(&window);
    panel->setGeometry(0, 0, 895, 581);
    ready = InitGL(state, gl, 895, 581, panel) == 0 && folder.isValid();
    if (!ready) return;
    state.Doc.DocWidth = state.Doc.DocHeight = Side;
    state.Doc.PaintOpacity = 1.0f;
    state.Doc.TintOpacity = 0.7f;
    for (LayerRole role : LayerCreationOrder) {
      TBuffor_Rysowania& layer = state.Doc.Layer(role);
      layer.SetSize(Side, Side);
      for (int32_t y = 0; y < Side; ++y)
        for (int32_t x = 0; x < Side; ++x) {
          uint8_t* p = layer.Pixel(x, y);
          p[0] = static_cast<uint8_t>(x * 7 + static_cast<int>(role));
          p[1] = static_cast<uint8_t>(y * 3);
          p[2] = static_cast<uint8_t>(x ^ y);
          // The body: an ellipse over the lower middle of the picture.
          const float dx = (x - 1024.0f) / 800.0f, dy = (y - 1200.0f) / 450.0f;
          const bool body = dx * dx + dy * dy < 1.0f;
          p[3] = role == LayerRole::Selection ? (body ? 255 : 0)
                 : role == LayerRole::Photo   ? (body ? 0 : 255)
                                              : static_cast<uint8_t>((x + y) & 0x7F);
        }
      layer.UploadTiles(false);
    }
  }

  EditorState state;
  GLViewHandles gl;
  QWidget window;
  GLPanelView* panel = nullptr;
  QTemporaryDir folder;
  bool ready = false;
};

// Never destroyed: its widgets must not outlive the application at exit.
CarDocument& Document() {
  static CarDocument* document = new CarDocument;
  return *document;
}

void BM_LowerPrepare_2048(benchmark::State& bench) {
  CarDocument& document = Document();
  if (!document.ready) {
    bench.SkipWithError("no GL context");
    return;
  }
  for (auto _ : bench) {
    document.state.Doc.LowerAmount = -1.0f;  // each one the first since the photo was loaded
    PrepareLoweringLayers(document.state, document.panel, "OBNI");
    glFinish();
  }
}
BENCHMARK(BM_LowerPrepare_2048)->Unit(benchmark::kMillisecond);

void BM_SaveFinal_2048_Jpeg(benchmark::State& bench) {
  CarDocument& document = Document();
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
