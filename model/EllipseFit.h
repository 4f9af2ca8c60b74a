// Finds the ellipse that the edges seen along rays from one point agree on, when most
// rays see it among other edges: the closed contour the strongest edges form around the
// point, a robust draw (RANSAC) of ellipses through five of its edges, the one most rays
// support, then least squares on the distances along the rays. Plain geometry: what an
// edge is, and how strong, is the caller's business.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "Ellipse.h"

namespace model {

// The edges one ray crosses: its origin, unit direction, and per edge the distance from
// the origin and how much it counts (0 .. 1, the strongest 1).
struct RayEdges {
  struct Edge {
    double distance = 0;
    double weight = 1;
  };
  Point2 origin, dir;
  std::vector<Edge> edges;
};

struct EllipseFitOptions {
  int draws = 1500;
  // An edge supports an ellipse when it lies within the larger of these of the point
  // where its ray leaves the ellipse: pixels, and a share of the distance.
  double tolerance = 1.5;
  double relativeTolerance = 0.025;
  double minSemiAxis = 3;
  double maxSemiAxis = 1e9;
  double minAspect = 0.45;  // short over long semi-axis
  // Between neighbouring rays the contour may step out or in by this share of its
  // distance (or 2 pixels) at no cost; a longer step costs as much as the edge is worth.
  double smoothStep = 0.06;
  uint32_t seed = 1;
};

struct EllipseFit {
  Ellipse ellipse;
  // Per ray, the index of the edge on the ellipse, -1 where none is.
  std::vector<int> edgeOfRay;
  int supportingRays = 0;
  double rms = 0;  // pixels, of the supporting edges' distances to the ellipse
  // Largest turn, in radians, between two neighbouring supporting rays seen from the
  // ellipse's centre: a fit held by one side only shows a wide gap.
  double widestGap = 0;
};

// None when fewer than five rays have edges or no ellipse within the options' limits
// passes through five of them.
std::optional<EllipseFit> FitEllipseToRays(std::span<const RayEdges> rays, const EllipseFitOptions& options = {});

// Least squares from `start` on the edge of each ray nearest the ellipse within the
// tolerance, a few rounds, each choosing the edges again; what FitEllipseToRays ends
// with, for rays cast again around a known ellipse.
std::optional<EllipseFit> RefineEllipse(std::span<const RayEdges> rays, const Ellipse& start,
                                        const EllipseFitOptions& options = {});

}  // namespace model
