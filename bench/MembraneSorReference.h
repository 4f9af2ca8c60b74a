// The membrane solved by successive over-relaxation alone, red-black sweeps with the
// optimal factor for the hole's width, until a sweep moves no value by more than the
// multigrid's tolerance: what the gradient-domain blend would cost without the coarse
// levels. The benchmark measures the multigrid solver against it.
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include "Membrane.h"

namespace sor_reference {

// Free cells away from the grid's edge and no absent cells: the blend's usual hole.
inline int32_t Solve(const MembraneGrid& grid, float* values, int32_t across, float tolerance,
                     int32_t maxSweeps = 5000) {
  const int32_t w = grid.Width;
  const double omega = 2 / (1 + std::sin(M_PI / std::max(across, 2)));
  std::vector<int32_t> cells[2];
  for (int32_t y = 1; y + 1 < grid.Height; ++y)
    for (int32_t x = 1; x + 1 < w; ++x)
      if (grid.At(x, y) == MembraneCell::Free) cells[(x + y) & 1].push_back(y * w + x);
  int32_t sweeps = 0;
  float moved = tolerance + 1;
  while (moved > tolerance && sweeps < maxSweeps) {
    moved = 0;
    for (const auto& colour : cells)
      for (const int32_t i : colour) {
        const float mean = (values[i - 1] + values[i + 1] + values[i - w] + values[i + w]) * 0.25f;
        const float step = static_cast<float>(omega) * (mean - values[i]);
        values[i] += step;
        moved = std::max(moved, std::fabs(step));
      }
    ++sweeps;
  }
  return sweeps;
}

}  // namespace sor_reference
