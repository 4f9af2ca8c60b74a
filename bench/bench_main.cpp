// The benchmarks run inside a QApplication so that those which draw can have a real GL
// context (Xvfb when there is no display).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QSurfaceFormat>

#include "GLPanelView.h"

int main(int argc, char** argv) {
  QSurfaceFormat::setDefaultFormat(GLPanelView::PanelFormat());
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
