// The outline finish on a full-size document (softening plus applying), a pointer move of
// the outline that follows the photo's edges, brush stamps and building, and the colour
// chooser's field.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "Brush.h"
#include "ColourField.h"
#include "MemoryDocument.h"
#include "FeatherScratchReference.h"
#include "EditTransaction.h"
#include "OutlineTool.h"
#include "PanelDispatch.h"
#include "PaintStamp.h"
#include "StepEdgePicture.h"
#include "ToolContext.h"
#include "ToolTable.h"
#include "zmienne.h"

namespace {

// A full-size document with an outline ready to finish.
struct Document : MemoryDocument {
  explicit Document(int32_t side) { Open(side, side); }

  // A 240-point wavy body outline over most of the document, committed but not closed.
  void OpenOutline() {
    state.Tools.OutlineTarget = &state.Doc.SelectionMask;
    state.Tools.OutlineAlphaOnly = false;
    outline::AbandonOutline(state);  // a fresh outline: StartOutline clears the scratch
    outline::StartOutline(state, nullptr, false);
    for (int k = 0; k < 240; ++k) {
      const double angle = 2 * M_PI * k / 240;
      const double radius = 900 + 80 * std::sin(7 * angle);
      outline::MoveRubberBand(state, {static_cast<int32_t>(1024 + radius * std::cos(angle)),
                                      static_cast<int32_t>(1024 + 0.6 * radius * std::sin(angle))});
      outline::CommitPoint(state);
    }
  }
};

// Times FinishOutline alone: each iteration needs a newly opened outline, and that is built while
// the clock is paused. The document is made once, before the loop, so iterations share its layers.
void RunFinish(benchmark::State& bench, outline::ScratchFeather feather) {
  Document document(2048);
  for (auto _ : bench) {
    bench.PauseTiming();
    document.OpenOutline();
    bench.ResumeTiming();
    benchmark::DoNotOptimize(outline::FinishOutline(document.state, feather));
    benchmark::ClobberMemory();
  }
}

// Applies the same polygon once with each feather to fresh layers: 1 when the bytes agree.
double MatchesDirectForm() {
  Document fast(2048), direct(2048);
  fast.OpenOutline();
  direct.OpenOutline();
  outline::FinishOutline(fast.state);
  outline::FinishOutline(direct.state, feather_reference::FeatherScratch);
  return fast.state.Doc.SelectionMask.Rows == direct.state.Doc.SelectionMask.Rows ? 1.0 : 0.0;
}

void BM_FinishOutline_2048(benchmark::State& bench) {
  RunFinish(bench, outline::FeatherScratch);
  // Runs after the timing loop, on documents of its own, so the comparison adds nothing to the
  // measured time.
  bench.counters["identical_to_direct"] = MatchesDirectForm();
}
BENCHMARK(BM_FinishOutline_2048)->Unit(benchmark::kMillisecond);

void BM_FinishOutline_Direct_2048(benchmark::State& bench) { RunFinish(bench, feather_reference::FeatherScratch); }
BENCHMARK(BM_FinishOutline_Direct_2048)->Unit(benchmark::kMillisecond);

void BM_FeatherScratch_2048(benchmark::State& bench) {
  Document document(2048);
  for (auto _ : bench) {
    bench.PauseTiming();
    document.OpenOutline();
    document.state.Tools.OutlinePoints[document.state.Tools.OutlineCount + 1] = document.state.Tools.OutlinePoints[1];
    outline::RasteriseEdge(document.state.Tools.OutlineScratch().data(), document.state.Tools.OutlinePoints[240].x,
                           document.state.Tools.OutlinePoints[240].y, document.state.Tools.OutlinePoints[1].x,
                           document.state.Tools.OutlinePoints[1].y);
    bench.ResumeTiming();
    outline::FeatherScratch(document.state.Tools.OutlineScratch().data(), 2048, 2048);
    benchmark::ClobberMemory();
    bench.PauseTiming();
    outline::ResetOutline(document.state);
    bench.ResumeTiming();
  }
}
BENCHMARK(BM_FeatherScratch_2048)->Unit(benchmark::kMillisecond);

// One pointer move with the band along the edges, through the tool as the panel hands it
// over: the path from the last point along a dark oval body on the largest document,
// thinned, into the band the frame draws. The map was built at the first move.
void BM_EdgeOutlineMove_2048(benchmark::State& bench) {
  MemoryDocument document;
  document.Open(2048, 1536);
  const auto onBody = [](double degrees) {
    const double a = degrees * M_PI / 180;
    return QPoint(static_cast<int>(std::lround(1024 + 900 * std::cos(a))),
                  static_cast<int>(std::lround(800 + 500 * std::sin(a))));
  };
  document.state.Doc.PhotoLayer.LoadFromBitmap(StepEdgePicture(2048, 1536, [](double x, double y) {
    return std::hypot((x - 1024) / 900, (y - 800) / 500) < 1;
  }), false);
  EditorState& state = document.state;
  state.Tools.OutlineTarget = &state.Doc.SelectionMask;
  outline::StartOutline(state, nullptr, false);
  model::EditTransaction edits(state);
  const tools::ShellOffers shell;
  const std::unique_ptr<tools::Tool> tool =
      tools::MakeOutlineTool(*tools::ToolArming(model::ToolMode::ModeOutline), {edits, shell});
  tools::PanelDispatch dispatch(state);
  dispatch.Register(model::ToolMode::ModeOutline, tool.get());
  const QPoint from = onBody(-90);
  dispatch.MouseUp({from.x(), from.y()});
  dispatch.Key(Qt::Key_E, true, {});
  int32_t step = 0;
  size_t bends = 0;
  for (auto _ : bench) {
    // The pointer wanders about 200 pixels along the body from the point.
    const QPoint to = onBody(-90 + 12 + step % 5);
    dispatch.MouseMove({to.x() + step % 3, to.y()}, false);
    bends = state.Tools.OutlineBand.size();
    ++step;
  }
  bench.counters["bends"] = static_cast<double>(bends);
}
BENCHMARK(BM_EdgeOutlineMove_2048)->Unit(benchmark::kMillisecond);

// The start-up brush stamped over a photo inside the document, under a paint area.
void BM_StampPaint(benchmark::State& bench) {
  Document document(2048);
  for (int32_t y = 0; y < 2048; ++y)
    for (int32_t x = 0; x < 2048; ++x) {
      uint8_t* p = document.state.Doc.PhotoLayer.Pixel(x, y);
      p[0] = static_cast<uint8_t>(x), p[1] = static_cast<uint8_t>(y), p[2] = static_cast<uint8_t>(x ^ y);
      document.state.Doc.PaintMask.Pixel(x, y)[3] = 200;
    }
  document.state.Doc.PaintMaskActive = true;
  document.state.Doc.PaintColour.Colour = 0x3050C0;
  TBrush brush;
  brush::BuildBrush(brush, brush::StartSize, brush::StartSize);
  int32_t step = 0;
  for (auto _ : bench) {
    const paint::CellOrigin origin{600 + (step % 50) * 7, 700 + (step % 30) * 5};
    ++step;
    benchmark::DoNotOptimize(paint::StampPaint(brush, origin, document.state.Doc.PaintColour.Colour,
                                               paint::PaintLayers(document.state)));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_StampPaint)->Unit(benchmark::kMicrosecond);

void BM_BuildBrush(benchmark::State& bench) {
  TBrush brush;
  for (auto _ : bench) {
    // The same brush object is rebuilt each time, at the largest size and half of it as the second
    // argument.
    brush::BuildBrush(brush, brush::MaxBrushSize, brush::MaxBrushSize / 2);
    benchmark::DoNotOptimize(brush.BrushCells.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_BuildBrush)->Unit(benchmark::kMicrosecond);

void BM_RenderColors(benchmark::State& bench) {
  colour_field::ColourChooserModel model;
  model.LoadSettings(StartColourTemplate);
  int32_t row = 0;
  for (auto _ : bench) {
    // Moving on by 37 rows, wrapped at the strip's end, gives PickHue a different hue from the
    // iteration before.
    row = (row + 37) % colour_field::StripRows;
    model.PickHue(row, colour_field::HueStripColour(row));  // renders the whole field
    benchmark::DoNotOptimize(model.Swatch());
  }
}
BENCHMARK(BM_RenderColors)->Unit(benchmark::kMicrosecond);

}  // namespace
