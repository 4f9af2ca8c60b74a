// A caption's OK: the size search measures once per point size upward from 2, then the
// text is drawn into its bitmap. A short text fits up to a large size, so it measures the
// most; a long one stops early.
#include <benchmark/benchmark.h>

#include <QString>

#include "CaptionMask.h"

namespace {

void CaptionOk(benchmark::State& bench, const char* typed) {
  const QString text = caption::CaptionString(QString::fromLatin1(typed));
  const QString family = QStringLiteral("DejaVu Sans");
  for (auto _ : bench) {
    const caption::CaptionFit fit = caption::FitCaption(text, family);
    benchmark::DoNotOptimize(caption::RenderCaptionMask(text, family, fit));
  }
}

void BM_CaptionOk_OneLetter(benchmark::State& bench) { CaptionOk(bench, "i"); }
void BM_CaptionOk_ThirtyCharacters(benchmark::State& bench) {
  CaptionOk(bench, "The quick brown fox jumps over");
}
BENCHMARK(BM_CaptionOk_OneLetter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CaptionOk_ThirtyCharacters)->Unit(benchmark::kMillisecond);

}  // namespace
