// The rim's ellipse as geometry: the conic through five points, where a ray leaves it, the
// upright frame a round picture is mapped by, and the robust fit to edges seen along rays
// when other edges (spokes, the hub, clutter) crowd them and some rays miss the rim.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include "Ellipse.h"
#include "EllipseFit.h"

namespace {

using model::Ellipse;
using model::Point2;

constexpr double kDegree = std::numbers::pi / 180;

Point2 OnEllipse(const Ellipse& e, double t) {
  const double c = std::cos(e.angle), s = std::sin(e.angle);
  const double u = e.a * std::cos(t), v = e.b * std::sin(t);
  return {e.cx + u * c - v * s, e.cy + u * s + v * c};
}

// (p - c)' Q (p - c): 1 on the ellipse.
double Level(const Ellipse& e, Point2 p) {
  const double c = std::cos(e.angle), s = std::sin(e.angle);
  const double dx = p.x - e.cx, dy = p.y - e.cy;
  const double u = dx * c + dy * s, v = -dx * s + dy * c;
  return u * u / (e.a * e.a) + v * v / (e.b * e.b);
}

// Two descriptions of one ellipse agree when each one's points lie on the other.
void ExpectSameEllipse(const Ellipse& found, const Ellipse& wanted, double pixels) {
  EXPECT_NEAR(found.cx, wanted.cx, pixels);
  EXPECT_NEAR(found.cy, wanted.cy, pixels);
  for (int k = 0; k < 16; ++k) {
    const Point2 p = OnEllipse(wanted, k * std::numbers::pi / 8);
    const double r = std::hypot(p.x - found.cx, p.y - found.cy);
    // The level changes by about 2/r per pixel off the curve.
    EXPECT_NEAR(Level(found, p), 1.0, 2 * pixels / r) << "point " << k;
  }
}

const Ellipse kShapes[] = {
    {0, 0, 10, 10, 0},                  // a circle
    {2000, 1500, 300, 180, 20 * kDegree},  // far from the origin, turned
    {50.5, 40.25, 30, 18, -70 * kDegree},  // narrow, nearly upright
    {400, 300, 80, 79, 45 * kDegree},      // almost round
};

TEST(Ellipse, FiveOfItsPointsGiveItBackAndOtherFivePointsGiveNothing) {
  for (const Ellipse& shape : kShapes) {
    SCOPED_TRACE(shape.a);
    const std::array<Point2, 5> points{OnEllipse(shape, 0.1), OnEllipse(shape, 1.4), OnEllipse(shape, 2.5),
                                       OnEllipse(shape, 4.0), OnEllipse(shape, 5.2)};
    const std::optional<Ellipse> found = model::EllipseThrough(points);
    ASSERT_TRUE(found);
    ExpectSameEllipse(*found, shape, 1e-6 * shape.a);
  }
  // Points on a line, and points on a hyperbola, lie on no ellipse.
  const std::array<Point2, 5> line{{{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}}};
  EXPECT_FALSE(model::EllipseThrough(line));
  std::array<Point2, 5> hyperbola;
  for (int k = 0; k < 5; ++k) hyperbola[k] = {0.5 + k, 1 / (0.5 + k)};
  EXPECT_FALSE(model::EllipseThrough(hyperbola));
}

TEST(Ellipse, ARayLeavesWhereTheCurveIsAndOnlyFromInside) {
  const Ellipse e{100, 50, 40, 20, 30 * kDegree};
  const Point2 along{std::cos(e.angle), std::sin(e.angle)};
  EXPECT_NEAR(*model::ExitDistance(e, {e.cx, e.cy}, along), 40, 1e-9);
  EXPECT_NEAR(*model::ExitDistance(e, {e.cx, e.cy}, {-along.y, along.x}), 20, 1e-9);
  std::mt19937 random(3);
  std::uniform_real_distribution<double> unit(-1, 1);
  for (int k = 0; k < 50; ++k) {
    const Point2 from{e.cx + 15 * unit(random), e.cy + 8 * unit(random)};
    ASSERT_TRUE(model::Contains(e, from));
    const double turn = std::numbers::pi * unit(random);
    const Point2 dir{std::cos(turn), std::sin(turn)};
    const double t = *model::ExitDistance(e, from, dir);
    EXPECT_NEAR(Level(e, {from.x + t * dir.x, from.y + t * dir.y}), 1.0, 1e-9);
  }
  EXPECT_FALSE(model::ExitDistance(e, {e.cx + 45, e.cy + 25}, {1, 0}));
}

TEST(Ellipse, TheUprightFrameMapsTheUnitCircleOntoItWithItsSidesTouchingTheBox) {
  for (const Ellipse& shape : kShapes) {
    SCOPED_TRACE(shape.a);
    const model::UprightFrame frame = model::UprightFrameOf(shape);
    EXPECT_EQ(frame.down.x, 0);
    EXPECT_GT(frame.down.y, 0);
    EXPECT_GT(frame.across.x, 0);
    for (int k = 0; k < 12; ++k) {
      const double t = k * std::numbers::pi / 6;
      const Point2 p{frame.centre.x + std::cos(t) * frame.across.x + std::sin(t) * frame.down.x,
                     frame.centre.y + std::cos(t) * frame.across.y + std::sin(t) * frame.down.y};
      EXPECT_NEAR(Level(shape, p), 1.0, 1e-9) << "turn " << k;
    }
    // The frame's left and right sides are vertical tangents: the box's sides.
    EXPECT_NEAR(2 * frame.across.x, model::BoundingSize(shape).x, 1e-9 * shape.a);
  }
}

// Rays from `origin`, each seeing the ellipse's edge (weight `rimWeight`, a little noise)
// unless it is one of the missed ones, plus `clutter` edges of random strength and place.
std::vector<model::RayEdges> Rays(const Ellipse& rim, Point2 origin, double rimWeight, int clutter,
                                  double missedShare, uint32_t seed) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> unit(0, 1);
  std::normal_distribution<double> noise(0, 0.3);
  std::vector<model::RayEdges> rays(180);
  for (size_t i = 0; i < rays.size(); ++i) {
    const double turn = 2 * std::numbers::pi * i / rays.size();
    model::RayEdges& ray = rays[i];
    ray.origin = origin;
    ray.dir = {std::cos(turn), std::sin(turn)};
    const double exit = *model::ExitDistance(rim, origin, ray.dir);
    if (unit(random) >= missedShare) ray.edges.push_back({exit + noise(random), rimWeight});
    for (int k = 0; k < clutter; ++k) ray.edges.push_back({2 + unit(random) * 2.5 * exit, unit(random)});
  }
  return rays;
}

TEST(EllipseFit, FindsTheRimAmongClutterFromAPointOffItsMiddle) {
  struct Case {
    Ellipse rim;
    Point2 origin;
    double missed;
  };
  const Case cases[] = {
      {{300, 200, 50, 50, 0}, {300, 200}, 0.0},
      {{300, 200, 60, 36, 90 * kDegree}, {290, 215}, 0.2},
      {{1000, 700, 150, 120, 80 * kDegree}, {1060, 680}, 0.3},
      {{80, 90, 20, 14, -85 * kDegree}, {84, 88}, 0.1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rim.a);
    const std::vector<model::RayEdges> rays = Rays(c.rim, c.origin, 0.6, 4, c.missed, 7);
    const std::optional<model::EllipseFit> fit = model::FitEllipseToRays(rays);
    ASSERT_TRUE(fit);
    ExpectSameEllipse(fit->ellipse, c.rim, 0.3);
    EXPECT_GE(fit->supportingRays, (1 - c.missed) * 180 * 0.85);
    EXPECT_LT(fit->rms, 0.6);
    EXPECT_GE(fit->ellipse.a, fit->ellipse.b) << "the first semi-axis is the longer";
  }
}

TEST(EllipseFit, TheEdgeMostRaysSeeWinsOverAStrongerOneInsideThatOnlySomeSee) {
  // The hub or the brake disc: a concentric ellipse at half size, strong, seen between the
  // spokes only; the rim's edge is fainter but goes all round.
  const Ellipse rim{200, 200, 60, 54, 90 * kDegree};
  std::vector<model::RayEdges> rays = Rays(rim, {200, 200}, 0.35, 2, 0.0, 11);
  const Ellipse hub{200, 200, 30, 27, 90 * kDegree};
  for (size_t i = 0; i < rays.size(); ++i)
    if (i % 18 < 11) rays[i].edges.push_back({*model::ExitDistance(hub, {200, 200}, rays[i].dir), 1.0});
  const std::optional<model::EllipseFit> fit = model::FitEllipseToRays(rays);
  ASSERT_TRUE(fit);
  ExpectSameEllipse(fit->ellipse, rim, 0.3);
}

TEST(EllipseFit, NothingWithoutFiveRaysOrWithinTheLimits) {
  const Ellipse rim{100, 100, 30, 30, 0};
  std::vector<model::RayEdges> rays = Rays(rim, {100, 100}, 1, 0, 0.0, 5);
  for (size_t i = 4; i < rays.size(); ++i) rays[i].edges.clear();
  EXPECT_FALSE(model::FitEllipseToRays(rays));

  const std::vector<model::RayEdges> all = Rays(rim, {100, 100}, 1, 0, 0.0, 5);
  model::EllipseFitOptions small;
  small.minSemiAxis = 35;
  EXPECT_FALSE(model::FitEllipseToRays(all, small));
  model::EllipseFitOptions large;
  large.maxSemiAxis = 25;
  EXPECT_FALSE(model::FitEllipseToRays(all, large));
}

TEST(EllipseFit, RefiningARoughStartSettlesOnTheEdges) {
  const Ellipse rim{500, 400, 90, 70, 85 * kDegree};
  const std::vector<model::RayEdges> rays = Rays(rim, {500, 400}, 0.8, 3, 0.1, 13);
  const Ellipse rough{503, 397, 96, 66, 80 * kDegree};
  const std::optional<model::EllipseFit> fit = model::RefineEllipse(rays, rough);
  ASSERT_TRUE(fit);
  ExpectSameEllipse(fit->ellipse, rim, 0.2);
  EXPECT_LT(fit->widestGap, 20 * kDegree);
}

}  // namespace
