#include "Membrane.h"

#include <algorithm>
#include <array>
#include <cmath>

// Geometric multigrid, cell-centred: each coarser level has a cell for every two by two
// cells of the finer one (shifted by one so that the outer edge stays outside), red-black
// Gauss-Seidel smoothing, the residual summed into the coarse cells (the coarse stencil
// spans twice the distance, so the sum, not the mean, keeps the equation's scale) and the
// correction brought back bilinearly. Smoothing alone would need hundreds of sweeps for a
// hole of a hundred cells across; a few cycles do.
//
// A coarse cell is fixed when any of its four is (so that no fixed island is lost on the
// way down), absent when all of them are, free otherwise. Its fixed neighbours hold the
// correction at zero where the finest border really lies, which a coarse cell's centre
// seldom is: each free cell keeps, for each side towards a fixed cell, how far that border
// is (Shortley and Weller's stencil). Taking the border at the fixed cells' centres
// instead moves it by up to a cell a level, and corrections that overshoot make the
// cycles diverge.

namespace {

constexpr uint8_t AllFour = 15;

struct Side {
  int32_t dx, dy;
  uint8_t bit;
};
constexpr Side Sides[4] = {{-1, 0, 1}, {1, 0, 2}, {0, -1, 4}, {0, 1, 8}};

struct Transfer {
  int32_t Fine;
  std::array<int32_t, 4> Coarse;  // the cell over it first; -1 where none
  std::array<float, 4> Weight;
};

struct Level {
  int32_t w = 0, h = 0;
  std::vector<MembraneCell> kind;
  // Free cells by colour ((x + y) & 1): those that lean on all four neighbours with the
  // plain stencil, and the others with their own neighbour mask and weight.
  std::vector<int32_t> plain[2], edged[2];
  std::vector<uint8_t> mask;   // the neighbours whose values enter the sum
  std::vector<float> weight;   // the cell's own weight in its equation; 0 for none
  // Per free cell and side, in this level's cells: how far the border with a fixed
  // neighbour lies; 0 where the neighbour is free or absent.
  std::vector<std::array<float, 4>> border;
  std::vector<float> u, f, r;
  // From the next finer level, which this one corrects.
  std::vector<Transfer> links;

  int32_t FreeCount() const {
    return static_cast<int32_t>(plain[0].size() + plain[1].size() + edged[0].size() + edged[1].size());
  }
  MembraneCell KindAt(int32_t x, int32_t y) const {
    if (x < 0 || y < 0 || x >= w || y >= h) return MembraneCell::Absent;
    return kind[static_cast<size_t>(y) * w + x];
  }
};

// On the finest level a fixed neighbour's value stands at its centre, one cell away, and
// enters the sum; on the coarse ones the correction is zero at the border, `border` away,
// which weighs 1 / border.
void Index(Level& level, bool finest) {
  const int32_t w = level.w, h = level.h;
  level.mask.assign(static_cast<size_t>(w) * h, 0);
  level.weight.assign(static_cast<size_t>(w) * h, 0);
  level.border.resize(static_cast<size_t>(w) * h, {0, 0, 0, 0});
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) {
      const int32_t i = y * w + x;
      if (level.kind[i] != MembraneCell::Free) continue;
      uint8_t m = 0;
      float weight = 0;
      for (int s = 0; s < 4; ++s) {
        const MembraneCell next = level.KindAt(x + Sides[s].dx, y + Sides[s].dy);
        if (finest) level.border[i][s] = next == MembraneCell::Fixed ? 1.0f : 0.0f;
        if (next == MembraneCell::Free || (finest && next == MembraneCell::Fixed)) {
          m |= Sides[s].bit;
          weight += 1;
        } else if (next == MembraneCell::Fixed && level.border[i][s] > 0) {
          weight += 1 / level.border[i][s];
        }
      }
      level.mask[i] = m;
      level.weight[i] = weight;
      (m == AllFour && weight == 4 ? level.plain : level.edged)[(x + y) & 1].push_back(i);
    }
  level.u.assign(static_cast<size_t>(w) * h, 0);
  level.f.assign(static_cast<size_t>(w) * h, 0);
  level.r.assign(static_cast<size_t>(w) * h, 0);
}

float NeighbourSum(const Level& level, int32_t i) {
  const uint8_t m = level.mask[i];
  const float* u = level.u.data();
  float sum = 0;
  if (m & Sides[0].bit) sum += u[i - 1];
  if (m & Sides[1].bit) sum += u[i + 1];
  if (m & Sides[2].bit) sum += u[i - level.w];
  if (m & Sides[3].bit) sum += u[i + level.w];
  return sum;
}

void Smooth(Level& level, int32_t sweeps) {
  float* u = level.u.data();
  const float* f = level.f.data();
  const int32_t w = level.w;
  for (int32_t s = 0; s < sweeps; ++s)
    for (int colour = 0; colour < 2; ++colour) {
      for (const int32_t i : level.plain[colour])
        u[i] = (f[i] + u[i - 1] + u[i + 1] + u[i - w] + u[i + w]) * 0.25f;
      for (const int32_t i : level.edged[colour])
        if (level.weight[i] > 0) u[i] = (f[i] + NeighbourSum(level, i)) / level.weight[i];
    }
}

void Residual(Level& level) {
  const float* u = level.u.data();
  const int32_t w = level.w;
  for (int colour = 0; colour < 2; ++colour) {
    for (const int32_t i : level.plain[colour])
      level.r[i] = level.f[i] + u[i - 1] + u[i + 1] + u[i - w] + u[i + w] - 4 * u[i];
    for (const int32_t i : level.edged[colour])
      level.r[i] = level.f[i] + NeighbourSum(level, i) - level.weight[i] * u[i];
  }
}

template <typename Visit>
void ForEachFree(const Level& level, Visit visit) {
  for (int colour = 0; colour < 2; ++colour) {
    for (const int32_t i : level.plain[colour]) visit(i);
    for (const int32_t i : level.edged[colour]) visit(i);
  }
}

// The coarse cell over fine cell x.
int32_t Parent(int32_t x) { return (x + 1) / 2; }

// How a fine free cell takes its share of the coarse correction: from the coarse cell over
// it and the three nearest beyond, weighted bilinearly. Beyond a free coarse cell the
// correction runs on as its border says: straight down to zero at the border of a fixed
// cell, flat into an absent one. The residual goes back the other way, to the cell over
// it alone. Fine cells under a fixed coarse cell, next to a border, are left to the
// smoother.
void Link(const Level& fine, Level& coarse) {
  coarse.links.clear();
  const auto beyond = [&coarse](int32_t from, int s, float& onFrom) -> int32_t {
    const int32_t x = from % coarse.w + Sides[s].dx, y = from / coarse.w + Sides[s].dy;
    switch (coarse.KindAt(x, y)) {
      case MembraneCell::Free: return y * coarse.w + x;
      case MembraneCell::Fixed: {
        const float reach = coarse.border[from][s];
        onFrom = reach > 0 ? 1 - 1 / reach : 1;
        return -1;
      }
      default:
        onFrom = 1;
        return -1;
    }
  };
  for (int32_t y = 0; y < fine.h; ++y)
    for (int32_t x = 0; x < fine.w; ++x) {
      const int32_t i = y * fine.w + x;
      if (fine.kind[i] != MembraneCell::Free) continue;
      const int32_t cx = Parent(x), cy = Parent(y), c = cy * coarse.w + cx;
      if (coarse.kind[c] != MembraneCell::Free) continue;
      // An odd fine cell is the first of its pair, so its other near coarse cell lies before.
      const int sx = (x & 1) ? 0 : 1, sy = (y & 1) ? 2 : 3;
      Transfer t{i, {c, -1, -1, -1}, {9, 0, 0, 0}};
      float acrossOnC = 0, downOnC = 0;
      t.Coarse[1] = beyond(c, sx, acrossOnC);
      t.Coarse[2] = beyond(c, sy, downOnC);
      t.Weight[1] = t.Coarse[1] >= 0 ? 3 : 0;
      t.Weight[2] = t.Coarse[2] >= 0 ? 3 : 0;
      t.Weight[0] += 3 * acrossOnC + 3 * downOnC;
      const int32_t nx = cx + Sides[sx].dx, ny = cy + Sides[sy].dy;
      if (coarse.KindAt(nx, ny) == MembraneCell::Free) {
        t.Coarse[3] = ny * coarse.w + nx;
        t.Weight[3] = 1;
      } else {
        // The corner continues the two sides: across + down - centre.
        t.Weight[0] += acrossOnC + downOnC - 1;
        if (t.Coarse[1] >= 0) t.Weight[1] += 1;
        if (t.Coarse[2] >= 0) t.Weight[2] += 1;
      }
      for (float& weight : t.Weight) weight /= 16;
      coarse.links.push_back(t);
    }
}

Level Coarser(const Level& fine) {
  Level coarse;
  coarse.w = (fine.w + 1) / 2 + 1;
  coarse.h = (fine.h + 1) / 2 + 1;
  coarse.kind.assign(static_cast<size_t>(coarse.w) * coarse.h, MembraneCell::Fixed);
  for (int32_t y = 0; y < coarse.h; ++y)
    for (int32_t x = 0; x < coarse.w; ++x) {
      // Cells past the fine grid's edge say nothing: the edge itself is fixed or absent.
      int32_t free = 0, fixed = 0;
      for (int32_t fy = std::max(2 * y - 1, 0); fy <= std::min(2 * y, fine.h - 1); ++fy)
        for (int32_t fx = std::max(2 * x - 1, 0); fx <= std::min(2 * x, fine.w - 1); ++fx) {
          const MembraneCell child = fine.kind[fy * fine.w + fx];
          free += child == MembraneCell::Free;
          fixed += child == MembraneCell::Fixed;
        }
      MembraneCell& cell = coarse.kind[y * coarse.w + x];
      if (fixed > 0)
        cell = MembraneCell::Fixed;
      else
        cell = free > 0 ? MembraneCell::Free : MembraneCell::Absent;
    }

  // Where the border lies towards each fixed neighbour: along each of the two lines of
  // children that run that way, from the coarse centre (half a fine cell from the child
  // nearer that side) to the border that child sees, or to the fixed coarse cell's centre
  // where the child's own neighbour is free; the mean of the lines, in coarse cells. A
  // line that meets an absent cell first has no border.
  coarse.border.assign(static_cast<size_t>(coarse.w) * coarse.h, {0, 0, 0, 0});
  for (int32_t y = 0; y < coarse.h; ++y)
    for (int32_t x = 0; x < coarse.w; ++x) {
      const int32_t i = y * coarse.w + x;
      if (coarse.kind[i] != MembraneCell::Free) continue;
      for (int s = 0; s < 4; ++s) {
        if (coarse.KindAt(x + Sides[s].dx, y + Sides[s].dy) != MembraneCell::Fixed) continue;
        const bool across = Sides[s].dx != 0;
        const int32_t near = Sides[s].dx + Sides[s].dy > 0 ? 1 : 0;  // 0 is the first child of a pair
        float sum = 0;
        int32_t lines = 0;
        for (int32_t line = 0; line < 2; ++line) {
          const int32_t fx = 2 * x - 1 + (across ? near : line);
          const int32_t fy = 2 * y - 1 + (across ? line : near);
          if (fine.KindAt(fx, fy) != MembraneCell::Free) continue;
          const MembraneCell next = fine.KindAt(fx + Sides[s].dx, fy + Sides[s].dy);
          if (next == MembraneCell::Absent) continue;
          sum += 0.5f + (next == MembraneCell::Fixed ? fine.border[fy * fine.w + fx][s] : 1.5f);
          ++lines;
        }
        if (lines > 0) coarse.border[i][s] = sum / lines / 2;
      }
    }
  Index(coarse, false);
  Link(fine, coarse);
  return coarse;
}

void Restrict(const Level& fine, Level& coarse) {
  std::fill(coarse.f.begin(), coarse.f.end(), 0.0f);
  std::fill(coarse.u.begin(), coarse.u.end(), 0.0f);
  for (const Transfer& t : coarse.links) coarse.f[t.Coarse[0]] += fine.r[t.Fine];
}

void ProlongAdd(const Level& coarse, Level& fine) {
  const float* u = coarse.u.data();
  for (const Transfer& t : coarse.links) {
    float add = t.Weight[0] * u[t.Coarse[0]];
    for (int k = 1; k < 4; ++k)
      if (t.Coarse[k] >= 0) add += t.Weight[k] * u[t.Coarse[k]];
    fine.u[t.Fine] += add;
  }
}

bool Coarsest(const Level& level) { return level.w <= 6 || level.h <= 6 || level.FreeCount() <= 32; }

void Cycle(std::vector<Level>& levels, size_t l) {
  Level& level = levels[l];
  if (l + 1 == levels.size()) {
    Smooth(level, 64);
    return;
  }
  Smooth(level, 2);
  Residual(level);
  Restrict(level, levels[l + 1]);
  Cycle(levels, l + 1);
  ProlongAdd(levels[l + 1], level);
  Smooth(level, 2);
}

}  // namespace

int32_t SolveMembrane(const MembraneGrid& grid, float* values, const MembraneOptions& options) {
  if (grid.Width <= 0 || grid.Height <= 0) return 0;
  std::vector<Level> levels(1);
  Level& top = levels[0];
  top.w = grid.Width;
  top.h = grid.Height;
  top.kind = grid.Cells;
  Index(top, true);
  if (top.FreeCount() == 0) return 0;
  for (size_t i = 0; i < grid.Cells.size(); ++i)
    if (grid.Cells[i] != MembraneCell::Absent) top.u[i] = values[i];
  while (!Coarsest(levels.back())) levels.push_back(Coarser(levels.back()));

  std::vector<float> before;
  int32_t cycles = 0;
  while (cycles < options.MaxCycles) {
    before = levels[0].u;
    Cycle(levels, 0);
    ++cycles;
    float moved = 0;
    ForEachFree(levels[0], [&](int32_t i) { moved = std::max(moved, std::fabs(levels[0].u[i] - before[i])); });
    if (moved <= options.Tolerance) break;
  }
  ForEachFree(levels[0], [&](int32_t i) { values[i] = levels[0].u[i]; });
  return cycles;
}
