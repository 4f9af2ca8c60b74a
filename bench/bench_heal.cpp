// The heal brush at its largest radius: the fill spread over the cores against the direct
// one-pixel-one-sample evaluation it must equal bit for bit (the heal tests check that);
// and the heal that keeps the grain, whole and in its two parts, on a grainy photo of the
// layers' largest size, with its membrane solver against over-relaxation alone.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

#include "HealArea.h"
#include "HealBrush.h"
#include "Membrane.h"
#include "MembraneSorReference.h"
#include "TextureHeal.h"
#include "TextureSource.h"

namespace {

// Times the healing code on two generated pictures and on a bare solver grid. The plain fills go
// through RunFill on a small noise photo, so the fast and the direct version get the same spot and
// samples. The grain-keeping heal uses one shared grainy photo: the benchmarks that change pixels
// work on their own copy, while the search reads the shared one. RunMembrane hands both solvers
// the same border and reports their round counts. Photos, samples and grids are built before the
// timed loops start.
struct Photo {
  Photo() : bytes(static_cast<size_t>(Width) * Height * 3) {
    // The fixed seed gives the same bytes on every run, so timings can be compared between builds.
    std::mt19937 random(3);
    for (uint8_t& b : bytes) b = static_cast<uint8_t>(random());
    view = {bytes.data(), Width, Height, Width * 3};
  }
  static constexpr int32_t Width = 1024, Height = 768;
  std::vector<uint8_t> bytes;
  RgbView view;
};

template <typename Fill>
void RunFill(benchmark::State& bench, HealShape shape, Fill fill) {
  Photo photo;
  const HealSpot spot{512, 384, 80, shape};
  // Read once, ahead of the loop, so only the fill itself is timed.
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

// Noise blurred to grain a few pixels across, as a road or a wall shows it.
struct GrainyPhoto {
  GrainyPhoto() : bytes(static_cast<size_t>(Side) * Side * 3) {
    std::mt19937 random(5);
    std::vector<float> grain(static_cast<size_t>(Side) * Side), pass(grain.size());
    for (float& g : grain) g = static_cast<float>(random() % 256);
    // Each round averages five pixels along the rows into pass, then five down the columns back
    // into grain. The second buffer is needed because averaging in place would read neighbours
    // already blurred. Two rounds let a pixel draw on others up to four away in each direction.
    for (int round = 0; round < 2; ++round) {
      for (int32_t y = 0; y < Side; ++y)
        for (int32_t x = 0; x < Side; ++x) {
          float sum = 0;
          // Clamping repeats the edge pixel, so the divisor stays 5 at the borders too.
          for (int32_t k = -2; k <= 2; ++k) sum += grain[y * Side + std::clamp(x + k, 0, Side - 1)];
          pass[y * Side + x] = sum / 5;
        }
      for (int32_t y = 0; y < Side; ++y)
        for (int32_t x = 0; x < Side; ++x) {
          float sum = 0;
          for (int32_t k = -2; k <= 2; ++k) sum += pass[std::clamp(y + k, 0, Side - 1) * Side + x];
          grain[y * Side + x] = sum / 5;
        }
    }
    // Blurring pulls the values towards the middle, so their distance from 128 is tripled to bring
    // the contrast back. i % Side is the column, which adds a slow brightening to the right, about
    // 41 at the last one. Grain 138 in channel 1 at column 1000 gives 60 + 20 + 30 + 20 = 130.
    for (size_t i = 0; i < grain.size(); ++i)
      for (int c = 0; c < 3; ++c)
        bytes[3 * i + c] = static_cast<uint8_t>(std::clamp(60 + c * 20 + (grain[i] - 128) * 3 + 0.02f * (i % Side), 0.0f, 255.0f));
    view = {bytes.data(), Side, Side, Side * 3};
  }
  static constexpr int32_t Side = 2048;
  std::vector<uint8_t> bytes;
  RgbView view;
};

const GrainyPhoto& SharedGrainyPhoto() {
  static const GrainyPhoto photo;
  return photo;
}

const HealSpot TextureSpot{1024, 1024, 80, HealShape::Circle};

void BM_HealTexture_R80(benchmark::State& bench) {
  GrainyPhoto photo = SharedGrainyPhoto();
  // The copied view still points at the shared photo's bytes; without this the heal would work on
  // those instead of the copy.
  photo.view.Bits = photo.bytes.data();
  const std::vector<uint8_t> original = photo.bytes;
  HealUndo undo;
  for (auto _ : bench) {
    TextureHeal(photo.view, TextureSpot, undo);
    bench.PauseTiming();
    // Every iteration must heal the untouched picture, not the last result. The sizes match, so
    // the vector keeps its storage and the view stays valid.
    photo.bytes = original;
    bench.ResumeTiming();
  }
}

void BM_HealTexture_Search_R80(benchmark::State& bench) {
  const GrainyPhoto& photo = SharedGrainyPhoto();
  const HealArea area{TextureSpot, TextureRingWidth(TextureSpot.Radius)};
  for (auto _ : bench) benchmark::DoNotOptimize(FindTextureSource(photo.view, area));
}

void BM_HealTexture_Blend_R80(benchmark::State& bench) {
  GrainyPhoto photo = SharedGrainyPhoto();
  photo.view.Bits = photo.bytes.data();
  const HealArea area{TextureSpot, TextureRingWidth(TextureSpot.Radius)};
  // Searched once before the loop, so the blend is timed alone.
  const HealOffset source = *FindTextureSource(photo.view, area);
  for (auto _ : bench) {
    BlendFromSource(photo.view, area, source);
    benchmark::ClobberMemory();
  }
}

// One channel of the blend's membrane: the border holds grain against grain, the hardest
// case for the solver.
template <typename Solve>
void RunMembrane(benchmark::State& bench, Solve solve) {
  // 163 cells with the centre at 81: free cells run from 2 to 160, so every free cell has all its
  // neighbours inside the grid.
  const int32_t side = 2 * 80 + 3;
  MembraneGrid grid{side, side, std::vector<MembraneCell>(static_cast<size_t>(side) * side, MembraneCell::Fixed)};
  std::vector<float> border(grid.Cells.size());
  std::mt19937 random(9);
  for (int32_t y = 0; y < side; ++y)
    for (int32_t x = 0; x < side; ++x) {
      const int32_t dx = x - 81, dy = y - 81;
      if (dx * dx + dy * dy < 80 * 80) grid.Cells[y * side + x] = MembraneCell::Free;
      else border[y * side + x] = static_cast<float>(static_cast<int32_t>(random() % 61) - 30);
    }
  int32_t rounds = 0;
  for (auto _ : bench) {
    // A fresh copy makes each solve start from zeros rather than from the finished answer.
    std::vector<float> values = border;
    rounds = solve(grid, values.data());
    benchmark::DoNotOptimize(values.data());
  }
  bench.counters["rounds"] = rounds;
}

void BM_Membrane_Multigrid_R80(benchmark::State& bench) {
  RunMembrane(bench, [](const MembraneGrid& grid, float* values) { return SolveMembrane(grid, values); });
}
void BM_Membrane_Sor_R80(benchmark::State& bench) {
  // Reads the default tolerance from MembraneOptions, so it follows any change made there.
  RunMembrane(bench, [](const MembraneGrid& grid, float* values) { return sor_reference::Solve(grid, values, 160, MembraneOptions{}.Tolerance);
  });
}

}  // namespace

// Real time is used because the library's default CPU time covers just the calling thread and
// would miss work spread over other cores.
BENCHMARK(BM_HealTexture_R80)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_HealTexture_Search_R80)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_HealTexture_Blend_R80)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Membrane_Multigrid_R80)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Membrane_Sor_R80)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Heal_Circle_R80)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Heal_Square_R80)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Heal_Direct_Circle_R80)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Heal_Direct_Square_R80)->Unit(benchmark::kMillisecond)->UseRealTime();
