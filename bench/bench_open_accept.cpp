// Opening a 4000 x 3000 JPEG and accepting it, again and again in one process: the
// steady cost once memory, driver and codec are warm. bench_first_accept.cpp measures
// the first one, which is the one the user waits for.
#include "OpenAcceptBench.h"

namespace {

void BM_OpenAccept_4000x3000_Jpeg(benchmark::State& bench) { open_accept::Run(bench); }

}  // namespace

BENCHMARK(BM_OpenAccept_4000x3000_Jpeg)->Unit(benchmark::kMillisecond)->UseRealTime();
