#include "SimplifyPath.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace outline {

using Point = ToolScratch::OutlinePoint;

namespace {

// To `a` when the segment is a single point.
double DistanceToSegment(Point p, Point a, Point b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double px = p.x - a.x, py = p.y - a.y;
  const double length2 = dx * dx + dy * dy;
  const double t = length2 > 0 ? std::clamp((px * dx + py * dy) / length2, 0.0, 1.0) : 0.0;
  return std::hypot(px - t * dx, py - t * dy);
}

}  // namespace

std::vector<Point> SimplifyPath(std::span<const Point> path, double tolerance) {
  if (path.size() <= 2) return {path.begin(), path.end()};
  std::vector<bool> kept(path.size(), false);
  kept.front() = kept.back() = true;
  // Spans still to split, worked off a stack: a path of thousands of pixels would
  // otherwise recurse as deep as it is long when it bends little.
  std::vector<std::pair<size_t, size_t>> spans{{0, path.size() - 1}};
  while (!spans.empty()) {
    const auto [first, last] = spans.back();
    spans.pop_back();
    double farthest = -1;
    size_t at = first;
    for (size_t k = first + 1; k < last; ++k) {
      const double d = DistanceToSegment(path[k], path[first], path[last]);
      if (d > farthest) {
        farthest = d;
        at = k;
      }
    }
    if (farthest <= tolerance) continue;
    kept[at] = true;
    spans.emplace_back(first, at);
    spans.emplace_back(at, last);
  }
  std::vector<Point> result;
  for (size_t k = 0; k < path.size(); ++k)
    if (kept[k]) result.push_back(path[k]);
  return result;
}

}  // namespace outline
