// The render tick and the offscreen capture on a full-sized document: every 2048 x 2048
// layer and a few textured elements, drawn on the real panel context (hidden panel).
// Targets: a tick under 20 ms (so the timer stays at 50 ms), a capture under 0.5 s, and an
// idle tick's check far below a millisecond.
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <QImage>
#include <QWidget>
#include <algorithm>

#include "Brush.h"
#include "BrushStrokeTool.h"
#include "Capture.h"
#include "Compositor.h"
#include "EditTransaction.h"
#include "FrameDecisions.h"
#include "FrameKey.h"
#include "GLFuncs.h"
#include "GLPanelView.h"
#include "PanelDispatch.h"

namespace {

constexpr int PanelWidth = 895, PanelHeight = 581, Side = 2048;

// One document for all benchmarks: building it costs more than any of them.
struct FullDocument {
  FullDocument() {
    window.setGeometry(0, 0, PanelWidth, PanelHeight);
    panel = new GLPanelView(&window);
    panel->setGeometry(0, 0, PanelWidth, PanelHeight);
    ready = InitGL(state, gl, PanelWidth, PanelHeight, panel) == 0;
    if (!ready) return;
    state.Tools.CurrentGroup = "FELGI";
    state.Tools.ActiveElementGroup = GroupRims;
    state.Doc.DocWidth = state.Doc.DocHeight = Side;
    state.Doc.PaintOpacity = 1.0f;
    state.Doc.TintOpacity = 0.7f;
    uint32_t value = 0x203040;
    for (LayerRole role : LayerCreationOrder) {
      TBuffor_Rysowania& layer = state.Doc.Layer(role);
      layer.SetSize(Side, Side);
      layer.Fill(value);
      value = value * 3 + 0x102030;
      // Half of each layer opaque, so blending has work everywhere.
      for (int32_t y = 0; y < Side; ++y)
        for (int32_t x = 0; x < Side; ++x) layer.Pixel(x, y)[3] = static_cast<uint8_t>((x ^ y) & 0xFF);
      layer.UploadTiles(false);
    }
    QImage picture(256, 256, QImage::Format_ARGB32);
    for (int y = 0; y < 256; ++y)
      for (int x = 0; x < 256; ++x) picture.setPixelColor(x, y, QColor(x, y, 128, (x + y) / 2));
    const int32_t texture = TextureFromGraphic(picture, true);
    for (int i = 0; i < 12; ++i) {
      PlacedElement element;
      element.Group = i % ElementGroupCount;
      element.Texture = element.GreyTexture = texture;
      const float x = 100.0f + 150.0f * i, y = 300.0f + 100.0f * (i % 5), w = 300, h = 200;
      element.Corners = {{{x, y + h, 0, 1}, {x + w, y + h, 1, 1}, {x + w, y, 1, 0}, {x, y, 0, 0}}};
      state.Doc.PlacedElements.push_back(element);
    }
    state.Doc.PlacedLast = static_cast<int32_t>(state.Doc.PlacedElements.size()) - 1;
    state.Tools.MouseX = 400;
    state.Tools.MouseY = 300;
  }

  EditorState state;
  GLViewHandles gl;
  QWidget window;
  GLPanelView* panel = nullptr;
  bool ready = false;
};

// Never destroyed: its widgets must not outlive the application at exit.
FullDocument& Document() {
  static FullDocument* document = new FullDocument;
  return *document;
}

// The document with its panel's context current, or none (and the benchmark skipped)
// when there is no GL context to draw with.
FullDocument* CurrentDocument(benchmark::State& bench) {
  FullDocument& document = Document();
  if (!document.ready || !document.panel->MakeCurrent()) {
    bench.SkipWithError("no GL context");
    return nullptr;
  }
  return &document;
}

void RunTicks(benchmark::State& bench, float zoom) {
  FullDocument* ready = CurrentDocument(bench);
  if (!ready) return;
  FullDocument& document = *ready;
  EditorState& state = document.state;
  state.View.Zoom = zoom;
  state.View.ScrollRangeX = std::max(0, static_cast<int>(Side * zoom) - PanelWidth);
  state.View.ScrollRangeY = std::max(0, static_cast<int>(Side * zoom) - PanelHeight);
  state.View.ScrollX = state.View.ScrollRangeX / 2;
  state.View.ScrollY = state.View.ScrollRangeY / 2;
  uint32_t t = 0;
  // The driver settles its first use of every texture and of the panel's framebuffer in
  // the first frames; the program pays that once, so it is left out.
  for (int warmUp = 0; warmUp < 3; ++warmUp) DrawComposition(state, model::ViewTransform::FromState(state), t, -1);
  glFinish();
  for (auto _ : bench) {
    DrawComposition(state, model::ViewTransform::FromState(state), t += 50, -1);
    glFinish();
  }
}

void BM_RenderTick_2048_Fit(benchmark::State& bench) {
  RunTicks(bench, std::min(static_cast<float>(PanelWidth) / Side,
                           static_cast<float>(PanelHeight) / Side));
}
BENCHMARK(BM_RenderTick_2048_Fit)->Unit(benchmark::kMillisecond);

void BM_RenderTick_2048_Zoom1(benchmark::State& bench) { RunTicks(bench, 1.0f); }
BENCHMARK(BM_RenderTick_2048_Zoom1)->Unit(benchmark::kMillisecond);

// One tick while painting at fit zoom: the pointer events a tick gathers (four moves
// along a drag, each one stamp of the start-up brush through the panel's dispatch), the
// upload of the paint tiles they dirtied, and the draw. A stroke keeps up with the
// pointer while this stays well under the tick's 50 ms.
void BM_PaintTick_2048_Fit(benchmark::State& bench) {
  FullDocument* ready = CurrentDocument(bench);
  if (!ready) return;
  FullDocument& document = *ready;
  EditorState& state = document.state;
  state.Tools.CurrentGroup = "LAKIEROWANIE";
  state.View.Zoom = std::min(static_cast<float>(PanelWidth) / Side, static_cast<float>(PanelHeight) / Side);
  state.View.ScrollX = state.View.ScrollY = state.View.ScrollRangeX = state.View.ScrollRangeY = 0;
  state.View.ViewOffsetX = state.View.ViewOffsetY = 0;
  state.Tools.ToolMode = model::ToolMode::ModePaint;
  brush::BuildBrush(state.Tools.Brush, brush::StartSize, brush::StartSize);
  // The edit records what the stroke touches for undo, as in the editor.
  model::EditTransaction edits(state);
  const tools::ShellOffers shell;
  tools::BrushStrokeTool stroke(tools::BrushStrokeTool::Kind::Paint, {edits, shell});
  tools::PanelDispatch dispatch(state);
  dispatch.Register(model::ToolMode::ModePaint, &stroke);
  dispatch.MouseMove({100, 100}, false);
  dispatch.MouseDown({100, 100}, false);
  uint32_t t = 0;
  int32_t x = 100;
  for (int warmUp = 0; warmUp < 3; ++warmUp) DrawComposition(state, model::ViewTransform::FromState(state), t, -1);
  glFinish();
  for (auto _ : bench) {
    for (int event = 0; event < 4; ++event) {
      x = x >= 500 ? 100 : x + 6;  // back and forth over the middle of the picture
      dispatch.MouseMove({x, 100 + x / 3}, false);
    }
    UploadDirtyTiles(state);
    DrawComposition(state, model::ViewTransform::FromState(state), t += 50, -1);
    glFinish();
  }
  dispatch.MouseUp({x, 100});
  state.Tools.ToolMode = model::ToolMode::ModeNone;
  state.Tools.CurrentGroup = "FELGI";
}
BENCHMARK(BM_PaintTick_2048_Fit)->Unit(benchmark::kMillisecond);

// The same painting tick in a finish: the stamps' tiles of the finished paint are made
// again from the photo's lightness and the colours they were painted with, before the
// upload, over a body painted all over. Painting stays fluid while this stays near the
// designed tick; the whole tick must stay under 20 ms.
void PaintTickInFinish(benchmark::State& bench, PaintFinish finish) {
  FullDocument* ready = CurrentDocument(bench);
  if (!ready) return;
  FullDocument& document = *ready;
  EditorState& state = document.state;
  state.Tools.CurrentGroup = "LAKIEROWANIE";
  state.View.Zoom = std::min(static_cast<float>(PanelWidth) / Side, static_cast<float>(PanelHeight) / Side);
  state.View.ScrollX = state.View.ScrollY = state.View.ScrollRangeX = state.View.ScrollRangeY = 0;
  state.View.ViewOffsetX = state.View.ViewOffsetY = 0;
  state.Tools.ToolMode = model::ToolMode::ModePaint;
  state.Doc.Finish = finish;
  brush::BuildBrush(state.Tools.Brush, brush::StartSize, brush::StartSize);
  model::EditTransaction edits(state);
  const tools::ShellOffers shell;
  tools::BrushStrokeTool stroke(tools::BrushStrokeTool::Kind::Paint, {edits, shell});
  tools::PanelDispatch dispatch(state);
  dispatch.Register(model::ToolMode::ModePaint, &stroke);
  // The whole finished picture is made once, as choosing the finish makes it.
  UploadDirtyTiles(state);
  dispatch.MouseMove({100, 100}, false);
  dispatch.MouseDown({100, 100}, false);
  uint32_t t = 0;
  int32_t x = 100;
  for (int warmUp = 0; warmUp < 3; ++warmUp) DrawComposition(state, model::ViewTransform::FromState(state), t, -1);
  glFinish();
  for (auto _ : bench) {
    for (int event = 0; event < 4; ++event) {
      x = x >= 500 ? 100 : x + 6;
      dispatch.MouseMove({x, 100 + x / 3}, false);
    }
    UploadDirtyTiles(state);
    DrawComposition(state, model::ViewTransform::FromState(state), t += 50, -1);
    glFinish();
  }
  dispatch.MouseUp({x, 100});
  state.Tools.ToolMode = model::ToolMode::ModeNone;
  state.Doc.Finish = PaintFinish::Classic;
  state.Tools.CurrentGroup = "FELGI";
}
void BM_PaintTick_2048_Fit_Gloss(benchmark::State& bench) { PaintTickInFinish(bench, PaintFinish::Gloss); }
BENCHMARK(BM_PaintTick_2048_Fit_Gloss)->Unit(benchmark::kMillisecond);
void BM_PaintTick_2048_Fit_Matte(benchmark::State& bench) { PaintTickInFinish(bench, PaintFinish::Matte); }
BENCHMARK(BM_PaintTick_2048_Fit_Matte)->Unit(benchmark::kMillisecond);

// The render tick in a finish with nothing changing, at fit zoom and at 1:1: the finished
// paint is drawn where the paint layer was, at the same cost.
void BM_RenderTick_2048_Fit_Gloss(benchmark::State& bench) {
  FullDocument* ready = CurrentDocument(bench);
  if (!ready) return;
  FullDocument& document = *ready;
  EditorState& state = document.state;
  state.Doc.Finish = PaintFinish::Gloss;
  UploadDirtyTiles(state);
  RunTicks(bench, std::min(static_cast<float>(PanelWidth) / Side, static_cast<float>(PanelHeight) / Side));
  state.Doc.Finish = PaintFinish::Classic;
}
BENCHMARK(BM_RenderTick_2048_Fit_Gloss)->Unit(benchmark::kMillisecond);

// What a change of finish costs once (every tile of the 2048 x 2048 finished paint made
// again), and a change of the paint area (measured again and, for the scattering
// finishes, the lightness softened over it), each followed by the frame's upload.
void RemakeFinished(benchmark::State& bench, bool areaChanges) {
  FullDocument* ready = CurrentDocument(bench);
  if (!ready) return;
  FullDocument& document = *ready;
  EditorState& state = document.state;
  state.Doc.Finish = PaintFinish::Satin;
  UploadDirtyTiles(state);
  bool gloss = false;
  for (auto _ : bench) {
    if (areaChanges) {
      state.Doc.PaintMaskActive = !state.Doc.PaintMaskActive;
    } else {
      gloss = !gloss;
      state.Doc.Finish = gloss ? PaintFinish::Gloss : PaintFinish::Satin;
    }
    UploadDirtyTiles(state);
    glFinish();
  }
  state.Doc.PaintMaskActive = false;
  state.Doc.Finish = PaintFinish::Classic;
}
void BM_FinishChange_2048(benchmark::State& bench) { RemakeFinished(bench, false); }
BENCHMARK(BM_FinishChange_2048)->Unit(benchmark::kMillisecond);
void BM_FinishAreaChange_2048(benchmark::State& bench) { RemakeFinished(bench, true); }
BENCHMARK(BM_FinishAreaChange_2048)->Unit(benchmark::kMillisecond);

// The tick with the tint as window film: the picture under it copied off the panel and
// the film drawn by the fragment program, at fit zoom.
void BM_RenderTick_2048_Fit_Film(benchmark::State& bench) {
  FullDocument* ready = CurrentDocument(bench);
  if (!ready) return;
  FullDocument& document = *ready;
  document.state.Doc.TintGraded = true;
  RunTicks(bench, std::min(static_cast<float>(PanelWidth) / Side, static_cast<float>(PanelHeight) / Side));
  document.state.Doc.TintGraded = false;
}
BENCHMARK(BM_RenderTick_2048_Fit_Film)->Unit(benchmark::kMillisecond);

// The tick at fit zoom with 200 placed elements over the whole document, every group,
// most of them overlapping others: the hover decision over all of them, then the frame.
// `matched`: every element in the photo's light, the decals at full resolution.
void RunTicksWith200Elements(benchmark::State& bench, bool matched) {
  FullDocument* ready = CurrentDocument(bench);
  if (!ready) return;
  FullDocument& document = *ready;
  EditorState& state = document.state;
  const std::vector<PlacedElement> kept = state.Doc.PlacedElements;
  const int32_t keptLast = state.Doc.PlacedLast;
  const PlacedElement model = kept.front();
  state.Doc.PlacedElements.clear();
  for (int i = 0; i < 200; ++i) {
    PlacedElement element = model;
    element.Group = i % ElementGroupCount;
    element.Alpha = static_cast<uint8_t>(128 + i % 128);
    element.MatchLight = matched;
    const float x = static_cast<float>((i * 137) % (Side - 300)), y = static_cast<float>((i * 89) % (Side - 200));
    const float w = 300, h = 200;
    element.Corners = {{{x, y + h, 0, 1}, {x + w, y + h, 1, 1}, {x + w, y, 1, 0}, {x, y, 0, 0}}};
    state.Doc.PlacedElements.push_back(element);
  }
  state.Doc.PlacedLast = 199;
  const float fit = std::min(static_cast<float>(PanelWidth) / Side, static_cast<float>(PanelHeight) / Side);
  state.View.Zoom = fit;
  state.View.ScrollRangeX = state.View.ScrollRangeY = state.View.ScrollX = state.View.ScrollY = 0;
  // The pointer over no element, so the hover search visits every one of its group.
  state.Tools.MouseX = 5;
  state.Tools.MouseY = 5;
  // The light is made once per photo, not per tick.
  UploadDirtyTiles(state);
  uint32_t t = 0;
  for (int warmUp = 0; warmUp < 3; ++warmUp) DrawComposition(state, model::ViewTransform::FromState(state), t, -1);
  glFinish();
  for (auto _ : bench) {
    const int32_t hover = model::DecideFrame(state).HoverOutlined;
    DrawComposition(state, model::ViewTransform::FromState(state), t += 50, hover);
    glFinish();
  }
  state.Doc.PlacedElements = kept;
  state.Doc.PlacedLast = keptLast;
  state.Tools.MouseX = 400;
  state.Tools.MouseY = 300;
}

void BM_RenderTick_2048_200Elements(benchmark::State& bench) { RunTicksWith200Elements(bench, false); }
BENCHMARK(BM_RenderTick_2048_200Elements)->Unit(benchmark::kMillisecond);

// The same 200 elements, every one taking the photo's light.
void BM_RenderTick_200Elements(benchmark::State& bench) { RunTicksWith200Elements(bench, true); }
BENCHMARK(BM_RenderTick_200Elements)->Unit(benchmark::kMillisecond);

// An idle tick: only the check whether the frame can differ, on the full document.
void BM_RenderTick_2048_Idle(benchmark::State& bench) {
  FullDocument* ready = CurrentDocument(bench);
  if (!ready) return;
  FullDocument& document = *ready;
  DrawComposition(document.state, model::ViewTransform::FromState(document.state), 0, -1);
  FrameChange change;
  change.Drawn(document.state);
  for (auto _ : bench) benchmark::DoNotOptimize(change.CanDiffer(document.state));
}
BENCHMARK(BM_RenderTick_2048_Idle)->Unit(benchmark::kMicrosecond);

void BM_Capture_2048(benchmark::State& bench) {
  FullDocument& document = Document();
  if (!document.ready) {
    bench.SkipWithError("no GL context");
    return;
  }
  for (auto _ : bench) {
    QImage picture = PrintToBMP(document.state, document.panel);
    benchmark::DoNotOptimize(picture.constBits());
  }
}
BENCHMARK(BM_Capture_2048)->Unit(benchmark::kMillisecond);

}  // namespace
