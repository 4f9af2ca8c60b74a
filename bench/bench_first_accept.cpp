// The first open and accept of a 4000 x 3000 JPEG after the program started: fresh heap,
// untouched layer memory, no texture made yet. Target: under 400 ms.
//
// This program holds only this benchmark, run once, so every run of it is one cold
// measurement; run it a few times for a spread:
//   for i in 1 2 3 4 5; do build/bench/restyler_bench_first_accept; done
#include "OpenAcceptBench.h"

namespace {

void BM_FirstOpenAccept_4000x3000_Jpeg(benchmark::State& bench) { open_accept::Run(bench); }

}  // namespace

BENCHMARK(BM_FirstOpenAccept_4000x3000_Jpeg)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(1);
