#include "WheelFinder.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "EllipseFit.h"

namespace vision {

namespace {

using model::Point2;
using model::RayEdges;

// Samples along a ray, half a pixel apart where the rim is looked for near a known
// ellipse: fine enough for the edge's place to a tenth of a pixel once the derivative's
// peak is interpolated. The wide search before steps up to a pixel at a time in a large
// photo, whose rims are large, and half a pixel in a small one.
constexpr double kFineStep = 0.5;
double SearchStep(const RgbaPicture& photo) {
  return std::clamp(std::min(photo.width, photo.height) / 1400.0, kFineStep, 1.0);
}
// The derivative spans this many samples each way, and the profile is smoothed by a
// 1-2-1 kernel first, so JPEG's ringing does not split one edge in two.
constexpr int kSpan = 2;
// A step smaller than this, in grey levels across two pixels, is no edge.
constexpr double kFaintest = 10;

// The photo's brightness, worked out once: every ray samples it three times a step.
class Brightness {
 public:
  explicit Brightness(const RgbaPicture& photo)
      : width_(photo.width), height_(photo.height), grey_(static_cast<size_t>(photo.width) * photo.height) {
    for (int y = 0; y < height_; ++y) {
      const uint8_t* p = photo.pixels + y * photo.stride;
      float* row = grey_.data() + static_cast<size_t>(y) * width_;
      for (int x = 0; x < width_; ++x, p += 4) row[x] = 0.299f * p[0] + 0.587f * p[1] + 0.114f * p[2];
    }
  }

  // Bilinear at a point of the picture whose pixel (x, y) covers x .. x + 1 and y .. y + 1,
  // as the document's pixels do; the border pixels repeat beyond the picture.
  double At(double x, double y) const {
    x = std::clamp(x - 0.5, 0.0, width_ - 1.0);
    y = std::clamp(y - 0.5, 0.0, height_ - 1.0);
    // The photo is at least 2 x 2, so the right and lower neighbours always exist.
    const int x0 = std::min(static_cast<int>(x), width_ - 2);
    const int y0 = std::min(static_cast<int>(y), height_ - 2);
    const double fx = x - x0, fy = y - y0;
    const float* top = grey_.data() + static_cast<size_t>(y0) * width_ + x0;
    const float* bottom = top + width_;
    return (top[0] * (1 - fx) + top[1] * fx) * (1 - fy) + (bottom[0] * (1 - fx) + bottom[1] * fx) * fy;
  }

 private:
  int width_, height_;
  std::vector<float> grey_;
};

// The brightness along the ray from `from` to `to` pixels out, each sample the mean of
// three across the ray a pixel apart, then smoothed along it.
std::vector<double> Profile(const Brightness& light, Point2 origin, Point2 dir, double from, double to,
                            double step) {
  const int count = std::max(0, static_cast<int>((to - from) / step) + 1);
  std::vector<double> raw(count);
  const Point2 across{-dir.y, dir.x};
  for (int k = 0; k < count; ++k) {
    const double t = from + k * step;
    const double x = origin.x + dir.x * t, y = origin.y + dir.y * t;
    raw[k] = (light.At(x - across.x, y - across.y) + light.At(x, y) + light.At(x + across.x, y + across.y)) / 3;
  }
  std::vector<double> smooth(raw);
  for (int k = 1; k + 1 < count; ++k) smooth[k] = (raw[k - 1] + 2 * raw[k] + raw[k + 1]) / 4;
  return smooth;
}

// Where the profile steps from bright down into a dark band as long as a tyre's wall:
// the band's length grows with the distance, as a larger rim has a taller tyre round it.
// Each edge's strength is the smaller of the step and of how much darker the band is
// than the metal just inside, so a bright spoke ending in a narrow gap scores low.
std::vector<RayEdges::Edge> DarkeningEdges(const std::vector<double>& p, double from, double step,
                                           double firstEdge, double lastEdge, size_t keep) {
  std::vector<RayEdges::Edge> edges;
  const int n = static_cast<int>(p.size());
  std::vector<double> d(n, 0);
  for (int k = kSpan; k + kSpan < n; ++k) d[k] = p[k + kSpan] - p[k - kSpan];
  for (int k = kSpan + 1; k + kSpan + 1 < n; ++k) {
    if (!(d[k] < -kFaintest && d[k] < d[k - 1] && d[k] <= d[k + 1])) continue;
    const double curve = d[k - 1] - 2 * d[k] + d[k + 1];
    const double shift = curve > 0 ? std::clamp(0.5 * (d[k - 1] - d[k + 1]) / curve, -0.5, 0.5) : 0;
    const double distance = from + (k + shift) * step;
    if (distance < firstEdge || distance > lastEdge) continue;
    double inside = 0;
    const int pixel = static_cast<int>(std::lround(1 / step));
    for (int j = std::max(0, k - 3 * pixel); j < k; ++j) inside = std::max(inside, p[j]);
    const int bandFrom = k + 3 * pixel / 2;
    const int bandTo = std::min(n, bandFrom + std::max(3 * pixel, static_cast<int>(0.12 * distance / step)));
    if (bandTo - bandFrom < 2) continue;
    double band = 0;
    for (int j = bandFrom; j < bandTo; ++j) band += p[j];
    band /= bandTo - bandFrom;
    const double strength = std::min(-d[k], inside - band);
    if (strength > kFaintest) edges.push_back({distance, strength});
  }
  if (edges.size() > keep) {
    std::partial_sort(edges.begin(), edges.begin() + keep, edges.end(),
                      [](const RayEdges::Edge& a, const RayEdges::Edge& b) { return a.weight > b.weight; });
    edges.resize(keep);
  }
  return edges;
}

// Strengths become weights of 0 .. 1 against what most rays' best edge reaches, so one
// glint does not make every other edge worthless.
void Weigh(std::vector<RayEdges>& rays) {
  std::vector<double> best;
  for (const RayEdges& ray : rays) {
    double strongest = 0;
    for (const RayEdges::Edge& edge : ray.edges) strongest = std::max(strongest, edge.weight);
    if (strongest > 0) best.push_back(strongest);
  }
  if (best.empty()) return;
  const auto at = best.begin() + static_cast<std::ptrdiff_t>(best.size() * 7 / 10);
  std::nth_element(best.begin(), at, best.end());
  const double norm = std::max(*at, kFaintest);
  for (RayEdges& ray : rays)
    for (RayEdges::Edge& edge : ray.edges) edge.weight = std::min(1.0, edge.weight / norm);
}

Point2 Direction(int ray, int rays) {
  const double angle = 2 * std::numbers::pi * ray / rays;
  return {std::cos(angle), std::sin(angle)};
}

// How much the brightness of a band, as a share of the distance to the ellipse along each
// ray, changes from one ray to the next, on average: high over spokes and gaps, low over
// the even rubber of a tyre, whose light changes only slowly round the wheel.
double RayToRayChange(const std::vector<std::vector<double>>& profiles, const std::vector<double>& exits,
                      double from, double to, double start, double step) {
  const size_t n = profiles.size();
  std::vector<double> means(n, 0);
  for (size_t i = 0; i < n; ++i) {
    const int first = std::max(0, static_cast<int>((from * exits[i] - start) / step));
    const int last = std::min(static_cast<int>(profiles[i].size()) - 1, static_cast<int>((to * exits[i] - start) / step));
    double sum = 0;
    for (int k = first; k <= last; ++k) sum += profiles[i][k];
    means[i] = last >= first ? sum / (last - first + 1) : 0;
  }
  double change = 0;
  for (size_t i = 0; i < n; ++i) change += std::abs(means[i] - means[(i + 1) % n]);
  return change / n;
}

// The rim's edge and the other closed edges round the same centre (the brake disc inside
// it, the tyre's shaded shoulder outside it) look alike to the fit: all run round the
// wheel, and a dark rim's own edge is the faintest of them. What tells the rim is what
// lies on either side: spokes and gaps just inside, even rubber just outside. Of the
// scales of the ellipse that most rays see an edge at, the one whose inside changes most
// from ray to ray against its outside is the rim; 1 when the ellipse itself is.
double RimLikeScale(const Brightness& light, const model::Ellipse& e, const WheelSearchOptions& options) {
  constexpr int kRays = 180;
  constexpr double kSmallest = 0.55, kLargest = 1.5, kScaleStep = 0.01;
  const Point2 centre{e.cx, e.cy};
  const model::EllipseForm form = model::FormOf(e);
  std::vector<std::vector<double>> profiles(kRays);
  std::vector<std::vector<RayEdges::Edge>> edges(kRays);
  std::vector<double> exits(kRays);
  const double start = 1;
  for (int i = 0; i < kRays; ++i) {
    const Point2 dir = Direction(i, kRays);
    const std::optional<double> exit = model::ExitDistance(form, centre, dir);
    if (!exit) return 1;
    exits[i] = *exit;
    profiles[i] = Profile(light, centre, dir, start, 1.25 * kLargest * *exit + 4, kFineStep);
    edges[i] = DarkeningEdges(profiles[i], start, kFineStep, kSmallest * 0.98 * *exit, kLargest * 1.02 * *exit, 8);
  }
  const auto seen = [&](double scale) {
    int rays = 0;
    for (int i = 0; i < kRays; ++i) {
      const double at = scale * exits[i];
      const double tolerance = std::max(options.tolerance, options.relativeTolerance * at);
      rays += std::any_of(edges[i].begin(), edges[i].end(),
                          [&](const RayEdges::Edge& edge) { return std::abs(edge.distance - at) <= tolerance; });
    }
    return rays;
  };
  std::vector<int> support;
  for (double scale = kSmallest; scale <= kLargest + 1e-9; scale += kScaleStep) support.push_back(seen(scale));
  double best = 1, bestLikeness = -1;
  for (size_t k = 0; k < support.size(); ++k) {
    if (support[k] < options.supportShare * kRays) continue;
    // The peak of its neighbourhood only: one edge is seen over a few scales.
    bool peak = true;
    for (size_t j = k >= 4 ? k - 4 : 0; j <= std::min(support.size() - 1, k + 4); ++j)
      if (support[j] > support[k] || (support[j] == support[k] && j < k)) peak = false;
    if (!peak) continue;
    const double scale = kSmallest + k * kScaleStep;
    const double inside = RayToRayChange(profiles, exits, scale * 0.78, scale * 0.94, start, kFineStep);
    const double outside = RayToRayChange(profiles, exits, scale * 1.04, scale * 1.2, start, kFineStep);
    const double likeness = inside / (outside + 1);
    if (likeness > bestLikeness) bestLikeness = likeness, best = scale;
  }
  return best;
}

model::EllipseFitOptions FitOptions(const WheelSearchOptions& options, double reach) {
  model::EllipseFitOptions fit;
  fit.minSemiAxis = options.smallestDiameter / 2;
  fit.maxSemiAxis = reach;
  fit.tolerance = options.tolerance;
  fit.relativeTolerance = options.relativeTolerance;
  return fit;
}

// Rays again from the centre, each looking only near the ellipse, where they cross the
// rim square on, and half a pixel apart; the fit once more on what they see.
std::optional<model::EllipseFit> Refine(const Brightness& light, const model::Ellipse& rough,
                                        const WheelSearchOptions& options, const model::EllipseFitOptions& fit) {
  const Point2 centre{rough.cx, rough.cy};
  std::vector<RayEdges> rays(options.refineRays);
  for (int i = 0; i < options.refineRays; ++i) {
    RayEdges& ray = rays[i];
    ray.origin = centre;
    ray.dir = Direction(i, options.refineRays);
    const std::optional<double> exit = model::ExitDistance(rough, centre, ray.dir);
    if (!exit) return std::nullopt;
    const double near = std::max(1.0, *exit * (1 - options.refineBand) - 2);
    const double far = *exit * (1 + options.refineBand) + 2;
    const std::vector<double> p = Profile(light, centre, ray.dir, near - 4, far + 0.12 * far + 4, kFineStep);
    ray.edges = DarkeningEdges(p, near - 4, kFineStep, near, far, 3);
  }
  Weigh(rays);
  return model::RefineEllipse(rays, rough, fit);
}

}  // namespace

std::optional<model::Ellipse> FindWheelRim(const RgbaPicture& photo, Point2 click, const WheelSearchOptions& options) {
  if (photo.pixels == nullptr || photo.width < 2 || photo.height < 2) return std::nullopt;
  if (!(click.x >= 0 && click.y >= 0 && click.x <= photo.width && click.y <= photo.height))
    return std::nullopt;
  const Brightness light(photo);
  const double reach = options.reach * std::min(photo.width, photo.height);
  const model::EllipseFitOptions fitOptions = FitOptions(options, reach);
  const double step = SearchStep(photo);

  // A click far from the middle sees the rim at very different distances and the spokes'
  // edges close by; the first fit is then often a part of the wheel, but its centre lies
  // nearer the rim's, so the search starts again from there.
  std::optional<model::EllipseFit> first;
  Point2 origin = click;
  for (int round = 0; round < 3; ++round) {
    std::vector<RayEdges> rays(options.rays);
    for (int i = 0; i < options.rays; ++i) {
      RayEdges& ray = rays[i];
      ray.origin = origin;
      ray.dir = Direction(i, options.rays);
      const std::vector<double> p = Profile(light, origin, ray.dir, 1, reach + 0.12 * reach + 4, step);
      ray.edges = DarkeningEdges(p, 1, step, 2, reach, 6);
    }
    Weigh(rays);
    std::optional<model::EllipseFit> fit = model::FitEllipseToRays(rays, fitOptions);
    if (!fit) break;
    const Point2 centre{fit->ellipse.cx, fit->ellipse.cy};
    const bool settled = std::hypot(centre.x - origin.x, centre.y - origin.y) < 2;
    if (!first || fit->supportingRays >= first->supportingRays) first = std::move(fit);
    // A fit that most rays see is found: the rays cast from its centre below settle it.
    if (settled || first->supportingRays >= 0.7 * options.rays) break;
    origin = {first->ellipse.cx, first->ellipse.cy};
  }
  if (!first) return std::nullopt;

  // Another closed edge of the wheel may be the rim, the same shape a size larger or smaller.
  model::Ellipse rough = first->ellipse;
  const double scale = RimLikeScale(light, rough, options);
  rough.a *= scale;
  rough.b *= scale;
  const std::optional<model::EllipseFit> fit = Refine(light, rough, options, fitOptions);
  if (!fit) return std::nullopt;
  const double shortSemiAxis = std::min(fit->ellipse.a, fit->ellipse.b);
  const model::Point2 box = model::BoundingSize(fit->ellipse);
  const bool trusted = box.y >= options.upright * box.x &&
                       fit->supportingRays >= options.supportShare * options.refineRays &&
                       fit->widestGap <= options.widestGap &&
                       fit->rms <= std::max(options.tolerance, options.relativeTolerance * shortSemiAxis) &&
                       model::Contains(fit->ellipse, click);
  if (!trusted) return std::nullopt;
  return fit->ellipse;
}

}  // namespace vision
