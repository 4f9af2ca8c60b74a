// The membrane stretched over a hole: values on a grid of cells where the free cells take
// whatever makes each of them the mean of its neighbours (the discrete Laplacian vanishes
// there) and the fixed cells hold what they were given. Blending a copied patch in the
// gradient domain comes down to this: the correction that carries the patch's own grain
// over to the colours round the hole is the membrane over the differences on its border.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

enum class MembraneCell : uint8_t {
  Free,    // solved for
  Fixed,   // keeps its value and holds its free neighbours to it
  Absent,  // takes no part: nothing flows across it (the edge of the picture)
};

struct MembraneGrid {
  int32_t Width = 0, Height = 0;
  std::vector<MembraneCell> Cells;  // rows of Width

  MembraneCell At(int32_t x, int32_t y) const { return Cells[static_cast<size_t>(y) * Width + x]; }
};

struct MembraneOptions {
  // Multigrid cycles stop once none moved a value by more than this, or after MaxCycles.
  float Tolerance = 0.05f;
  int32_t MaxCycles = 24;
};

// `values` has one entry per cell; the Fixed ones are read, the Free ones are overwritten
// with the solution (whatever they held is the first guess), the Absent ones are left
// alone. Cells on the grid's outer edge must not be Free. A free region that touches no
// Fixed cell has no single answer; it keeps a value of its first guess's range.
// Returns the cycles run.
int32_t SolveMembrane(const MembraneGrid& grid, float* values, const MembraneOptions& options = {});
