// Thinning a path of pixels: every pixel stays within the tolerance of the thinned line,
// the ends stay, and a car-sized outline traced pixel by pixel fits the outline table.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "OutlineTool.h"
#include "SimplifyPath.h"

namespace {

using Point = ToolScratch::OutlinePoint;

// The 8-connected pixels of a closed curve, walked once round: the kind of path the edge
// follower hands over.
std::vector<Point> PixelsAround(double (*radius)(double), double cx, double cy) {
  std::vector<Point> pixels;
  for (int k = 0; k <= 200000; ++k) {
    const double a = 2 * M_PI * k / 200000;
    const Point p{static_cast<int32_t>(std::lround(cx + radius(a) * std::cos(a))),
                  static_cast<int32_t>(std::lround(cy + radius(a) * std::sin(a)))};
    if (pixels.empty() || pixels.back().x != p.x || pixels.back().y != p.y) pixels.push_back(p);
  }
  return pixels;
}

// The distance from `p` to the nearest segment of `line`, worked out without the code
// under test.
double FromLine(Point p, const std::vector<Point>& line) {
  double best = 1e9;
  for (size_t k = 1; k < line.size(); ++k) {
    const double ax = line[k - 1].x, ay = line[k - 1].y, bx = line[k].x - ax, by = line[k].y - ay;
    const double px = p.x - ax, py = p.y - ay;
    const double t = bx == 0 && by == 0 ? 0 : std::clamp((px * bx + py * by) / (bx * bx + by * by), 0.0, 1.0);
    best = std::min(best, std::hypot(px - t * bx, py - t * by));
  }
  return best;
}

struct Curve {
  const char* name;
  double (*radius)(double);
};

class ThinnedCurves : public testing::TestWithParam<Curve> {};

// Outlines as large as a document holds (2048 pixels across), pixel by pixel: thousands of
// pixels become far fewer points than the table's 1000, none of the pixels further than a
// pixel from the thinned line, and the ends are kept as they were.
TEST_P(ThinnedCurves, KeepEveryPixelWithinOnePixelInFewerPointsThanTheTable) {
  const std::vector<Point> pixels = PixelsAround(GetParam().radius, 1024, 1024);
  ASSERT_GT(pixels.size(), 4000u);
  const std::vector<Point> thinned = outline::SimplifyPath(pixels, 1.0);
  EXPECT_LT(thinned.size(), static_cast<size_t>(outline::MaxCommittedPoints));
  EXPECT_LT(thinned.size() * 5, pixels.size());
  ASSERT_GE(thinned.size(), 2u);
  EXPECT_EQ(thinned.front().x, pixels.front().x);
  EXPECT_EQ(thinned.front().y, pixels.front().y);
  EXPECT_EQ(thinned.back().x, pixels.back().x);
  EXPECT_EQ(thinned.back().y, pixels.back().y);
  double worst = 0;
  for (const Point& p : pixels) worst = std::max(worst, FromLine(p, thinned));
  EXPECT_LE(worst, 1.0);
  // In the path's order: each kept point is a pixel of the path, later than the one before.
  size_t at = 0;
  for (const Point& p : thinned) {
    while (at < pixels.size() && (pixels[at].x != p.x || pixels[at].y != p.y)) ++at;
    ASSERT_LT(at, pixels.size()) << p.x << "," << p.y;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Outlines, ThinnedCurves,
    testing::Values(Curve{"circle", [](double) { return 1000.0; }},
                    Curve{"wavy", [](double a) { return 900.0 + 60 * std::sin(9 * a) + 20 * std::sin(31 * a); }},
                    Curve{"car_like", [](double a) { return 600.0 + 350 * std::pow(std::abs(std::cos(a)), 0.3); }}),
    [](const testing::TestParamInfo<Curve>& info) { return info.param.name; });

TEST(SimplifyPath, StraightRunsCollapseAndShortPathsStayAsTheyAre) {
  // A staircase a pixel high is within a pixel of the line between its ends.
  std::vector<Point> stairs;
  for (int32_t x = 0; x <= 300; ++x) stairs.push_back({x, x / 3});
  const std::vector<Point> line = outline::SimplifyPath(stairs, 1.0);
  ASSERT_EQ(line.size(), 2u);
  EXPECT_EQ(line.back().x, 300);

  // A corner is kept; so are both points of a two-point path, and a single point.
  const std::vector<Point> corner{{0, 0}, {50, 0}, {100, 0}, {100, 50}, {100, 100}};
  const std::vector<Point> kept = outline::SimplifyPath(corner, 1.0);
  ASSERT_EQ(kept.size(), 3u);
  EXPECT_EQ(kept[1].x, 100);
  EXPECT_EQ(kept[1].y, 0);
  EXPECT_EQ(outline::SimplifyPath(std::vector<Point>{{3, 4}, {3, 4}}, 1.0).size(), 2u);
  EXPECT_EQ(outline::SimplifyPath(std::vector<Point>{{3, 4}}, 1.0).size(), 1u);
  EXPECT_TRUE(outline::SimplifyPath(std::vector<Point>{}, 1.0).empty());

  // A spike off the line by more than the tolerance survives, by less it goes; a path that
  // comes back to its start keeps its far end.
  EXPECT_EQ(outline::SimplifyPath(std::vector<Point>{{0, 0}, {10, 2}, {20, 0}}, 1.0).size(), 3u);
  EXPECT_EQ(outline::SimplifyPath(std::vector<Point>{{0, 0}, {10, 1}, {20, 0}}, 1.0).size(), 2u);
  const std::vector<Point> there = {{0, 0}, {40, 0}, {80, 0}, {40, 0}, {0, 0}};
  const std::vector<Point> loop = outline::SimplifyPath(there, 1.0);
  ASSERT_EQ(loop.size(), 3u);
  EXPECT_EQ(loop[1].x, 80);
}

}  // namespace
