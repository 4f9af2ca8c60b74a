// The heal brush at its largest radius: the fill spread over the cores against the direct
// one-pixel-one-sample evaluation it must equal bit for bit (the heal tests check that).
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "HealBrush.h"

namespace {

// Noise from a fixed seed, so every benchmark heals the same bytes. The view points into the
// vector's own buffer, so a copied Photo would still refer to the original's pixels.
struct Photo {
  Photo() : bytes(static_cast<size_t>(Width) * Height * 3) {
    std::mt19937 random(3);
    for (uint8_t& b : bytes) b = static_cast<uint8_t>(random());
    // Rows are packed without padding: 1024 pixels of 3 bytes give a stride of 3072.
    view = {bytes.data(), Width, Height, Width * 3};
  }
  static constexpr int32_t Width = 1024, Height = 768;
  std::vector<uint8_t> bytes;
  RgbView view;
};

template <typename Fill>
void RunFill(benchmark::State& bench, HealShape shape, Fill fill) {
  Photo photo;
  // Centred in the 1024 x 768 picture, so a reach of 80 pixels stays well clear of every edge.
  const HealSpot spot{512, 384, 80, shape};
  // Read once before the loop, so the timing covers the fill alone and each iteration works from
  // the same samples.
  const std::vector<HealSample> samples = ReadHealSamples(photo.view, spot);
  for (auto _ : bench) {
    fill(photo.view, spot, samples);
    benchmark::ClobberMemory();
  }
}

const auto Fast = [](RgbView view, const HealSpot& spot, const std::vector<HealSample>& samples) {
  HealFill(view, spot, samples);
};
const auto Direct = [](RgbView view, const HealSpot& spot, const std::vector<HealSample>& samples) {
  HealFillDirect(view, spot, samples);
};

void BM_Heal_Circle_R80(benchmark::State& bench) { RunFill(bench, HealShape::Circle, Fast); }
void BM_Heal_Square_R80(benchmark::State& bench) { RunFill(bench, HealShape::Square, Fast); }
void BM_Heal_Direct_Circle_R80(benchmark::State& bench) { RunFill(bench, HealShape::Circle, Direct); }
void BM_Heal_Direct_Square_R80(benchmark::State& bench) { RunFill(bench, HealShape::Square, Direct); }

}  // namespace

// Wall time, because the main thread's CPU time would miss work done on other threads.
BENCHMARK(BM_Heal_Circle_R80)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Heal_Square_R80)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Heal_Direct_Circle_R80)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Heal_Direct_Square_R80)->Unit(benchmark::kMillisecond)->UseRealTime();
