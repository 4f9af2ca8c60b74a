#include "EllipseFit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <random>

namespace model {

namespace {

using Params = std::array<double, 5>;  // cx, cy, a, b, angle

Ellipse FromParams(const Params& p) { return {p[0], p[1], p[2], p[3], p[4]}; }
Params ToParams(const Ellipse& e) { return {e.cx, e.cy, e.a, e.b, e.angle}; }

Point2 EdgePoint(const RayEdges& ray, const RayEdges::Edge& edge) {
  return {ray.origin.x + ray.dir.x * edge.distance, ray.origin.y + ray.dir.y * edge.distance};
}

double Tolerance(const EllipseFitOptions& options, double distance) {
  return std::max(options.tolerance, options.relativeTolerance * distance);
}

bool WithinLimits(const Ellipse& e, const EllipseFitOptions& options) {
  if (!IsProper(e)) return false;
  const double longer = std::max(e.a, e.b), shorter = std::min(e.a, e.b);
  return shorter >= options.minSemiAxis && longer <= options.maxSemiAxis && shorter >= options.minAspect * longer;
}

// The edge of the ray nearest where it leaves the ellipse, if one lies within `scale`
// tolerances; -1 otherwise.
int EdgeOnEllipse(const RayEdges& ray, const Ellipse& e, const EllipseFitOptions& options, double scale = 1) {
  const std::optional<double> exit = ExitDistance(e, ray.origin, ray.dir);
  if (!exit) return -1;
  int best = -1;
  double nearest = scale * Tolerance(options, *exit);
  for (size_t k = 0; k < ray.edges.size(); ++k) {
    const double off = std::abs(ray.edges[k].distance - *exit);
    if (off <= nearest) nearest = off, best = static_cast<int>(k);
  }
  return best;
}

// What an ellipse is worth: the rays that see an edge on it. Each counts mostly for being
// one more ray that sees it and a little for how strong its edge is there, so a rim's
// faint edge all round beats a strong one that only the gaps between the spokes show.
double Support(std::span<const RayEdges> rays, const Ellipse& e, const EllipseFitOptions& options) {
  const EllipseForm form = FormOf(e);
  double score = 0;
  for (const RayEdges& ray : rays) {
    const std::optional<double> exit = ExitDistance(form, ray.origin, ray.dir);
    if (!exit) return 0;  // a ray's origin outside: not an ellipse around the point
    const double tolerance = Tolerance(options, *exit);
    double best = -1;
    for (const RayEdges::Edge& edge : ray.edges)
      if (std::abs(edge.distance - *exit) <= tolerance) best = std::max(best, edge.weight);
    if (best >= 0) score += 0.75 + 0.25 * best;
  }
  return score;
}

// For every edge, how many rays in a row see an edge close to it, this one's neighbours
// and theirs: a closed contour runs on through every ray, clutter stops after one or two.
// One ray without an edge does not break a run.
std::vector<std::vector<int>> RunLengths(std::span<const RayEdges> rays, const EllipseFitOptions& options) {
  const int n = static_cast<int>(rays.size());
  const auto linked = [&](const RayEdges::Edge& a, const RayEdges::Edge& b, int apart) {
    const double step = std::max(2.0, options.smoothStep * std::max(a.distance, b.distance));
    return std::abs(a.distance - b.distance) <= step * apart;
  };
  // Runs ending at each edge going one way round, then the other; twice round, so a run
  // that passes ray 0 is counted whole.
  const auto sweep = [&](int direction) {
    std::vector<std::vector<int>> run(n);
    for (int i = 0; i < n; ++i) run[i].assign(rays[i].edges.size(), 1);
    for (int lap = 0; lap < 2 * n; ++lap) {
      const int i = direction > 0 ? lap % n : (2 * n - 1 - lap) % n;
      for (size_t k = 0; k < rays[i].edges.size(); ++k)
        for (int apart = 1; apart <= 2; ++apart) {
          const int j = ((i - direction * apart) % n + n) % n;
          for (size_t m = 0; m < rays[j].edges.size(); ++m)
            if (linked(rays[i].edges[k], rays[j].edges[m], apart))
              run[i][k] = std::max(run[i][k], std::min(run[j][m] + apart, n));
        }
    }
    return run;
  };
  std::vector<std::vector<int>> forward = sweep(1), backward = sweep(-1);
  for (int i = 0; i < n; ++i)
    for (size_t k = 0; k < forward[i].size(); ++k) forward[i][k] = std::min(forward[i][k] + backward[i][k] - 1, n);
  return forward;
}

// Picks one edge of the ray: by weight and by the run it is part of, and near `distance`
// when that is set, as the rim's edges lie at like distances seen from near
// its middle.
int DrawEdge(const RayEdges& ray, const std::vector<int>& runs, double distance, std::mt19937& random) {
  double total = 0;
  std::array<double, 32> odds{};
  const size_t count = std::min(ray.edges.size(), odds.size());
  for (size_t k = 0; k < count; ++k) {
    double odd = (0.25 + ray.edges[k].weight) * runs[k];
    if (distance > 0) {
      const double off = (ray.edges[k].distance - distance) / (0.35 * distance);
      odd /= 1 + off * off;
    }
    odds[k] = odd;
    total += odd;
  }
  if (!(total > 0)) return -1;
  double pick = std::uniform_real_distribution<double>(0, total)(random);
  for (size_t k = 0; k < count; ++k) {
    pick -= odds[k];
    if (pick <= 0) return static_cast<int>(k);
  }
  return static_cast<int>(count) - 1;
}

std::optional<Ellipse> Draw(std::span<const RayEdges> rays, const std::vector<std::vector<int>>& runs,
                            const std::vector<int>& usable, bool coherent, std::mt19937& random) {
  // Five rays spread round the point (a fit through close points is ill-conditioned),
  // each at a random place within its fifth.
  const size_t n = usable.size();
  const size_t fifth = std::max<size_t>(n / 5, 1);
  const size_t start = std::uniform_int_distribution<size_t>(0, n - 1)(random);
  std::array<Point2, 5> points;
  double first = 0;
  for (size_t k = 0; k < 5; ++k) {
    const size_t at = (start + k * n / 5 + std::uniform_int_distribution<size_t>(0, fifth / 2)(random)) % n;
    const RayEdges& ray = rays[usable[at]];
    const int edge = DrawEdge(ray, runs[usable[at]], first, random);
    if (edge < 0) return std::nullopt;
    if (k == 0 && coherent) first = ray.edges[edge].distance;
    points[k] = EdgePoint(ray, ray.edges[edge]);
  }
  return EllipseThrough(points);
}

// Solves the 5 x 5 system in place; false when it is singular.
bool Solve(std::array<std::array<double, 6>, 5>& m) {
  for (int col = 0; col < 5; ++col) {
    int pivot = col;
    for (int row = col + 1; row < 5; ++row)
      if (std::abs(m[row][col]) > std::abs(m[pivot][col])) pivot = row;
    if (!(std::abs(m[pivot][col]) > 1e-300)) return false;
    std::swap(m[pivot], m[col]);
    for (int row = 0; row < 5; ++row) {
      if (row == col) continue;
      const double f = m[row][col] / m[col][col];
      for (int k = col; k < 6; ++k) m[row][k] -= f * m[col][k];
    }
  }
  for (int row = 0; row < 5; ++row) m[row][5] /= m[row][row];
  return true;
}

struct Observation {
  Point2 origin, dir;
  double distance;
};

// Residuals along the rays; a ray whose origin the ellipse leaves out counts its whole
// distance, so a step that does that is never taken.
void Residuals(const std::vector<Observation>& seen, const Params& p, std::vector<double>& out) {
  const Ellipse e = FromParams(p);
  const EllipseForm form = FormOf(e);
  const bool proper = IsProper(e);
  out.resize(seen.size());
  for (size_t i = 0; i < seen.size(); ++i) {
    const std::optional<double> exit = proper ? ExitDistance(form, seen[i].origin, seen[i].dir) : std::nullopt;
    out[i] = exit ? seen[i].distance - *exit : seen[i].distance + 1e3;
  }
}

// Huber's weight: pixels within `k` count fully, farther ones less, so one wrong edge
// cannot pull the ellipse off the others.
double RobustWeight(double residual, double k) { return std::abs(residual) <= k ? 1 : k / std::abs(residual); }

double Cost(const std::vector<double>& residuals, double k) {
  double cost = 0;
  for (double r : residuals)
    cost += std::abs(r) <= k ? 0.5 * r * r : k * (std::abs(r) - 0.5 * k);
  return cost;
}

// Levenberg-Marquardt on the distances along the rays.
Params LeastSquares(const std::vector<Observation>& seen, Params p, double k) {
  constexpr std::array<double, 5> step{1e-3, 1e-3, 1e-3, 1e-3, 1e-5};
  std::vector<double> residuals, moved;
  Residuals(seen, p, residuals);
  double cost = Cost(residuals, k);
  double damping = 1e-3;
  std::vector<std::array<double, 5>> jacobian(seen.size());
  for (int iteration = 0; iteration < 30; ++iteration) {
    for (int j = 0; j < 5; ++j) {
      Params q = p;
      q[j] += step[j];
      Residuals(seen, q, moved);
      for (size_t i = 0; i < seen.size(); ++i) jacobian[i][j] = (moved[i] - residuals[i]) / step[j];
    }
    std::array<std::array<double, 5>, 5> normal{};
    std::array<double, 5> gradient{};
    for (size_t i = 0; i < seen.size(); ++i) {
      const double w = RobustWeight(residuals[i], k);
      for (int a = 0; a < 5; ++a) {
        gradient[a] += w * jacobian[i][a] * residuals[i];
        for (int b = 0; b < 5; ++b) normal[a][b] += w * jacobian[i][a] * jacobian[i][b];
      }
    }
    bool improved = false;
    while (damping < 1e8) {
      std::array<std::array<double, 6>, 5> system{};
      for (int a = 0; a < 5; ++a) {
        for (int b = 0; b < 5; ++b) system[a][b] = normal[a][b];
        system[a][a] += damping * (normal[a][a] + 1e-9);
        system[a][5] = -gradient[a];
      }
      if (Solve(system)) {
        Params q = p;
        for (int a = 0; a < 5; ++a) q[a] += system[a][5];
        Residuals(seen, q, moved);
        const double tried = Cost(moved, k);
        if (tried < cost) {
          const double gain = cost - tried;
          p = q;
          residuals.swap(moved);
          cost = tried;
          damping = std::max(damping / 4, 1e-9);
          improved = gain > 1e-10 * (1 + cost);
          break;
        }
      }
      damping *= 8;
    }
    if (!improved) break;
  }
  return p;
}

double WidestGap(std::span<const RayEdges> rays, const std::vector<int>& edgeOfRay, const Ellipse& e) {
  std::vector<double> angles;
  for (size_t i = 0; i < rays.size(); ++i) {
    if (edgeOfRay[i] < 0) continue;
    const Point2 p = EdgePoint(rays[i], rays[i].edges[edgeOfRay[i]]);
    angles.push_back(std::atan2(p.y - e.cy, p.x - e.cx));
  }
  if (angles.size() < 2) return 2 * std::numbers::pi;
  std::sort(angles.begin(), angles.end());
  double widest = angles.front() + 2 * std::numbers::pi - angles.back();
  for (size_t i = 1; i < angles.size(); ++i) widest = std::max(widest, angles[i] - angles[i - 1]);
  return widest;
}

}  // namespace

std::optional<EllipseFit> RefineEllipse(std::span<const RayEdges> rays, const Ellipse& start,
                                        const EllipseFitOptions& options) {
  Ellipse e = start;
  // The first rounds take edges from a wider band, as the start may be a rough one.
  for (const double scale : {3.0, 2.0, 1.0, 1.0}) {
    std::vector<Observation> seen;
    for (const RayEdges& ray : rays) {
      const int edge = EdgeOnEllipse(ray, e, options, scale);
      if (edge >= 0) seen.push_back({ray.origin, ray.dir, ray.edges[edge].distance});
    }
    if (seen.size() < 5) return std::nullopt;
    const Ellipse refined = FromParams(LeastSquares(seen, ToParams(e), options.tolerance));
    if (!WithinLimits(refined, options)) return std::nullopt;
    e = refined;
  }
  EllipseFit fit;
  fit.ellipse = e;
  fit.edgeOfRay.assign(rays.size(), -1);
  double squares = 0;
  for (size_t i = 0; i < rays.size(); ++i) {
    const int edge = EdgeOnEllipse(rays[i], e, options);
    if (edge < 0) continue;
    fit.edgeOfRay[i] = edge;
    ++fit.supportingRays;
    const double off = rays[i].edges[edge].distance - *ExitDistance(e, rays[i].origin, rays[i].dir);
    squares += off * off;
  }
  if (fit.supportingRays < 5) return std::nullopt;
  fit.rms = std::sqrt(squares / fit.supportingRays);
  fit.widestGap = WidestGap(rays, fit.edgeOfRay, e);
  // Both semi-axes come out in either order from the fit; the first is the longer.
  if (fit.ellipse.a < fit.ellipse.b) {
    std::swap(fit.ellipse.a, fit.ellipse.b);
    fit.ellipse.angle += std::numbers::pi / 2;
  }
  fit.ellipse.angle = std::remainder(fit.ellipse.angle, std::numbers::pi);
  return fit;
}

std::optional<EllipseFit> FitEllipseToRays(std::span<const RayEdges> rays, const EllipseFitOptions& options) {
  std::vector<int> usable;
  for (size_t i = 0; i < rays.size(); ++i)
    if (!rays[i].edges.empty()) usable.push_back(static_cast<int>(i));
  if (usable.size() < 5) return std::nullopt;

  const std::vector<std::vector<int>> runs = RunLengths(rays, options);
  std::mt19937 random(options.seed);
  std::optional<Ellipse> best;
  double bestSupport = 0;
  for (int draw = 0; draw < options.draws; ++draw) {
    // Every other draw takes the five edges at like distances: likely right when the
    // point lies near the middle, and no help when it lies near one side.
    const std::optional<Ellipse> e = Draw(rays, runs, usable, draw % 2 == 0, random);
    if (!e || !WithinLimits(*e, options)) continue;
    const double support = Support(rays, *e, options);
    if (support > bestSupport) bestSupport = support, best = e;
  }
  if (!best) return std::nullopt;
  return RefineEllipse(rays, *best, options);
}

}  // namespace model
