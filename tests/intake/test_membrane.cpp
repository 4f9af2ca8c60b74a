// The membrane solver behind the gradient-domain blend: on holes of several shapes it must
// give back exactly the harmonic function its border came from (the five-point Laplacian
// of these polynomials is zero, so the discrete answer is the polynomial itself), let
// nothing flow across absent cells, and leave fixed and absent cells as they were.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "Membrane.h"

namespace {

using Field = std::function<double(double x, double y)>;
using Hole = std::function<bool(int32_t x, int32_t y)>;

MembraneGrid GridOf(int32_t w, int32_t h, const Hole& free) {
  MembraneGrid grid{w, h, std::vector<MembraneCell>(static_cast<size_t>(w) * h, MembraneCell::Fixed)};
  for (int32_t y = 1; y + 1 < h; ++y)
    for (int32_t x = 1; x + 1 < w; ++x)
      if (free(x, y)) grid.Cells[static_cast<size_t>(y) * w + x] = MembraneCell::Free;
  return grid;
}

TEST(Membrane, HarmonicBordersComeBackInsideHolesOfEveryShape) {
  const struct {
    const char* name;
    int32_t w, h;
    Hole free;
  } holes[] = {
      {"disc of radius 80", 165, 165,
       [](int32_t x, int32_t y) { return (x - 82) * (x - 82) + (y - 82) * (y - 82) < 80 * 80; }},
      {"square", 163, 163, [](int32_t, int32_t) { return true; }},
      {"ring round a fixed island", 121, 121,
       [](int32_t x, int32_t y) {
         const int32_t d2 = (x - 60) * (x - 60) + (y - 60) * (y - 60);
         return d2 < 58 * 58 && d2 >= 15 * 15;
       }},
      {"strip two cells high", 200, 4, [](int32_t, int32_t) { return true; }},
      {"small disc", 23, 23,
       [](int32_t x, int32_t y) { return (x - 11) * (x - 11) + (y - 11) * (y - 11) < 10 * 10; }},
  };
  const struct {
    const char* name;
    Field f;
  } fields[] = {
      {"saddle", [](double x, double y) { return ((x - 80) * (x - 80) - (y - 70) * (y - 70)) / 40; }},
      {"twisted", [](double x, double y) { return (x - 70) * (y - 90) / 30; }},
      {"slope", [](double x, double y) { return 0.7 * x - 0.4 * y + 20; }},
  };
  for (const auto& hole : holes)
    for (const auto& field : fields) {
      const MembraneGrid grid = GridOf(hole.w, hole.h, hole.free);
      std::vector<float> values(grid.Cells.size());
      for (int32_t y = 0; y < hole.h; ++y)
        for (int32_t x = 0; x < hole.w; ++x)
          if (grid.At(x, y) == MembraneCell::Fixed) values[y * hole.w + x] = static_cast<float>(field.f(x, y));
      SolveMembrane(grid, values.data());
      double worst = 0;
      for (int32_t y = 0; y < hole.h; ++y)
        for (int32_t x = 0; x < hole.w; ++x)
          worst = std::max(worst, std::fabs(values[y * hole.w + x] - field.f(x, y)));
      EXPECT_LT(worst, 0.05) << hole.name << ", " << field.name;
    }
}

// The picture's edge: cells beyond it are absent, so the membrane meets the edge square on
// (no flow across it), while the fixed cells pull as usual.
TEST(Membrane, NothingFlowsAcrossAbsentCellsAndTheyStayAsTheyWere) {
  const int32_t w = 60, h = 20;
  MembraneGrid grid{w, h, std::vector<MembraneCell>(w * h, MembraneCell::Free)};
  std::vector<float> values(w * h, 7.0f);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) {
      MembraneCell& cell = grid.Cells[y * w + x];
      if (y == 0 || y == h - 1) {
        cell = MembraneCell::Absent;
        values[y * w + x] = 1234.0f;
      } else if (x == 0 || x == w - 1) {
        cell = MembraneCell::Fixed;
        // Each row is then a straight ramp between its fixed ends; any flow into the
        // absent rows would bend the rows next to them.
        values[y * w + x] = x == 0 ? 0.0f : 118.0f;
      }
    }
  SolveMembrane(grid, values.data());
  for (int32_t y = 1; y < h - 1; ++y)
    for (int32_t x = 1; x < w - 1; ++x)
      EXPECT_NEAR(values[y * w + x], 2.0 * x, 0.05) << x << "," << y;
  for (int32_t x = 0; x < w; ++x) {
    EXPECT_EQ(values[x], 1234.0f);
    EXPECT_EQ(values[(h - 1) * w + x], 1234.0f);
  }
  EXPECT_EQ(values[5 * w], 0.0f);
  EXPECT_EQ(values[5 * w + w - 1], 118.0f);
}

TEST(Membrane, HolesWithNothingToHoldThemStayCalm) {
  // No free cell: nothing runs and nothing changes.
  const MembraneGrid fixedOnly = GridOf(10, 10, [](int32_t, int32_t) { return false; });
  std::vector<float> values(100, 3.0f);
  EXPECT_EQ(SolveMembrane(fixedOnly, values.data()), 0);
  EXPECT_EQ(values, std::vector<float>(100, 3.0f));

  // Free cells walled in by absent ones only: no answer is better than another, but the
  // values must stay finite and within what they started from.
  MembraneGrid loose{12, 12, std::vector<MembraneCell>(144, MembraneCell::Absent)};
  std::vector<float> guess(144, 0.0f);
  for (int32_t y = 3; y < 9; ++y)
    for (int32_t x = 3; x < 9; ++x) {
      loose.Cells[y * 12 + x] = MembraneCell::Free;
      guess[y * 12 + x] = static_cast<float>(x + y);
    }
  SolveMembrane(loose, guess.data());
  for (float v : guess) {
    EXPECT_TRUE(std::isfinite(v));
    EXPECT_GE(v, 0.0f);
    EXPECT_LE(v, 16.0f);
  }
}

}  // namespace
